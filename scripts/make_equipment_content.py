#!/usr/bin/env python3
"""Writes the content that shows the equippables: the locked and unlocked looks of a
shown model (Materials/Equippables/), the collection slot template
and its stat-row and ability-description templates (Prefabs/Collection/), the lootbox's clips (Animations/Lootbox/) and
shapes (Sprites/Collection/), the terms they show, and in assets/Scenes/Main.json the
reward reveal (RewardPanel, with its rank badge, lootbox and use-now and collect
buttons) as a child of MainCanvas. Only this script's objects (ids 65000 to 69999) are
replaced or added; every other object keeps its text.

    scripts/make_equipment_content.py [path/to/Main.json]
"""
import json
import math
import sys
from pathlib import Path

from palette import ACCENT, AMBER, BODY, INK, MIDDLE_CENTER, MIDDLE_LEFT, PAPER, WHITE
from scene_text import IdBlock, append_missing_terms, dumped, spans

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(65000, 70000)

GREEN = [0.22, 0.66, 0.40, 1]
MUTED = [0.80, 0.80, 0.84, 1]
CLEAR = [1, 1, 1, 0]
WOOD = [0.62, 0.38, 0.20, 1]
WOOD_DARK = [0.45, 0.26, 0.13, 1]
BRASS = [0.98, 0.78, 0.26, 1]
UI_LAYER = 5
ROUNDED = "Sprites/UI/Rounded"
DISC = "Sprites/UI/Disc"

# The rank badges: letter and colour per rank (C, B, A, S, SS).
RANKS = [("C", [0.60, 0.62, 0.66, 1]), ("B", [0.30, 0.70, 0.40, 1]), ("A", [0.25, 0.52, 0.92, 1]),
         ("S", [0.62, 0.34, 0.86, 1]), ("SS", [0.96, 0.66, 0.16, 1])]

# The look of a model on a screen: owned in its own colours, locked as a dark silhouette.
LOCKED_TINT = [0.16, 0.17, 0.24, 1]

TERMS = [
    ("Inventory/Baby Collection", "Baby-Sammlung", "Colección de bebés", "Collection de bébés"),
    ("Inventory/Pet Collection", "Haustier-Sammlung", "Colección de mascotas", "Collection de compagnons"),
    ("Inventory/Inky Collection", "Tintentier-Sammlung", "Colección de tinteros", "Collection d'encriers"),
    ("Inventory/Mount Collection", "Reittier-Sammlung", "Colección de monturas", "Collection de montures"),
    ("Inventory/Babies", "Babys", "Bebés", "Bébés"),
    ("Inventory/Pets", "Haustiere", "Mascotas", "Compagnons"),
    ("Inventory/Inkies", "Tintentiere", "Tinteros", "Encriers"),
    ("Inventory/Mounts", "Reittiere", "Monturas", "Montures"),
    ("Inventory/Max Level", "Höchste Stufe", "Nivel máximo", "Niveau max"),
    ("Inventory/Owned", "Im Besitz", "Tuyo", "Possédé"),
    ("Inventory/Locked", "Gesperrt", "Bloqueado", "Verrouillé"),
    ("Inventory/Abilities", "Fähigkeiten", "Habilidades", "Capacités"),
    ("Inventory/Lootbox", "Schatzkiste", "Cofre", "Coffre"),
    ("Button/Select", "Auswählen", "Elegir", "Choisir"),
    ("Shop/Watch Ad to <color=red><size=140%>Upgrade</size></color>",
     "Video für ein <color=red><size=140%>Upgrade</size></color>",
     "Mira un anuncio para <color=red><size=140%>mejorar</size></color>",
     "Regarde une pub pour <color=red><size=140%>améliorer</size></color>"),
    ("Inventory/New!", "Neu!", "¡Nuevo!", "Nouveau !"),
    ("Inventory/Try it out!", "Probier es aus!", "¡Pruébalo!", "Essaie-le !"),
    ("Game/Watch an ad to try {0} out for a game?", "Sieh ein Video und probiere {0} eine Runde lang aus?",
     "¿Ver un anuncio para probar {0} durante una partida?", "Regarder une pub pour essayer {0} pendant une partie ?"),
    ("Button/Watch", "Ansehen", "Ver", "Regarder"),
    ("Button/No thanks", "Nein danke", "No, gracias", "Non merci"),
    ("Inventory/Tap to open!", "Tippen zum Öffnen!", "¡Toca para abrir!", "Touche pour ouvrir !"),
    ("Button/Use Now", "Jetzt benutzen", "Usar ahora", "Utiliser"),
]


def Ids(start, stop):
    """Ids of this script numbered from `start` on, below `stop`."""
    return IdBlock(start - 1, stop, IDS)


class Ui:
    """UI objects with ids from one block of this script's range."""

    def __init__(self, start, stop):
        self.nid = Ids(start, stop)

    def rect(self, anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
        return {"id": self.nid(), "type": "engine.RectTransform",
                "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
                           "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}}

    def stretch(self, inset=0):
        return self.rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))

    def at(self, x, y, w, h):
        return self.rect(pos=(x, y), size=(w, h))

    def obj(self, name, components, children=(), active=True):
        o = {"id": self.nid(), "name": name, "layer": UI_LAYER, "components": components, "children": list(children)}
        if not active:
            o["active"] = False
        return o

    def image(self, color, sprite=None, raycast=False, sliced=False):
        f = {"color": color, "raycastTarget": raycast}
        if sprite:
            f["sprite"] = {"asset": sprite}
        if sliced:
            f.update(type=1, border=[16, 16, 16, 16])
        return {"id": self.nid(), "type": "engine.Image", "fields": f}

    def label(self, name, value, size, color, transform, term=None):
        t = {"id": self.nid(), "type": "engine.Text",
             "fields": {"text": value, "fontSize": size, "color": color, "alignment": MIDDLE_CENTER,
                        "raycastTarget": False}}
        components = [transform, t]
        if term:
            components.append({"id": self.nid(), "type": "engine.LocalizedText", "fields": {"term": term}})
        return self.obj(name, components), t

    def button(self, name, caption, term, color, calls, transform, text_color=WHITE, size=26):
        lbl, _ = self.label("Label", caption, size, text_color, self.stretch(), term)
        on_click = [call(*c) for c in calls]
        return self.obj(name, [transform, self.image(color, ROUNDED, raycast=True, sliced=True),
                               {"id": self.nid(), "type": "engine.Button", "fields": {"onClick": on_click}},
                               {"id": self.nid(), "type": "engine.BouncyButton", "fields": {}}], [lbl])


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def write(path, data):
    p = RES / path
    p.parent.mkdir(parents=True, exist_ok=True)
    p.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


# --- looks, shapes and clips ------------------------------------------------------------

def write_materials():
    for name, tint in (("Locked", LOCKED_TINT), ("Unlocked", WHITE)):
        write(f"Materials/Equippables/{name}.json", {"type": "engine.Material", "fields": {
            "shaderName": "Sprites/Default", "colors": [{"name": "_Color", "value": tint}]}})


def polygon(name, points, color, w=128, h=128, outline=4):
    write(f"Sprites/Collection/{name}.json", {"type": "engine.Sprite", "fields": {
        "shape": "Polygon", "width": w, "height": h, "color": color, "outlineColor": [0.12, 0.08, 0.06, 1],
        "outlineWidth": outline, "pixelsPerUnit": 64, "points": [[round(x, 2), round(y, 2)] for x, y in points]}})


def write_shapes():
    # A chest: its body, and a lid with a rounded top.
    polygon("ChestBody", [(6, 4), (122, 4), (122, 76), (6, 76)], WOOD, 128, 80)
    lid = [(4, 4), (124, 4), (124, 22)]
    lid += [(64 + 60 * math.cos(a), 22 + 30 * math.sin(a)) for a in [math.pi * i / 16 for i in range(1, 16)]]
    lid += [(4, 22)]
    polygon("ChestLid", lid, WOOD_DARK, 128, 56)
    polygon("ChestLock", [(4, 4), (28, 4), (28, 30), (16, 38), (4, 30)], BRASS, 32, 40)
    polygon("ChestWhole", [(4, 4), (60, 4), (60, 30), (56, 40), (44, 46), (20, 46), (8, 40), (4, 30)], WOOD, 64, 48)
    # The claw: a hub with two hooked fingers.
    polygon("Claw", [(26, 60), (38, 60), (38, 44), (58, 30), (50, 4), (44, 8), (48, 26), (32, 36), (16, 26), (20, 8),
                     (14, 4), (6, 30), (26, 44)], [0.55, 0.57, 0.64, 1], 64, 64)
    # The burst of light behind a revealed model.
    rays = []
    for i in range(24):
        r = 62 if i % 2 == 0 else 40
        a = math.pi * 2 * i / 24
        rays.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    polygon("Burst", rays, [1.0, 0.93, 0.60, 1], outline=0)


def clip(name, length, curves, wrap="Once"):
    write(f"Animations/Lootbox/{name}.anim", {"name": name, "length": length, "wrapMode": wrap, "curves": curves})


def write_clips():
    shown = [{"path": p, "property": "color.a", "keys": [[0, 1]]} for p in ("Body", "Lid", "Lock", "Hint/Label")]
    # At rest: the box stands whole and bobs a little.
    clip("LootBoxIdle", 1.2, shown + [
        {"path": "", "property": "scale.x", "keys": [[0, 1], [1.2, 1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [1.2, 1]]},
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [1.2, 0]]},
        {"path": "Lid", "property": "position.y", "keys": [[0, 40], [0.6, 44], [1.2, 40]]},
        {"path": "Lid", "property": "rotation.z", "keys": [[0, 0]]}], wrap="Loop")
    # A tap: the box shakes and the lid rattles.
    clip("LootBoxAnim", 0.4, shown + [
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [0.08, 9], [0.16, -9], [0.24, 6], [0.32, -4], [0.4, 0]]},
        {"path": "", "property": "scale.x", "keys": [[0, 1], [0.1, 1.12], [0.4, 1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [0.1, 0.9], [0.4, 1]]},
        {"path": "Lid", "property": "position.y", "keys": [[0, 40], [0.1, 52], [0.2, 40], [0.3, 46], [0.4, 40]]},
        {"path": "Lid", "property": "rotation.z", "keys": [[0, 0]]}])
    # The claw closes on what it grabbed.
    write("Animations/Lootbox/ClawGrab.anim", {"name": "ClawGrab", "length": 0.5, "wrapMode": "Once", "curves": [
        {"path": "Grip", "property": "scale.x", "keys": [[0, 1.3], [0.25, 0.85], [0.5, 1]]},
        {"path": "Grip", "property": "rotation.z", "keys": [[0, 0], [0.12, 6], [0.25, -6], [0.5, 0]]}]})
    # Opening: the lid flies off and the box fades away, uncovering the prize.
    gone = [{"path": p, "property": "color.a", "keys": [[0, 1], [0.35, 1], [0.7, 0]]}
            for p in ("Body", "Lid", "Lock", "Hint/Label")]
    clip("LootBoxAnimOpen", 0.7, gone + [
        {"path": "", "property": "rotation.z", "keys": [[0, 0]]},
        {"path": "", "property": "scale.x", "keys": [[0, 1], [0.15, 1.25], [0.7, 1.1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [0.15, 0.8], [0.7, 1.1]]},
        {"path": "Lid", "property": "position.y", "keys": [[0, 40], [0.5, 170]]},
        {"path": "Lid", "property": "rotation.z", "keys": [[0, 0], [0.5, -40]]}])


# --- the collection slot ----------------------------------------------------------------

SLOT_W, SLOT_H = 150, 300


def slot_template():
    """One record's slot: its model's picture on a small shadow; a tap picks it."""
    u = Ui(65000, 65100)
    root_id, display_id = u.nid(), u.nid()
    shadow = u.obj("Shadow", [u.at(0, -124, 96, 18), u.image([0, 0, 0, 0.18], DISC)])
    picture = u.image(WHITE)
    pic = u.obj("Picture", [u.at(0, -70, 100, 100), picture])
    fields = {"_displayScale": 40, "_displayOffset": [0, -70],
              "_lockedColorMat": {"asset": "Materials/Equippables/Locked"},
              "_unlockedMat": {"asset": "Materials/Equippables/Unlocked"}, "_picture": {"ref": picture["id"]}}
    return {"id": root_id, "name": "InventorySlot", "layer": UI_LAYER, "components": [
        u.at(0, 0, SLOT_W, SLOT_H), u.image(CLEAR, raycast=True),
        {"id": u.nid(), "type": "engine.Button",
         "fields": {"onClick": [{"target": display_id, "method": "OnItemClicked"}]}},
        {"id": display_id, "type": "PrefabUIDisplay", "fields": fields}], "children": [shadow, pic]}


def shot_template():
    """The prop destroyer's shot: a glowing star on the prop seekers' layer."""
    return {"id": 1, "name": "PropSeekerShot", "layer": 15, "transform": {"position": [0, 0, 0], "scale": [0.8, 0.8, 1]},
            "components": [{"id": 2, "type": "engine.SpriteRenderer", "fields": {
                "sprite": {"asset": "Sprites/Run/FxStar"}, "color": [1, 0.85, 0.3, 1], "sortingOrder": 40}},
                {"id": 3, "type": "engine.ParticleSystem", "fields": {
                    "emissionRate": 30, "startLifetime": 0.3, "startSpeed": 0.5, "spreadAngle": 180, "startSize": 0.18,
                    "endSize": 0.02, "startColor": [1, 0.8, 0.3, 0.9], "endColor": [1, 0.5, 0.1, 0], "gravity": [0, 0, 0],
                    "sortingOrder": 39}}], "children": []}


def write_templates():
    write("Prefabs/Abilities/PropSeekerShot.json", {"root": shot_template()})
    write("Prefabs/Collection/InventorySlot.json", {"root": slot_template()})
    write("Prefabs/Collection/StatSlot.json", {"root": stat_slot_template()})
    write("Prefabs/Collection/AbilityDescription.json", {"root": description_template()})


def rank_badge(u, transform):
    """One object per rank, the letter on its colour; the displayer shows one."""
    badge_id = u.nid()
    pairs, kids = [], []
    for value, (letter, colour) in enumerate(RANKS):
        lbl, _ = u.label("Letter", letter, 26 if len(letter) == 1 else 20, WHITE, u.stretch())
        o = u.obj("Rank" + letter, [u.stretch(), u.image(colour, DISC)], [lbl], active=False)
        kids.append(o)
        pairs.append({"rank": value, "obj": {"ref": o["id"]}})
    comp = {"id": badge_id, "type": "RankDisplayer", "fields": {"_rankObjectPairs": pairs}}
    return u.obj("RankBadge", [transform, comp], kids), comp


# --- the collection screen --------------------------------------------------------------

KINDS = [  # type value, header term, button caption term, icon of the kind
    (0, "Babies", "Sprites/Equippables/Characters/Inky"),
    (1, "Pets", "Sprites/Equippables/Pets/Buddy"),
    (2, "Inkies", "Sprites/Equippables/InkPets/Drop"),
    (3, "Mounts", "Sprites/Equippables/Mounts/Board"),
]
UPPER_LEFT = 0
VIDEO = [0.95, 0.45, 0.35, 1]
TAB = [0.86, 0.84, 0.78, 1]
BAR_OFF = [0.13, 0.14, 0.20, 0.18]


def filled(u, color, sprite=None):
    """An image filled from the left by its fill amount."""
    img = u.image(color, sprite)
    img["fields"].update(type=3, fillMethod=0, fillAmount=1)
    return img


def stat_slot_template():
    """One ability's row: its icon, bonus text and five level bars."""
    u = Ui(65400, 65500)
    slot_id = u.nid()
    icon = u.image(WHITE)
    text_obj, text = u.label("Bonus", "", 18, INK, u.rect((0, 0), (0, 1), pos=(44, 0), size=(90, 0), pivot=(0, 0.5)))
    text["fields"]["alignment"] = MIDDLE_LEFT
    max_bar = filled(u, BAR_OFF)
    now_bar = filled(u, GREEN)
    bars = u.obj("Levels", [u.rect((0, 0.5), (1, 0.5), pos=(70, 0), size=(-150, 14))], [
        u.obj("Max", [u.stretch(), max_bar]), u.obj("Now", [u.stretch(), now_bar])])
    fields = {"_statIcon": {"ref": icon["id"]}, "_statText": {"ref": text["id"]},
              "_statProgressParent": {"ref": bars["id"]}, "_maxStatProgress": {"ref": max_bar["id"]},
              "_statProgress": {"ref": now_bar["id"]}}
    return {"id": u.nid(), "name": "StatSlot", "layer": UI_LAYER, "components": [
        u.rect(size=(400, 36)), {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 36}},
        {"id": slot_id, "type": "Quillrun.BaseStatSlot", "fields": fields}], "children": [
        u.obj("Icon", [u.rect((0, 0.5), (0, 0.5), pos=(18, 0), size=(32, 32)), icon]), text_obj, bars]}


def description_template():
    """One ability explained: icon, name and what it does."""
    u = Ui(65500, 65600)
    icon = u.image(WHITE)
    name_obj, name = u.label("Name", "", 20, INK, u.rect((0, 1), (1, 1), pos=(30, -4), size=(-76, 26), pivot=(0.5, 1)))
    desc_obj, desc = u.label("Description", "", 15, BODY, u.rect((0, 0), (1, 1), pos=(30, -14), size=(-76, -30)))
    name["fields"]["alignment"] = MIDDLE_LEFT
    desc["fields"]["alignment"] = UPPER_LEFT
    fields = {"_abilityIcon": {"ref": icon["id"]}, "_abilityName": {"ref": name["id"]},
              "_abilityDescription": {"ref": desc["id"]}, "_freeReviveIcon": {"asset": "Images/AbilityIconAtlas/Icon_FreeRevive"}}
    return {"id": u.nid(), "name": "AbilityDescription", "layer": UI_LAYER, "components": [
        u.rect(size=(400, 72)), {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 72}},
        {"id": u.nid(), "type": "Quillrun.AbilityDescriptionSlot", "fields": fields}], "children": [
        u.obj("Icon", [u.rect((0, 0.5), (0, 0.5), pos=(26, 0), size=(44, 44)), icon]), name_obj, desc_obj]}


def vertical_list(u, name, transform, spacing=4):
    return u.obj(name, [transform, {"id": u.nid(), "type": "engine.VerticalLayoutGroup", "fields": {
        "spacing": spacing, "childForceExpandHeight": False, "childForceExpandWidth": True,
        "childControlHeight": True, "childControlWidth": True}}])


def icon_button(u, name, caption, color, calls, transform, sprite, text_size=22, active=True):
    """A button with an icon at its left and a text; returns it, its icon image and its text."""
    icon = u.image(WHITE, sprite)
    lbl, text = u.label("Label", caption, text_size, WHITE, u.rect((0, 0), (1, 1), pos=(18, 0), size=(-44, 0)))
    b = u.obj(name, [transform, u.image(color, ROUNDED, raycast=True, sliced=True),
                     {"id": u.nid(), "type": "engine.Button",
                      "fields": {"onClick": [call(*c) for c in calls]}},
                     {"id": u.nid(), "type": "engine.BouncyButton", "fields": {}}],
              [u.obj("Icon", [u.rect((0, 0.5), (0, 0.5), pos=(28, 0), size=(32, 32)), icon]), lbl], active=active)
    return b, icon, text


def claw(u):
    """The claw that hangs over the picked model; it shakes when it grabs and flashes on an upgrade."""
    claw_id = u.nid()
    fx = u.obj("UpgradeFX", [u.at(0, -70, 140, 140), u.image([1, 0.93, 0.5, 0.9], "Sprites/Collection/Burst"),
                             {"id": u.nid(), "type": "Tolvane.TweenScaleOnEnable", "fields": {
                                 "_duration": 0.5, "_tweenType": 27, "_startScaler": [0.2, 0.2, 1]}}], active=False)
    clips = [{"asset": "Animations/Lootbox/ClawGrab"}]
    return u.obj("Claw", [u.rect(pos=(0, 300), size=(60, 60)),
                          {"id": u.nid(), "type": "Animation",
                           "fields": {"clip": clips[0], "animations": clips, "playAutomatically": False}},
                          {"id": claw_id, "type": "ClawSelector", "fields": {
                              "startPos": [0, 75, 0], "UpgradeFXGO": {"ref": fx["id"]}}}], [
        u.obj("Rod", [u.rect((0.5, 1), (0.5, 1), pos=(0, -10), size=(8, 420), pivot=(0.5, 0)), u.image(BRASS)]),
        u.obj("Grip", [u.stretch(), u.image(WHITE, "Sprites/Collection/Claw")]), fx])


def inventory_panel():
    u = Ui(65600, 66400)
    pid = u.nid()
    background = u.obj("Background", [u.stretch(), u.image(PAPER, raycast=True)])
    header_obj, header = u.label("Header", "Baby Collection", 30, INK,
                                 u.rect((0, 1), (1, 1), pos=(24, -24), size=(-160, 44), pivot=(0.5, 1)))
    close = u.button("CloseButton", "X", None, INK, [(pid, "Hide")],
                     u.rect((0, 1), (0, 1), pos=(14, -20), size=(48, 44), pivot=(0, 1)), size=24)
    # One tab per kind: each opens the screen on its kind (and carries its badge).
    tabs = []
    for i, (value, caption, sprite) in enumerate(KINDS):
        badge = u.obj("Badge", [u.rect((1, 1), (1, 1), pos=(4, 4), size=(18, 18), pivot=(1, 1)),
                                u.image(VIDEO, DISC)], active=False)
        tab_id = u.nid()
        tabs.append(u.obj(caption + "Tab", [
            u.rect((0, 1), (0, 1), pos=(16 + i * 114, -76), size=(106, 40), pivot=(0, 1)),
            u.image(TAB, ROUNDED, raycast=True, sliced=True),
            {"id": u.nid(), "type": "engine.Button", "fields": {"onClick": [
                {"target": tab_id, "method": "OnShowInventoryClicked"}]}},
            {"id": tab_id, "type": "InventoryButton", "fields": {"_type": value, "_notification": {"ref": badge["id"]}}}],
            [u.obj("Icon", [u.rect((0, 0.5), (0, 0.5), pos=(20, 0), size=(26, 26)), u.image(WHITE, sprite)]),
             u.label("Label", caption, 16, INK, u.rect((0, 0), (1, 1), pos=(14, 0), size=(-32, 0)),
                     term="Inventory/" + caption)[0], badge]))
    # The row of models: a masked, horizontally scrolled strip of slots.
    # Low in the row, so a picked model lifted into the claw stays in view.
    content = u.obj("Content", [u.rect((0, 0.5), (0, 0.5), pos=(0, -60), size=(0, 300), pivot=(0, 0.5)),
                                {"id": u.nid(), "type": "engine.HorizontalLayoutGroup", "fields": {
                                    "padding": {"left": 165, "right": 165}, "spacing": 8, "childAlignment": 4,
                                    "childForceExpandWidth": False, "childForceExpandHeight": False,
                                    "childControlWidth": False, "childControlHeight": False}},
                                {"id": u.nid(), "type": "engine.ContentSizeFitter", "fields": {"horizontalFit": 2}}])
    claw_obj = claw(u)
    scroll = {"id": u.nid(), "type": "engine.ScrollRect", "fields": {
        "content": {"ref": content["components"][0]["id"]}, "horizontal": True, "vertical": False,
        "movementType": 1}}
    row = u.obj("Row", [u.rect((0, 1), (1, 1), pos=(0, -124), size=(0, 420), pivot=(0.5, 1)),
                        u.image([0.93, 0.90, 0.82, 1], raycast=True), {"id": u.nid(), "type": "engine.Mask",
                                                                      "fields": {"showMaskGraphic": True}}, scroll],
                [content, claw_obj])
    # The picked record: name, rank, description and a row per ability.
    name_obj, name = u.label("Name", "", 28, INK, u.rect((0, 1), (1, 1), pos=(-30, -552), size=(-100, 36), pivot=(0.5, 1)))
    badge, badge_comp = rank_badge(u, u.rect((1, 1), (1, 1), pos=(-30, -548), size=(44, 44), pivot=(1, 1)))
    desc_obj, desc = u.label("Description", "", 16, BODY, u.rect((0, 1), (1, 1), pos=(0, -588), size=(-40, 24),
                                                                pivot=(0.5, 1)))
    stats = vertical_list(u, "Stats", u.rect((0, 1), (1, 1), pos=(-40, -616), size=(-120, 100), pivot=(0.5, 1)), 0)
    info = u.button("AbilitiesButton", "?", None, ACCENT, [(pid, "ToggleStatDescriptionPanel", True)],
                    u.rect((1, 1), (1, 1), pos=(-20, -620), size=(44, 44), pivot=(1, 1)), size=24)
    # The buttons along the bottom: upgrade, buy, watch to unlock, select, and the states.
    bottom = u.rect((0.5, 0), (0.5, 0), pos=(0, 20), size=(220, 60), pivot=(0.5, 0))
    upgrade, up_icon, up_text = icon_button(u, "UpgradeButton", "", AMBER, [(pid, "OnUpgradeClick")],
                                            u.rect((0, 0), (0, 0), pos=(20, 20), size=(210, 60), pivot=(0, 0)),
                                            "Sprites/Items/Coin", 18)
    notif = u.obj("Badge", [u.rect((1, 1), (1, 1), pos=(6, 6), size=(20, 20), pivot=(1, 1)), u.image(VIDEO, DISC)],
                  active=False)
    purchase, buy_icon, buy_text = icon_button(u, "PurchaseButton", "", GREEN, [(pid, "OnPurchaseClick")],
                                               u.rect((0, 0), (0, 0), pos=(20, 20), size=(210, 60), pivot=(0, 0)),
                                               "Sprites/Items/Coin")
    purchase["children"].append(notif)
    ad_unlock, _, ad_text = icon_button(u, "AdUnlockButton", "", VIDEO, [(pid, "OnPurchaseClick")],
                                        u.rect((0, 0), (0, 0), pos=(20, 20), size=(210, 60), pivot=(0, 0)), "VideoAd", 16)
    select = u.button("SelectButton", "Select", "Button/Select", ACCENT, [(pid, "OnSelectButtonClick")],
                      u.rect((1, 0), (1, 0), pos=(-20, 20), size=(210, 60), pivot=(1, 0)))
    max_level = u.label("MaxLevel", "Max Level", 22, GREEN,
                        u.rect((0, 0), (0, 0), pos=(20, 20), size=(210, 60), pivot=(0, 0)), term="Inventory/Max Level")[0]
    owned = u.label("Owned", "Owned", 14, GREEN, u.rect((1, 0), (1, 0), pos=(-20, 84), size=(210, 20), pivot=(1, 0)),
                    term="Inventory/Owned")[0]
    locked = u.label("Locked", "Locked", 14, VIDEO, u.rect((1, 0), (1, 0), pos=(-20, 84), size=(210, 20), pivot=(1, 0)),
                     term="Inventory/Locked")[0]
    # The collection screen's own lootbox button stays hidden (see the notes of the screen).
    box_button, box_comp = lootbox_button(u, 0, u.rect((0.5, 0), (0.5, 0), pos=(0, 90), size=(104, 64)), active=False)
    # The abilities explained, over the screen until closed.
    desc_list = vertical_list(u, "List", u.rect((0, 1), (1, 1), pos=(0, -70), size=(-40, 300), pivot=(0.5, 1)), 8)
    close_desc = u.button("CloseButton", "Close", "Button/Close", MUTED,
                          [(pid, "ToggleStatDescriptionPanel", False)], u.at(0, -170, 180, 44), text_color=INK, size=20)
    desc_title = u.label("Title", "Abilities", 28, INK, u.at(0, 180, 360, 40), term="Inventory/Abilities")[0]
    desc_panel = u.obj("AbilityDescriptions", [u.stretch()], [
        u.obj("Dim", [u.stretch(), u.image([0.05, 0.05, 0.1, 0.6], raycast=True)]),
        u.obj("Card", [u.at(0, 0, 440, 420)], [u.obj("Paper", [u.stretch(), u.image(PAPER, ROUNDED, sliced=True)]),
                                               desc_title, desc_list, close_desc])], active=False)
    fields = {
        "_hideOnBackClick": True, "_collectionHeaderUI": {"ref": header["id"]}, "_selectedDataName": {"ref": name["id"]},
        "_selectedDescription": {"ref": desc["id"]}, "_selectedRank": {"ref": badge_comp["id"]},
        "_collectionScrollRect": {"ref": scroll["id"]}, "_characterTemplate": {"asset": "Prefabs/Collection/InventorySlot"},
        "_statSlotParent": {"ref": stats["components"][0]["id"]}, "_statSlotPrefab": {"asset": "Prefabs/Collection/StatSlot"},
        "_upgradeButton": {"ref": upgrade["id"]}, "_upgradeButtonIconImage": {"ref": up_icon["id"]},
        "_upgradeButtonText": {"ref": up_text["id"]}, "_purchaseButton": {"ref": purchase["id"]},
        "_purchaseButtonIconImage": {"ref": buy_icon["id"]}, "_purchaseButtonText": {"ref": buy_text["id"]},
        "_purchaseButtonNotif": {"ref": notif["id"]}, "_adUnlockButton": {"ref": ad_unlock["id"]},
        "_adUnlockButtonText": {"ref": ad_text["id"]}, "_maxLevelUI": {"ref": max_level["id"]},
        "_notOwnedUI": {"ref": locked["id"]}, "_ownedUI": {"ref": owned["id"]},
        "_statDescriptionPanel": {"ref": desc_panel["id"]},
        "_statDescriptionParent": {"ref": desc_list["components"][0]["id"]},
        "_descriptionPrefab": {"asset": "Prefabs/Collection/AbilityDescription"},
        "_lootboxButtonUI": {"ref": box_comp["id"]},
        "_coinIcon": {"asset": "Sprites/Items/Coin"}, "_videoIcon": {"asset": "VideoAd"}}
    return u.obj("InventoryPanel", [u.stretch(), {"id": pid, "type": "InventoryPanel", "fields": fields}], [
        background, header_obj, close] + tabs + [row, name_obj, badge, desc_obj, stats, info, upgrade, purchase,
                                                 ad_unlock, max_level, select, owned, locked, box_button, desc_panel],
        active=False)


def lootbox_button(u, kind, transform, active=True):
    """Buys a random record of one kind: a chest, the kind's icon and the price."""
    comp_id = u.nid()
    badge = u.obj("Badge", [u.rect((1, 1), (1, 1), pos=(4, 4), size=(18, 18), pivot=(1, 1)), u.image(VIDEO, DISC)],
                  active=False)
    price_obj, price = u.label("Price", "", 16, INK, u.rect((0, 0), (1, 0), pos=(10, 4), size=(-24, 22), pivot=(0.5, 0)))
    coin = u.obj("Coin", [u.rect((0, 0), (0, 0), pos=(14, 6), size=(18, 18), pivot=(0, 0)),
                          u.image(WHITE, "Sprites/Items/Coin")])
    chest = u.obj("Chest", [u.rect((0.5, 1), (0.5, 1), pos=(-8, -6), size=(44, 32), pivot=(0.5, 1)),
                            u.image(WHITE, "Sprites/Collection/ChestWhole")])
    kind_icon = u.obj("Kind", [u.rect((0.5, 1), (0.5, 1), pos=(24, -4), size=(24, 24), pivot=(0.5, 1)),
                               u.image(WHITE, KINDS[kind][2])])
    button = {"id": u.nid(), "type": "engine.Button", "fields": {"onClick": [
        {"target": comp_id, "method": "OnOpenLootboxClick"}]}}
    comp = {"id": comp_id, "type": "LootboxButtonUI", "fields": {
        "_type": kind, "_lootboxButton": {"ref": button["id"]}, "_lootboxNotification": {"ref": badge["id"]},
        "_lootboxPriceText": {"ref": price["id"]}}}
    return u.obj(KINDS[kind][1] + "Lootbox", [transform, u.image([1, 1, 1, 0.94], ROUNDED, raycast=True, sliced=True),
                                              button, {"id": u.nid(), "type": "engine.BouncyButton", "fields": {}},
                                              comp], [chest, kind_icon, coin, price_obj, badge], active=active), comp


# --- the menu's buttons -------------------------------------------------------------------

STATE_MENU = 5
STATE_GAME = 9


def menu_canvas():
    """The collection buttons in a row under the menu's counters (the right column holds the
    retention buttons), and a lootbox per kind along its bottom; like the shop's buttons they
    belong to the menu."""
    u = Ui(66400, 66800)
    kids = []
    for i, (value, caption, sprite) in enumerate(KINDS):
        comp_id = u.nid()
        badge = u.obj("Badge", [u.rect((1, 1), (1, 1), pos=(2, 2), size=(20, 20), pivot=(1, 1)), u.image(VIDEO, DISC)],
                      active=False)
        lbl = u.label("Label", caption, 15, INK, u.rect((0.5, 0), (0.5, 0), pos=(0, -14), size=(120, 22)),
                      term="Inventory/" + caption)[0]
        kids.append(u.obj(caption + "Button", [
            u.rect((0.5, 1), (0.5, 1), pos=(-120 + 80 * i, -124), size=(58, 58), pivot=(0.5, 1)),
            u.image([1, 1, 1, 0.94], DISC, raycast=True),
            {"id": u.nid(), "type": "engine.Button", "fields": {"onClick": [
                {"target": comp_id, "method": "OnShowInventoryClicked"}]}},
            {"id": u.nid(), "type": "engine.BouncyButton", "fields": {}},
            {"id": comp_id, "type": "InventoryButton", "fields": {"_type": value, "_notification": {"ref": badge["id"]}}}],
            [u.obj("Icon", [u.at(0, 2, 36, 36), u.image(WHITE, sprite)]), lbl, badge]))
    for i in range(len(KINDS)):
        box, _ = lootbox_button(u, i, u.rect((0, 0), (0, 0), pos=(12 + i * 116, 14), size=(108, 70), pivot=(0, 0)))
        kids.append(box)
    return u.obj("CollectionMenuCanvas", [
        {"id": u.nid(), "type": "engine.RectTransform", "fields": {}},
        {"id": u.nid(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 16}},
        {"id": u.nid(), "type": "engine.GraphicRaycaster"},
        {"id": u.nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_GAME, "_active": False}},
        {"id": u.nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_MENU, "_active": True}},
    ], kids)


# --- the HUD's ability and buff bars ----------------------------------------------------

# Every power-up that raises a buff icon and every ability that raises an ability icon.
BUFFS = [(0, "Magnet"), (2, "Bike"), (3, "SuperDash"), (4, "SuperMagnet"), (5, "Jet"), (6, "FatMode"),
         (7, "TinyDash"), (8, "Blackhole")]
ABILITY_ICONS = [(4, "CoinDoubler"), (5, "DeathBoost"), (6, "PropDestroy"), (7, "BubbleShield"), (8, "BikeBoost")]
ICON = 44


def buff_icon(u, name, background, glyph, fill):
    """One icon of a bar: its picture (blinks near the end) over a disc, and a shrinking fill."""
    icon_id = u.nid()
    picture = u.obj("Image", [u.stretch(4), u.image(WHITE, glyph)])
    tween = {"id": u.nid(), "type": "Tolvane.TweenScaleOnEnable", "fields": {
        "_duration": 0.35, "_tweenType": 27, "_startScaler": [0.4, 0.4, 1]}}
    kids = [u.obj("Disc", [u.stretch(), u.image(WHITE, background)]), picture]
    fields = {"_image": {"ref": picture["id"]}, "_tween": {"ref": tween["id"]}}
    if fill:
        # Inside its track, from its left end: the icon shrinks its width.
        bar = u.obj("Fill", [u.rect((0, 0), (0, 1), pos=(0, 0), size=(ICON, 0), pivot=(0, 0.5)), u.image(GREEN)])
        kids.append(u.obj("FillTrack", [u.rect((0, 0), (1, 0), pos=(0, -8), size=(0, 5), pivot=(0.5, 0.5)),
                                        u.image([0, 0, 0, 0.25])], [bar]))
        fields["_fillTransform"] = {"ref": bar["components"][0]["id"]}
    return u.obj(name, [u.rect(size=(ICON, ICON)),
                        {"id": u.nid(), "type": "engine.LayoutElement",
                         "fields": {"preferredWidth": ICON, "preferredHeight": ICON}},
                        tween, {"id": icon_id, "type": "BuffIcon", "fields": fields}], kids, active=False), icon_id


def bar_row(u, name, y, component, kids):
    return u.obj(name, [u.rect((0, 1), (0, 1), pos=(24, -y), size=(360, ICON), pivot=(0, 1)),
                        {"id": u.nid(), "type": "engine.HorizontalLayoutGroup", "fields": {
                            "spacing": 8, "childAlignment": 3, "childForceExpandWidth": False,
                            "childForceExpandHeight": False, "childControlWidth": True, "childControlHeight": True}},
                        component], kids)


def hud_bars():
    u = Ui(66800, 67100)
    buffs, pairs = [], []
    for value, kind in BUFFS:
        icon, icon_id = buff_icon(u, kind, f"Sprites/Run/PowerUp{kind}", f"Sprites/Run/PowerUp{kind}Glyph", True)
        buffs.append(icon)
        pairs.append({"powerUp": value, "buffIcon": {"ref": icon_id}})
    buff_bar = bar_row(u, "BuffBar", 182, {"id": u.nid(), "type": "BuffBar", "fields": {"_buffDatas": pairs}}, buffs)
    abilities, pairs = [], []
    for value, kind in ABILITY_ICONS:
        icon, icon_id = buff_icon(u, kind, DISC, f"Images/AbilityIconAtlas/Icon_{kind}", False)
        abilities.append(icon)
        pairs.append({"ability": value, "abilityIcon": {"ref": icon_id}})
    ability_bar = bar_row(u, "AbilityBar", 250, {"id": u.nid(), "type": "AbilityBar", "fields": {"_abilityDatas": pairs}},
                          abilities)
    return [buff_bar, ability_bar]


# --- the trial offer ----------------------------------------------------------------------

def trial_panel():
    u = Ui(67100, 67300)
    pid = u.nid()
    picture = u.image(WHITE)
    holder = u.obj("Holder", [u.at(0, 60, 150, 150)], [])
    pic = u.obj("Picture", [u.at(0, 60, 110, 110), picture])
    question_obj, question = u.label("Question", "", 22, INK, u.at(0, -60, 360, 64))
    watch = u.button("WatchButton", "Watch", "Button/Watch", VIDEO, [(pid, "OnTrialCharacterClicked")],
                     u.at(0, -140, 260, 60))
    close = u.button("CloseButton", "No thanks", "Button/No thanks", MUTED, [(pid, "OnCloseClicked")],
                     u.at(0, -206, 180, 44), text_color=INK, size=20)
    card = u.obj("Card", [u.at(0, 0, 400, 500)], [
        u.obj("Paper", [u.stretch(), u.image(PAPER, ROUNDED, sliced=True)]),
        u.label("Title", "Try it out!", 32, INK, u.at(0, 200, 360, 44), term="Inventory/Try it out!")[0],
        u.obj("Burst", [u.at(0, 60, 240, 240), u.image([1, 1, 1, 0.9], "Sprites/Collection/Burst")]),
        holder, pic, question_obj, watch, close])
    fields = {"_hideOnBackClick": True, "_trialHolder": {"ref": holder["components"][0]["id"]},
              "_descriptionText": {"ref": question["id"]}, "_picture": {"ref": picture["id"]}}
    return u.obj("EquippableTrialPanel", [u.stretch(), {"id": pid, "type": "EquippableTrialPanel", "fields": fields}],
                 [u.obj("Dim", [u.stretch(), u.image([0.05, 0.05, 0.1, 0.7], raycast=True)]), card], active=False)


# --- the equipment in the world -----------------------------------------------------------

PLAYER_ID = 1071  # "Player" of scripts/author_run_content.py


def world_objects():
    """The pet: its applier (model, ability holder, proc effect) following the character,
    and the trial forcer that starts a trialled mount's vehicle."""
    nid = Ids(67300, 67400)
    model = {"id": nid(), "name": "Model", "transform": {"position": [0, 0, 0], "scale": [0.9, 0.9, 1]},
             "components": [], "children": []}
    # The prop destroyer comes ready with its visible shot, fired from the pet.
    destroyer = {"id": nid(), "name": "DestroyPropsActiveAbility", "active": False, "transform": {"position": [0, 0, 0]},
                 "components": [{"id": nid(), "type": "DestroyPropsActiveAbility", "fields": {
                     "_projectilePrefab": {"asset": "Prefabs/Abilities/PropSeekerShot"},
                     "_projectileSpawnTF": {"ref": model["id"]}}}], "children": []}
    holder = {"id": nid(), "name": "Abilities", "transform": {"position": [0, 0, 0]}, "components": [],
              "children": [destroyer]}
    effect = {"id": nid(), "name": "ProcEffect", "active": False, "transform": {"position": [0, 0, 0]}, "components": [
        {"id": nid(), "type": "engine.ParticleSystem", "fields": {
            "playOnAwake": True, "looping": False, "duration": 0.3, "emissionRate": 0, "burstCount": 24,
            "startLifetime": 0.6, "startSpeed": 4, "spreadAngle": 180, "startSize": 0.22, "endSize": 0.05,
            "startColor": [1, 0.92, 0.45, 1], "endColor": [1, 0.7, 0.2, 0], "gravity": [0, -2, 0], "seed": 67,
            "sortingOrder": 40, "stopAction": 1}}], "children": []}
    pet = {"id": nid(), "name": "PetHolder", "transform": {"position": [-2, 2.5, 0]}, "components": [
        {"id": nid(), "type": "PetDataApplier", "fields": {
            "_abilityHolder": {"ref": holder["id"]}, "_prefabParent": {"ref": model["id"]},
            "_abilityProcEffect": {"ref": effect["id"]}}},
        {"id": nid(), "type": "PetSmoothFollow", "fields": {
            "_targetTransform": {"ref": PLAYER_ID}, "_targetOffset": [-2.0, 2.6], "xSmoothTime": 0.18,
            "ySmoothTime": 0.3, "maxXDistance": 2.5, "maxYDistance": 2.5}}], "children": [model, holder, effect]}
    forcer = {"id": nid(), "name": "TrialEquippableForcer", "transform": {"position": [0, 0, 0]}, "components": [
        {"id": nid(), "type": "TrialEquippableForcer", "fields": {}}], "children": []}
    return [pet, forcer]


# --- the reward reveal ------------------------------------------------------------------

def lootbox(u):
    """The box a lootbox's prize hides in: each tap shakes it, the drawn one opens it."""
    box_id = u.nid()
    body = u.obj("Body", [u.at(0, -20, 128, 80), u.image(WHITE, "Sprites/Collection/ChestBody")])
    lid = u.obj("Lid", [u.at(0, 40, 128, 56), u.image(WHITE, "Sprites/Collection/ChestLid")])
    lock = u.obj("Lock", [u.at(0, 14, 32, 40), u.image(WHITE, "Sprites/Collection/ChestLock")])
    hint_label, _ = u.label("Label", "Tap to open!", 22, INK, u.stretch(), term="Inventory/Tap to open!")
    hint = u.obj("Hint", [u.at(0, -84, 240, 30)], [hint_label])
    sparks = u.obj("Sparks", [u.at(0, 0, 10, 10), {"id": u.nid(), "type": "engine.ParticleSystem", "fields": {
        "playOnAwake": False, "looping": False, "emissionRate": 0, "startLifetime": 0.7, "startSpeed": 260,
        "spreadAngle": 70, "startSize": 18, "endSize": 6, "startColor": [1, 0.9, 0.5, 1], "endColor": [1, 0.8, 0.3, 0],
        "gravity": [0, -420, 0], "seed": 65, "sprite": {"asset": "Sprites/Run/FxStar"}}},
        # The canvas draws them, over the box, where the world's cameras would not.
        {"id": u.nid(), "type": "engine.ParticleGraphic", "fields": {"raycastTarget": False}}])
    clips = [{"asset": "Animations/Lootbox/" + n} for n in ("LootBoxIdle", "LootBoxAnim", "LootBoxAnimOpen")]
    handler = {"id": box_id, "type": "LootAnimationHandler",
               "fields": {"minRetries": 2, "maxRetries": 6, "particles": {"ref": sparks["components"][1]["id"]}}}
    return u.obj("Lootbox", [
        u.at(0, 70, 200, 200), u.image(CLEAR, raycast=True),
        {"id": u.nid(), "type": "engine.Button", "fields": {"onClick": [{"target": box_id, "method": "Tapped"}]}},
        {"id": u.nid(), "type": "Animation",
         "fields": {"clip": clips[0], "animations": clips, "playAutomatically": True}},
        handler], [body, lid, lock, hint, sparks], active=False)


def reward_panel():
    u = Ui(65100, 65400)
    pid = u.nid()
    title, _ = u.label("Title", "New!", 44, INK, u.at(0, 236, 360, 56), term="Inventory/New!")
    burst = u.obj("Burst", [u.at(0, 70, 300, 300), u.image([1, 1, 1, 0.7], "Sprites/Collection/Burst")])
    # The reveal's slot is placed by the holder's layout.
    holder = u.obj("Holder", [u.at(0, 140, SLOT_W, SLOT_H), {"id": u.nid(), "type": "engine.HorizontalLayoutGroup",
                                                            "fields": {"childAlignment": 4, "childForceExpandWidth": False,
                                                                       "childForceExpandHeight": False,
                                                                       "childControlWidth": False,
                                                                       "childControlHeight": False}}])
    badge, badge_comp = rank_badge(u, u.at(120, 170, 60, 60))
    box = lootbox(u)
    use_now = u.button("UseNowButton", "Use Now", "Button/Use Now", GREEN, [(pid, "OnUsePurchasedItemClick")],
                       u.at(0, -150, 280, 64))
    collect = u.button("CollectButton", "Collect", "Button/Collect", MUTED, [(pid, "OnFinishRewardClick")],
                       u.at(0, -226, 200, 50), text_color=INK, size=22)
    card = u.obj("Card", [u.at(0, 0, 420, 580)], [
        u.obj("Shadow", [u.rect((0, 0), (1, 1), pos=(6, -8)), u.image([0, 0, 0, 0.3], ROUNDED, sliced=True)]),
        u.obj("Paper", [u.stretch(), u.image(PAPER, ROUNDED, sliced=True)]),
        title, burst, holder, badge, box, use_now, collect])
    fields = {"_hideOnBackClick": False, "rewardViewerHolder": {"ref": holder["components"][0]["id"]},
              "characterTemplate": {"asset": "Prefabs/Collection/InventorySlot"},
              "_rankDisplayer": {"ref": badge_comp["id"]}, "_lootbox": {"ref": box["id"]}}
    dim = u.obj("Dim", [u.stretch(), u.image([0.05, 0.05, 0.1, 0.7], raycast=True)])
    return u.obj("RewardPanel", [u.stretch(), {"id": pid, "type": "RewardPanel", "fields": fields}], [dim, card],
                 active=False)


# The ids of scripts/make_main_canvas.py, whose children of the canvas (shells, dialogs,
# overlays) come after the other scripts' screens.
CANVAS_SCRIPT_IDS = range(5000, 6000)


def write_screens():
    source = SCENE.read_text()
    marker = source.index('"name": "MainCanvas"')
    start = source.rindex("{", 0, marker)
    canvas, end = json.JSONDecoder().raw_decode(source, start)
    column = start - source.rindex("\n", 0, start) - 1
    others = [c for c in canvas["children"] if c.get("id") not in IDS]
    # The collection under the shop, which a refused purchase opens over it; the reveal and
    # the trial offer over every screen and the menu's gear (a reveal can follow a shop
    # purchase or a reward), under the canvas script's dialogs and overlays.
    at = next((i for i, c in enumerate(others) if c.get("id") in CANVAS_SCRIPT_IDS), len(others))
    shop = next((i for i, c in enumerate(others) if c.get("name") == "ShopHolderPanel"), at)
    gear = next((i + 1 for i, c in enumerate(others) if c.get("name") == "SettingButton"), at)
    canvas["children"] = (others[:shop] + [inventory_panel()] + others[shop:gear] + [trial_panel(), reward_panel()] +
                          others[gear:])
    source = source[:start] + dumped(canvas, column) + source[end:]
    # The menu's collection buttons (a canvas of their own) and the pet among the scene's
    # root objects.
    for root in [menu_canvas()] + world_objects():
        objects, close = spans(source)
        found = [(a, b) for name, a, b in objects if name == root["name"]]
        if found:
            a, b = found[0]
            source = source[:a] + dumped(root, a - source.rindex("\n", 0, a) - 1) + source[b:]
        else:
            source = source[:close].rstrip() + ",\n    " + dumped(root, 4) + "\n  " + source[close:]
    source = write_hud(source)
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


def write_hud(source):
    """The bars under the HUD, which belongs to the run's content script: only ours change."""
    objects, _ = spans(source)
    for name, start, end in objects:
        if name != "HUD":
            continue
        hud = json.loads(source[start:end])
        mine = hud_bars()
        names = {o["name"] for o in mine}
        hud["children"] = [c for c in hud["children"] if c["name"] not in names] + mine
        return source[:start] + dumped(hud, start - source.rindex("\n", 0, start) - 1) + source[end:]
    return source


def main():
    write_materials()
    write_shapes()
    write_clips()
    write_templates()
    append_missing_terms(RES / "Localization/Terms.csv", TERMS)
    write_screens()


if __name__ == "__main__":
    main()
