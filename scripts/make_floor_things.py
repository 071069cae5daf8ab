#!/usr/bin/env python3
"""Makes the floors' coins and gems collectable and writes what the run picks up:

- in every floor template (Prefabs/Floors/*.json, written by author_run_content.py): each
  "Coin" object gains `Coin` and a trigger circle, each "Gem" `GemPickup` and a trigger
  circle, in place (positions and the other objects' text stay);
- Resources: the collection effects (Prefabs/Effects/) and the bonus gem's template;
- in Main: the character's pickup reach (a trigger child of "Player" on the character's
  layer), the missed-coin detector that trails the character, the bonus gem's manager
  and its spawner.

Only objects of those names are replaced (or added); every other object keeps its text.
Object ids 35000 to 39999 (in the floor templates: 35000 and up, per template).

    scripts/make_floor_things.py [path/to/Main.json]
"""
import json
import sys
from pathlib import Path

from scene_text import append_missing_terms, dumped, spans

SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/Scenes/Main.json"
RESOURCES = SCENE.resolve().parent.parent / "Resources"

CHARACTER_LAYER = 8
ATTRACTION_LAYER = 11
PICKUP_LAYER = 13
ORDER_FX = 40
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.86, 0.2, 1]
CYAN = [0.35, 0.9, 1.0, 1]

# Trigger radii in the pickup's own units (coins are scaled 1.2, gems 1.4).
COIN_RADIUS = 0.45
GEM_RADIUS = 0.45

COIN_FX = "Prefabs/Effects/CoinCollect"
GEM_FX = "Prefabs/Effects/GemCollect"
BONUS_GEM = "Prefabs/Pickups/BonusGem"


class Ids:
    def __init__(self, start):
        self.n = start - 1

    def __call__(self):
        self.n += 1
        assert self.n < 40000, "out of this script's id block"
        return self.n


def faded(color, alpha=0.0):
    return color[:3] + [alpha]


def write(rel, data):
    path = RESOURCES / (rel + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def sparkle(ids, name, sprite, color, count, seed):
    """A short burst that removes itself."""
    fields = {"sortingOrder": ORDER_FX, "looping": False, "duration": 0.05, "emissionRate": 0.0,
              "burstCount": count, "maxParticles": count + 4, "startLifetime": 0.45, "startSpeed": 9,
              "spreadAngle": 180.0, "shapeRadius": 0.3, "startSize": 0.7, "endSize": 0.15,
              "startColor": color, "endColor": faded(color, 0.1), "gravity": [0, -6, 0], "seed": seed,
              "sprite": {"asset": sprite}}
    return {"id": ids(), "name": name, "transform": {"position": [0, 0, 0]}, "components": [
        {"id": ids(), "type": "engine.ParticleSystem", "fields": fields},
        {"id": ids(), "type": "SelfDestroyer", "fields": {"_delay": 0.6}}], "children": []}


def write_effects():
    ids = Ids(35000)
    write(COIN_FX, {"root": sparkle(ids, "CoinCollect", "Sprites/Run/FxStar", GOLD, 8, 61)})
    write(GEM_FX, {"root": sparkle(ids, "GemCollect", "Sprites/Run/FxStar", CYAN, 10, 62)})
    write(POWERUP_FX, {"root": sparkle(ids, "PowerUpCollect", "Sprites/Run/FxStar", WHITE, 16, 63)})


def has(o, type_name):
    return any(c["type"] == type_name for c in o["components"])


def trigger_circle(cid, radius):
    return {"id": cid, "type": "Engine.CircleCollider2D", "fields": {"radius": radius, "isTrigger": True}}


def make_coin(o, ids):
    if has(o, "Coin"):
        return
    renderer = next(c for c in o["components"] if c["type"] == "engine.SpriteRenderer")
    o["components"] += [trigger_circle(ids(), COIN_RADIUS), {"id": ids(), "type": "Coin", "fields": {
        "collectedFX": {"asset": COIN_FX}, "sprite": {"ref": renderer["id"]}}}]


def make_gem(o, ids, bonus=False):
    if has(o, "GemPickup"):
        return
    fields = {"collectedFX": {"asset": GEM_FX}}
    if bonus:
        fields["_isCheckpointGem"] = True
    o["components"] += [trigger_circle(ids(), GEM_RADIUS), {"id": ids(), "type": "GemPickup", "fields": fields}]


def walk(o, ids):
    if o["name"] == "Coin":
        make_coin(o, ids)
    elif o["name"] == "Gem":
        make_gem(o, ids)
    for c in o.get("children", []):
        walk(c, ids)


def count(o, type_name):
    return has(o, type_name) + sum(count(c, type_name) for c in o.get("children", []))


def rewrite_floors():
    for path in sorted((RESOURCES / "Prefabs/Floors").glob("*.json")):
        data = json.loads(path.read_text())
        walk(data["root"], Ids(35000))
        path.write_text(json.dumps(data, indent=1) + "\n")


def write_bonus_gem():
    ids = Ids(35100)
    gem = {"id": ids(), "name": "Gem", "layer": PICKUP_LAYER, "transform": {"position": [0, 0, 0], "scale": [2, 2, 1]},
           "components": [{"id": ids(), "type": "engine.SpriteRenderer", "fields": {
               "sprite": {"asset": "Sprites/Run/Gem"}, "sortingOrder": 30}}], "children": []}
    make_gem(gem, ids, bonus=True)
    write(BONUS_GEM, {"root": gem})


# --- power-ups -----------------------------------------------------------------------
POWERUP = {"Magnet": 0, "DoubleCoin": 1, "Bike": 2, "SuperDash": 3, "SuperMagnet": 4, "Jet": 5, "FatMode": 6,
           "TinyDash": 7, "Blackhole": 8}
VEHICLE_BIKE, VEHICLE_JET = 1, 2
ORDER_PLAYER = 10
ORDER_ITEM = 7
# Each kind's badge: its disc colour and the glyph drawn on it.
BADGES = {
    "Magnet": [0.90, 0.22, 0.25, 1], "SuperMagnet": [0.62, 0.20, 0.85, 1], "Bike": [0.20, 0.55, 0.95, 1],
    "Jet": [0.95, 0.55, 0.15, 1], "SuperDash": [1.0, 0.78, 0.1, 1], "TinyDash": [0.25, 0.78, 0.45, 1],
    "FatMode": [0.95, 0.45, 0.70, 1], "Blackhole": [0.20, 0.16, 0.30, 1],
}
GLYPHS = {
    "Magnet": [[8, 56], [24, 56], [24, 28], [32, 20], [40, 28], [40, 56], [56, 56], [56, 24], [32, 6], [8, 24]],
    "SuperMagnet": [[8, 56], [24, 56], [24, 28], [32, 20], [40, 28], [40, 56], [56, 56], [56, 24], [32, 6], [8, 24]],
    "Bike": [[6, 14], [20, 14], [28, 34], [44, 34], [50, 14], [58, 14], [50, 44], [36, 44], [40, 52], [24, 52], [18, 36]],
    "Jet": [[8, 24], [40, 24], [58, 32], [40, 40], [8, 40], [2, 48], [2, 16]],
    "SuperDash": [[32, 60], [40, 40], [60, 38], [44, 26], [50, 4], [32, 16], [14, 4], [20, 26], [4, 38], [24, 40]],
    "TinyDash": [[6, 24], [34, 24], [34, 12], [58, 32], [34, 52], [34, 40], [6, 40]],
    "FatMode": [[32, 58], [50, 50], [58, 32], [50, 14], [32, 6], [14, 14], [6, 32], [14, 50]],
    "Blackhole": [[32, 50], [45, 45], [50, 32], [45, 19], [32, 14], [19, 19], [14, 32], [19, 45]],
}
GLYPH_COLOR = {"Blackhole": [0.05, 0.03, 0.08, 1]}


def write_sprite(name, fields):
    write("Sprites/Run/" + name, {"type": "engine.Sprite", "fields": fields})
    return "Sprites/Run/" + name


def write_powerup_sprites():
    out = {}
    for kind, color in BADGES.items():
        out[kind] = write_sprite("PowerUp" + kind, {
            "shape": "Circle", "width": 64, "height": 64, "color": color, "pixelsPerUnit": 64,
            "outlineColor": [1, 1, 1, 1], "outlineWidth": 5})
        out[kind + "Glyph"] = write_sprite("PowerUp%sGlyph" % kind, {
            "shape": "Polygon", "width": 64, "height": 64, "color": GLYPH_COLOR.get(kind, WHITE), "pixelsPerUnit": 64,
            "points": GLYPHS[kind]})
    out["field"] = write_sprite("MagnetField", {"shape": "Circle", "width": 128, "height": 128,
                                               "color": [1.0, 0.35, 0.35, 0.10], "pixelsPerUnit": 64,
                                               "outlineColor": [1.0, 0.45, 0.45, 0.45], "outlineWidth": 3})
    out["bubble"] = write_sprite("DashBubble", {"shape": "Circle", "width": 128, "height": 128,
                                               "color": [0.6, 0.85, 1.0, 0.22], "pixelsPerUnit": 64,
                                               "outlineColor": [0.85, 0.95, 1.0, 0.8], "outlineWidth": 5})
    out["wheel"] = write_sprite("BikeWheel", {"shape": "Circle", "width": 48, "height": 48, "color": [0.15, 0.15, 0.18, 1],
                                             "pixelsPerUnit": 64, "outlineColor": [0.6, 0.6, 0.65, 1],
                                             "outlineWidth": 6})
    out["frame"] = write_sprite("BikeFrame", {"shape": "Polygon", "width": 128, "height": 48,
                                             "color": [0.2, 0.55, 0.95, 1], "pixelsPerUnit": 64,
                                             "points": [[0, 12], [128, 12], [112, 36], [70, 36], [60, 48], [40, 48],
                                                        [30, 24]]})
    out["jet"] = write_sprite("JetBody", {"shape": "Polygon", "width": 128, "height": 64,
                                         "color": [0.95, 0.55, 0.15, 1], "pixelsPerUnit": 64,
                                         "points": [[16, 18], [96, 18], [128, 32], [96, 46], [16, 46], [14, 64], [0, 64],
                                                    [0, 0], [14, 0]]})
    out["flame"] = write_sprite("JetFlame", {"shape": "Polygon", "width": 48, "height": 32,
                                            "color": [1.0, 0.85, 0.3, 0.9], "pixelsPerUnit": 64,
                                            "points": [[48, 4], [48, 28], [0, 16]]})
    out["hole"] = write_sprite("BlackholeDisc", {"shape": "Circle", "width": 128, "height": 128,
                                                "color": [0.08, 0.04, 0.14, 0.9], "pixelsPerUnit": 64,
                                                "outlineColor": [0.55, 0.3, 0.9, 0.9], "outlineWidth": 8})
    return out


def sprite_obj(ids, name, spr, order, pos=(0, 0, 0), scale=None, layer=None):
    o = {"id": ids(), "name": name, "transform": {"position": list(pos)}, "components": [
        {"id": ids(), "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": spr}, "sortingOrder": order}}],
         "children": []}
    if scale:
        o["transform"]["scale"] = list(scale)
    if layer is not None:
        o["layer"] = layer
    return o


def powerup_item(ids, spr, kind, x, y):
    glyph = sprite_obj(ids, "Glyph", spr[kind + "Glyph"], ORDER_ITEM + 1, scale=(0.62, 0.62, 1))
    # The glyph pulses, not the item, so its trigger keeps its shape.
    glyph["components"].append({"id": ids(), "type": "Tolvane.TweenScaleOnEnable", "fields": {
        "_duration": 0.6, "_tweenType": 13, "_loopType": 2, "_startScaler": [0.8, 0.8, 1]}})
    return {"id": ids(), "name": "PowerUp" + kind, "layer": PICKUP_LAYER,
            "transform": {"position": [x, y, 0], "scale": [2.2, 2.2, 1]}, "components": [
                {"id": ids(), "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": spr[kind]},
                                                                          "sortingOrder": ORDER_ITEM}},
                trigger_circle(ids(), 0.5),
                {"id": ids(), "type": "PowerUpItem", "fields": {"powerUP": POWERUP[kind],
                                                                "collectFx": {"asset": POWERUP_FX}}}],
            "children": [glyph]}


POWERUP_FX = "Prefabs/Effects/PowerUpCollect"
# One item per floor past the intro, a little above the ground where the floor runs flat.
FLOOR_ITEMS = {
    "Buffer": ("Magnet", 450, 3.5), "Easy1": ("TinyDash", 130, 3.5), "Easy2": ("SuperMagnet", 200, 3.5),
    "Easy3": ("FatMode", 400, 3.5), "Medium1": ("Bike", 150, 3.5), "Medium2": ("Jet", 600, 3.5),
    "Medium3": ("SuperDash", 120, 3.5), "Hard1": ("Blackhole", 120, 3.5), "Hard2": ("DoubleCoin", 150, 3.5),
}


def place_items(spr):
    for path in sorted((RESOURCES / "Prefabs/Floors").glob("*.json")):
        name = path.stem
        if name not in FLOOR_ITEMS:
            continue
        data = json.loads(path.read_text())
        root = data["root"]
        kind, x, y = FLOOR_ITEMS[name]
        ids = Ids(36000)
        item = powerup_item(ids, spr, "Magnet" if kind == "DoubleCoin" else kind, x, y)
        item["components"][2]["fields"]["powerUP"] = POWERUP[kind]
        item["name"] = "PowerUp" + kind
        root["children"] = [c for c in root["children"] if not c["name"].startswith("PowerUp")] + [item]
        path.write_text(json.dumps(data, indent=1) + "\n")


# --- off-screen indicators -----------------------------------------------------------
UI_LAYER = 5
CHASER_INDICATOR = "Prefabs/UI/ChaserIndicator"
ABOVE_INDICATOR = "Prefabs/UI/PickupAboveIndicator"
CHASER_INK = [0.30, 0.12, 0.40, 1]
# Gems far above the ground on two floors: the super magnet or a dash reaches them.
HIGH_GEMS = {"Medium1": 700, "Hard2": 520}
HIGH_GEM_Y = 30


def ui(ids, name, rect_fields, comps=(), children=(), active=True):
    o = {"id": ids(), "name": name, "layer": UI_LAYER, "transform": {"position": [0, 0, 0]},
         "components": [dict({"id": ids(), "type": "engine.RectTransform"}, fields=rect_fields)] + list(comps),
         "children": list(children)}
    if not active:
        o["active"] = False
    return o


def at_centre(size, pos=(0, 0)):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size),
            "pivot": [0.5, 0.5]}


def write_indicator(ids, path, name, arrow, arrow_pos, text_pos, color, show, hide, offset):
    arrow_img = ui(ids, "Arrow", at_centre((44, 44), arrow_pos), [
        {"id": ids(), "type": "engine.Image", "fields": {"sprite": {"asset": arrow}, "color": color,
                                                         "raycastTarget": False}}])
    plate = ui(ids, "Plate", at_centre((76, 34), text_pos), [
        {"id": ids(), "type": "engine.Image", "fields": {"sprite": {"asset": "Sprites/UI/Rounded"}, "type": 1,
                                                         "border": [16, 16, 16, 16], "color": [1, 1, 1, 0.85],
                                                         "raycastTarget": False}}])
    dist = {"id": ids(), "type": "engine.Text", "fields": {"text": "0m", "fontSize": 22, "color": color,
                                                          "alignment": 4, "raycastTarget": False}}
    label = ui(ids, "Distance", at_centre((76, 34), text_pos), [dist])
    vis = ui(ids, "Vis", at_centre((80, 80)), children=[arrow_img, plate, label], active=False)
    indicator = {"id": ids(), "type": "Quillrun.OffscreenIndicator", "fields": {
        "_distText": {"ref": dist["id"]}, "visGO": {"ref": vis["id"]}, "_showDistance": show, "_hideDistance": hide,
        # Upright: the arrow's own drawing points at the target, the number stays readable.
        "_forceRotate": True, "_forcedRotation": [0, 1, 0], "offset": list(offset)}}
    root = ui(ids, name, at_centre((80, 80)), [indicator], children=[vis])
    write(path, {"root": root})


def write_indicators():
    ids = Ids(35600)
    left = write_sprite("IndicatorArrowLeft", {"shape": "Polygon", "width": 64, "height": 64, "color": WHITE,
                                               "pixelsPerUnit": 1, "points": [[0, 32], [40, 62], [40, 44], [64, 44],
                                                                              [64, 20], [40, 20], [40, 2]]})
    up = write_sprite("IndicatorArrowUp", {"shape": "Polygon", "width": 64, "height": 64, "color": WHITE,
                                           "pixelsPerUnit": 1, "points": [[32, 64], [62, 24], [44, 24], [44, 0],
                                                                          [20, 0], [20, 24], [2, 24]]})
    # The chaser's: shown from just out of view (its front 7 units behind the character in
    # portrait) to 150 units behind, at the left edge.
    write_indicator(ids, CHASER_INDICATOR, "ChaserIndicator", left, (-12, 14), (14, -20), CHASER_INK, 150, 7,
                    (0, 0, 0))
    # A pickup far above: its point is raised past the portrait view's top, so the arrow
    # stands at the top edge over it.
    write_indicator(ids, ABOVE_INDICATOR, "PickupAboveIndicator", up, (0, 10), (0, -26), [0.1, 0.45, 0.6, 1], 150, 0,
                    (0, 24, 0))


def indicator_layer(ids):
    """The HUD's indicator area: the screen less a margin, its pivot on the left edge so
    nothing clamped into it lies left of the pivot."""
    return ui(ids, "OffscreenIndicators", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [48, 0],
                                           "sizeDelta": [-96, -240], "pivot": [0, 0.5]},
              [{"id": ids(), "type": "Quillrun.OffscreenIndicatorPanel", "fields": {
                  "_defaultIndicatorPrefab": {"asset": ABOVE_INDICATOR}}}])


def place_high_gems():
    for name, x in HIGH_GEMS.items():
        path = RESOURCES / "Prefabs/Floors" / (name + ".json")
        data = json.loads(path.read_text())
        root = data["root"]
        ids = Ids(36100)
        gem = {"id": ids(), "name": "Gem", "layer": PICKUP_LAYER,
               "transform": {"position": [x, HIGH_GEM_Y, 0], "scale": [1.4, 1.4, 1]}, "components": [
                   {"id": ids(), "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Run/Gem"},
                                                                             "sortingOrder": ORDER_ITEM}},
                   {"id": ids(), "type": "Quillrun.AddToOffScreenIndicator", "fields": {
                       "_customIndicator": {"asset": ABOVE_INDICATOR}}}], "children": []}
        make_gem(gem, ids)
        gem["name"] = "HighGem"
        root["children"] = [c for c in root["children"] if c["name"] != "HighGem"] + [gem]
        path.write_text(json.dumps(data, indent=1) + "\n")


# --- hazards and props ---------------------------------------------------------------
HAZARD_LAYER = 12
# A missile over each hard floor (it rushes back past the character, over its head, where
# the floor runs flat), a bomb that pops once passed on each medium floor, and flowers the
# character kicks up.
MISSILES = {"Hard1": (100, 7.5), "Hard2": (150, 7.5)}
BOMBS = {"Medium1": (420, 6.2), "Medium2": (250, 3.2), "Medium3": (140, 3.2)}
FLOWERS = {"Easy1": [60, 64, 410], "Easy2": [90, 760], "Easy3": [120, 650, 655], "Buffer": [520, 540]}


def hazard_sprites():
    return {
        "missile": write_sprite("Missile", {"shape": "Polygon", "width": 128, "height": 48,
                                            "color": [0.85, 0.2, 0.2, 1], "pixelsPerUnit": 64,
                                            "outlineColor": [0.35, 0.05, 0.05, 1], "outlineWidth": 3,
                                            "points": [[0, 24], [28, 4], [104, 4], [112, 0], [128, 0], [118, 24],
                                                       [128, 48], [112, 48], [104, 44], [28, 44]]}),
        "flame": write_sprite("MissileFlame", {"shape": "Polygon", "width": 48, "height": 32,
                                               "color": [1.0, 0.75, 0.2, 0.95], "pixelsPerUnit": 64,
                                               "points": [[0, 4], [48, 16], [0, 28]]}),
        "bomb": write_sprite("Bomb", {"shape": "Circle", "width": 64, "height": 64, "color": [0.18, 0.16, 0.24, 1],
                                      "pixelsPerUnit": 64, "outlineColor": [0.05, 0.05, 0.08, 1],
                                      "outlineWidth": 3}),
        "fuse": write_sprite("BombFuse", {"shape": "Polygon", "width": 24, "height": 32, "color": [1.0, 0.6, 0.1, 1],
                                          "pixelsPerUnit": 64, "points": [[8, 0], [16, 0], [20, 22], [24, 32],
                                                                          [10, 26], [4, 14]]}),
        "flower": write_sprite("Flower", {"shape": "Polygon", "width": 48, "height": 48,
                                          "color": [0.98, 0.55, 0.75, 1], "pixelsPerUnit": 64,
                                          "points": [[24, 48], [30, 32], [46, 30], [34, 20], [40, 4], [24, 14],
                                                     [8, 4], [14, 20], [2, 30], [18, 32]]}),
    }


def missile(ids, spr, x, y):
    body = sprite_obj(ids, "Body", spr["missile"], ORDER_PLAYER + 2, scale=(1, 1, 1))
    flame = sprite_obj(ids, "Flame", spr["flame"], ORDER_PLAYER + 1, pos=(1.1, 0, 0))
    return {"id": ids(), "name": "Missile", "tag": "Death", "layer": HAZARD_LAYER,
            "transform": {"position": [x, y, 0], "scale": [1.6, 1.6, 1]}, "components": [
                {"id": ids(), "type": "Engine.Rigidbody2D", "fields": {"bodyType": 1}},
                {"id": ids(), "type": "Engine.BoxCollider2D", "fields": {"size": [1.8, 0.6]}},
                {"id": ids(), "type": "SimpleMissile", "fields": {"distance": 100, "duration": 2}},
                {"id": ids(), "type": "Quillrun.CameraShakerDistance", "fields": {
                    "shakeStrength": 0.35, "distance": 40}}],
            "children": [body, flame]}


BOMB_FX = "Prefabs/Effects/BombPop"
SPARK = [1.0, 0.62, 0.15, 1]
SMOKE = [0.32, 0.3, 0.38, 0.85]


def write_bomb_pop():
    """What is seen as a bomb pops: a puff of smoke where it stood and orange sparks flung
    forward, the way the character was going. The bomb pops once the character is through, at
    the back edge of the view; sparks as fast as the character keep the pop in sight while the
    puff scrolls away. Gone in 0.6 s."""
    ids = Ids(37910)
    root = sparkle(ids, "BombPop", "Sprites/Run/FxDot", SMOKE, 9, 72)
    root["components"][0]["fields"].update({"startSpeed": 4, "startSize": 1.8, "endSize": 3.0, "shapeRadius": 0.8,
                                            "startLifetime": 0.5, "gravity": [0, 3, 0],
                                            "sortingOrder": ORDER_FX - 1})
    sparks = sparkle(ids, "Sparks", "Sprites/Run/FxStar", SPARK, 16, 71)
    sparks["transform"]["rotation"] = [0, 0, -60]  # up turned to 30 degrees over +x: none into the ground
    sparks["components"][0]["fields"].update({"startSpeed": 60, "spreadAngle": 50.0, "startLifetime": 0.5,
                                              "startSize": 1.1, "endSize": 0.35, "gravity": [0, -25, 0]})
    sparks["components"] = sparks["components"][:1]  # the root's destroyer takes it along
    root["children"] = [sparks]
    write(BOMB_FX, {"root": root})


def bomb(ids, spr, x, y):
    fuse = sprite_obj(ids, "Fuse", spr["fuse"], ORDER_ITEM + 1, pos=(0.12, 0.55, 0))
    return {"id": ids(), "name": "Bomb", "layer": HAZARD_LAYER,
            "transform": {"position": [x, y, 0], "scale": [2.2, 2.2, 1]}, "components": [
                {"id": ids(), "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": spr["bomb"]},
                                                                          "sortingOrder": ORDER_ITEM}},
                trigger_circle(ids(), 0.5),
                {"id": ids(), "type": "Bomb", "fields": {"_popEffect": {"asset": BOMB_FX}}}],
            "children": [fuse]}


def flower(ids, spr, x):
    return {"id": ids(), "name": "Flower", "layer": HAZARD_LAYER,
            "transform": {"position": [x, 0.55, 0], "scale": [1.4, 1.4, 1]}, "components": [
                {"id": ids(), "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": spr["flower"]},
                                                                          "sortingOrder": ORDER_ITEM}},
                {"id": ids(), "type": "Engine.Rigidbody2D", "fields": {"bodyType": 1, "gravityScale": 3}},
                {"id": ids(), "type": "Engine.BoxCollider2D", "fields": {"size": [0.6, 0.6], "isTrigger": True}},
                {"id": ids(), "type": "Prop", "fields": {}}],
            "children": []}


def place_hazards():
    spr = hazard_sprites()
    write_bomb_pop()
    for path in sorted((RESOURCES / "Prefabs/Floors").glob("*.json")):
        name = path.stem
        made = []
        ids = Ids(36200)
        if name in MISSILES:
            made.append(missile(ids, spr, *MISSILES[name]))
        if name in BOMBS:
            made.append(bomb(ids, spr, *BOMBS[name]))
        for x in FLOWERS.get(name, []):
            made.append(flower(ids, spr, x))
        if not made:
            continue
        data = json.loads(path.read_text())
        root = data["root"]
        mine = {"Missile", "Bomb", "Flower"}
        root["children"] = [c for c in root["children"] if c["name"] not in mine] + made
        path.write_text(json.dumps(data, indent=1) + "\n")


# --- the first-run tutorial's levels --------------------------------------------------
# The courses are floors (Tutorial1..3) placed at the spawn point; their revive spots, ends,
# hints and the ink switch are scene objects of each level, the skip button is the world's.
TUTORIAL_ORIGIN = 150
TUTORIAL_FX = "Prefabs/Effects/CrateBurst"
CRATE = [0.72, 0.48, 0.24, 1]
LEVELS = [
    # revive spots (world x), end (world x), hint term, the ink without end
    ([60, 215], 290, "TutorialLevels/Draw a line over the gap to bridge it!", True),
    ([60, 222], 290, "TutorialLevels/Draw a ramp up the wall to climb it!", True),
    ([60, 205, 280], 330, "TutorialLevels/Draw over the spikes. The crate breaks when you reach it!", False),
]
TUTORIAL_TERMS = [
    ("TutorialLevels/Draw a line over the gap to bridge it!",
     "Zeichne eine Linie über die Lücke, um sie zu überbrücken!",
     "¡Dibuja una línea sobre el hueco para cruzarlo!",
     "Trace une ligne au-dessus du trou pour le franchir !"),
    ("TutorialLevels/Draw a ramp up the wall to climb it!",
     "Zeichne eine Rampe die Mauer hinauf, um sie zu erklimmen!",
     "¡Dibuja una rampa hasta lo alto del muro para subirlo!",
     "Trace une rampe jusqu'en haut du mur pour le gravir !"),
    ("TutorialLevels/Draw over the spikes. The crate breaks when you reach it!",
     "Zeichne über die Stacheln. Die Kiste zerbricht, wenn du sie erreichst!",
     "Dibuja sobre los pinchos. ¡La caja se rompe cuando llegas a ella!",
     "Trace au-dessus des pics. La caisse se brise quand tu l'atteins !"),
    ("TutorialLevels/Skip", "Überspringen", "Saltar", "Passer"),
]


def write_tutorial_floor_things():
    ids = Ids(37900)
    write(TUTORIAL_FX, {"root": sparkle(ids, "CrateBurst", "Sprites/Run/FxStar", CRATE, 14, 64)})
    crate = write_sprite("Crate", {"shape": "Rectangle", "width": 64, "height": 64, "color": CRATE,
                                   "pixelsPerUnit": 64, "outlineColor": [0.36, 0.22, 0.08, 1], "outlineWidth": 6})
    floors = RESOURCES / "Prefabs/Floors"
    # Level 3: a crate in the way; reaching it (the wide trigger) breaks it, running into it
    # sends the character back.
    path = floors / "Tutorial3.json"
    data = json.loads(path.read_text())
    ids = Ids(37000)
    threat = {"id": ids(), "name": "Threat", "layer": HAZARD_LAYER,
              "transform": {"position": [120, 1.3, 0], "scale": [2.6, 2.6, 1]}, "components": [
                  {"id": ids(), "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": crate},
                                                                            "sortingOrder": ORDER_ITEM}},
                  {"id": ids(), "type": "Engine.BoxCollider2D", "fields": {"size": [1, 1]}},
                  {"id": ids(), "type": "Engine.BoxCollider2D", "fields": {"size": [2.4, 2.4], "isTrigger": True}},
                  {"id": ids(), "type": "Quillrun.TutorialThreat", "fields": {
                      "_explosionParticle": {"asset": TUTORIAL_FX}}}], "children": []}
    data["root"]["children"] = [c for c in data["root"]["children"] if c["name"] != "Threat"] + [threat]
    path.write_text(json.dumps(data, indent=1) + "\n")
    # Level 2: the wall's face sends a character that runs into it back for another go.
    path = floors / "Tutorial2.json"
    data = json.loads(path.read_text())
    ids = Ids(37020)
    face = {"id": ids(), "name": "SendBack", "layer": 0, "transform": {"position": [59.9, 2.4, 0], "scale": [1, 1, 1]},
            "components": [{"id": ids(), "type": "Engine.BoxCollider2D", "fields": {"size": [0.3, 4.2]}},
                           {"id": ids(), "type": "Quillrun.OnCollisionGoToReviveSpot", "fields": {}}], "children": []}
    data["root"]["children"] = [c for c in data["root"]["children"] if c["name"] != "SendBack"] + [face]
    path.write_text(json.dumps(data, indent=1) + "\n")


def hint(ids, name, term):
    """A hint plate at the top of the view, under the meters; off until its level runs."""
    plate = ui(ids, name, {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -292],
                           "sizeDelta": [440, 96], "pivot": [0.5, 1]}, [
        {"id": ids(), "type": "engine.Image", "fields": {"sprite": {"asset": "Sprites/UI/Rounded"}, "type": 1,
                                                         "border": [16, 16, 16, 16], "color": [1, 1, 1, 0.9],
                                                         "raycastTarget": False}}], active=False)
    text = ui(ids, "Text", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                            "sizeDelta": [-28, -12], "pivot": [0.5, 0.5]}, [
        {"id": ids(), "type": "engine.Text", "fields": {"text": term.split("/", 1)[1], "fontSize": 26,
                                                        "color": [0.12, 0.1, 0.25, 1], "alignment": 4,
                                                        "raycastTarget": False}},
        {"id": ids(), "type": "engine.LocalizedText", "fields": {"term": term}}])
    plate["children"].append(text)
    return plate


def tutorial_world(world, loader_fields):
    """The tutorial world's "Floors" object: the tutorial with its three levels, the death
    handler, and the canvas of the skip button."""
    ids = Ids(37100)
    floors = next(c for c in world["children"] if c["name"] == "Floors")
    levels, hints = [], []
    for n, (spots, end, term, infinite) in enumerate(LEVELS, 1):
        spot_objs = [{"id": ids(), "name": "ReviveSpot%d" % i, "transform": {"position": [x, 1.0, 0]},
                      "components": [], "children": []} for i, x in enumerate(spots)]
        end_obj = {"id": ids(), "name": "End", "transform": {"position": [end, 0, 0]}, "components": [],
                   "children": []}
        comps = [{"id": ids(), "type": "Quillrun.TutorialWorldLoader", "fields": {
            "bufferFloor": {"asset": "Prefabs/Floors/Tutorial%d" % n}, "worldSpeedLimit": 70,
            "tutorialEndPosition": {"ref": end_obj["id"]}, "reviveSpots": [{"ref": o["id"]} for o in spot_objs],
            "preTutorialHideItems": [{"ref": i} for i in loader_fields["hide"]]}}]
        if infinite:
            comps.append({"id": ids(), "type": "Quillrun.TutorialToggleInfiniteInk", "fields": {}})
        levels.append({"id": ids(), "name": "Level%d" % n, "active": False, "transform": {"position": [0, 0, 0]},
                       "components": comps, "children": spot_objs + [end_obj]})
        hints.append(hint(ids, "Hint%d" % n, term))
    tutorial = {"id": 37090, "type": "Quillrun.QR_GamePlayTutorial", "fields": {
        "_tutorials": [{"ref": lv["components"][0]["id"]} for lv in levels]}}
    label = ui(ids, "Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                              "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}, [
        {"id": ids(), "type": "engine.Text", "fields": {"text": "Skip", "fontSize": 26, "color": WHITE,
                                                        "alignment": 4, "raycastTarget": False}},
        {"id": ids(), "type": "engine.LocalizedText", "fields": {"term": "TutorialLevels/Skip"}}])
    skip = ui(ids, "SkipButton", {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-24, 24],
                                  "sizeDelta": [140, 56], "pivot": [1, 0]}, [
        {"id": ids(), "type": "engine.Image", "fields": {"sprite": {"asset": "Sprites/UI/Rounded"}, "type": 1,
                                                         "border": [16, 16, 16, 16], "color": [0.3, 0.3, 0.42, 0.85],
                                                         "raycastTarget": True}},
        {"id": ids(), "type": "engine.Button", "fields": {"onClick": [{"target": 37090, "method": "SkipTutorial"}]}}],
        children=[label], active=False)
    canvas = {"id": ids(), "name": "TutorialCanvas", "layer": UI_LAYER, "transform": {"position": [0, 0, 0]},
              "components": [{"id": ids(), "type": "engine.RectTransform", "fields": {}},
                             {"id": ids(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 12}},
                             {"id": ids(), "type": "engine.GraphicRaycaster", "fields": {}},
                             {"id": ids(), "type": "Quillrun.TutorialHints", "fields": {
                                 "levels": [{"ref": lv["id"]} for lv in levels],
                                 "hints": [{"ref": h["id"]} for h in hints],
                                 "whileRunning": [{"ref": skip["id"]}]}}],
              "children": hints + [skip]}
    floors["components"] = [tutorial, {"id": 37091, "type": "Quillrun.TutorialDeathHandler", "fields": {}}]
    floors["children"] = levels + [canvas]


# --- Main --------------------------------------------------------------------------

def field_object(ids, spr, name, radius, is_super):
    """A magnet: its attraction field rides over the character's head on a body of its own."""
    look = sprite_obj(ids, "Field", spr["field"], ORDER_PLAYER - 1, scale=(radius, radius, 1))
    if is_super:
        look["components"][0]["fields"]["color"] = [0.8, 0.5, 1.0, 1]
    return {"id": ids(), "name": name, "layer": ATTRACTION_LAYER, "active": False,
            "transform": {"position": [0, 0, 0]}, "components": [
                {"id": ids(), "type": "Engine.Rigidbody2D", "fields": {"bodyType": 1}},
                {"id": ids(), "type": "Engine.CircleCollider2D", "fields": {"radius": radius, "isTrigger": True}},
                {"id": ids(), "type": "Magnet", "fields": {"_isSuper": is_super}}],
            "children": [look]}


def vehicle_object(ids, spr, name, kind, parts):
    # The vehicle's own collider reaches ahead of the character once it is mounted.
    reach = {"id": ids(), "name": "VehicleReach", "layer": CHARACTER_LAYER, "tag": "Player",
             "transform": {"position": [0, 0, 0]}, "components": [
                 {"id": ids(), "type": "Engine.BoxCollider2D", "enabled": False, "fields": {
                     "size": [3.2, 2.4], "offset": [0.4, 0.4], "isTrigger": True, "density": 0}}], "children": []}
    ride = {"id": ids(), "name": name, "transform": {"position": [0, 0, 0]}, "components": [
        {"id": ids(), "type": "Vehicle", "fields": {"vehicleType": kind, "vehicleDuration": 30, "speedMaxBuff": 35,
                                                   "accelerationBuff": 535}}], "children": parts + [reach]}
    ride["components"][0]["fields"]["childCollider"] = {"ref": reach["components"][0]["id"]}
    return {"id": ids(), "name": name + "PowerUp", "active": False, "transform": {"position": [0, 0, 0]},
            "components": [], "children": [ride]}


def main_objects(spr, player):
    ids = Ids(35200)
    # A character's collider that reaches over its drawn body, so it touches what it passes;
    # weightless, so the body's balance stays the circle's.
    reach = {"id": ids(), "name": "PickupReach", "layer": CHARACTER_LAYER, "tag": "Player",
             "transform": {"position": [0, 0, 0]},
             "components": [{"id": ids(), "type": "Engine.BoxCollider2D", "fields": {
                 "size": [1.4, 3.0], "offset": [0, 0.9], "isTrigger": True, "density": 0}}], "children": []}
    # Behind the character, out of view: coins that reach it were missed.
    detector = {"id": ids(), "name": "CoinMissedDetector", "layer": CHARACTER_LAYER,
                "transform": {"position": [-12, 0, 0]}, "components": [
                    {"id": ids(), "type": "Engine.Rigidbody2D", "fields": {"bodyType": 1}},
                    {"id": ids(), "type": "Engine.BoxCollider2D", "fields": {
                        "size": [1, 120], "offset": [0, 0], "isTrigger": True}}], "children": []}
    detector_holder = {"id": ids(), "name": "CoinMissedDetectorHolder", "transform": {"position": [0, 0, 0]},
                       "components": [{"id": ids(), "type": "Quillrun.FollowTargetHorizontal2D", "fields": {
                           "_paddingEdges": False, "_targetTF": {"ref": player["id"]}}}],
                       "children": [detector]}
    # The bonus gem rides high in the view, a little ahead of the character.
    spawner = {"id": ids(), "name": "MovingGemSpawner", "transform": {"position": [22, 14, 0]},
               "components": [{"id": ids(), "type": "MovingGemSpawner", "fields": {"_despawnTime": 20}}],
               "children": []}
    bonus = {"id": ids(), "name": "BonusGem", "transform": {"position": [0, 0, 0]}, "components": [
        {"id": ids(), "type": "CheckpointGemManager", "fields": {"_gemGO": {"asset": BONUS_GEM}}},
        {"id": ids(), "type": "Quillrun.FollowTargetHorizontal2D", "fields": {
            "_paddingEdges": False, "_targetTF": {"ref": player["id"]}}}], "children": [spawner]}

    ids = Ids(35400)
    head = {"id": ids(), "name": "Head", "transform": {"position": [0, 2.2, 0]},
            "components": [{"id": ids(), "type": "Quillrun.PlayerHeadTransform", "fields": {}}], "children": []}
    bubble = sprite_obj(ids, "Bubble", spr["bubble"], ORDER_PLAYER + 6, pos=(0, 0.9, 0), scale=(2.2, 2.2, 1))
    bubble["active"] = False
    prop_destroyer = {"id": ids(), "name": "PropDestroyer", "active": False, "transform": {"position": [0, 0, 0]},
                      "components": [], "children": []}
    # The models are drawn large enough to read under the character (its body is a circle of
    # radius 0.6, the ground 0.6 below its centre): the wheels stand on the ground.
    bike = vehicle_object(ids, spr, "Bike", VEHICLE_BIKE, [
        sprite_obj(ids, "Frame", spr["frame"], ORDER_PLAYER + 4, pos=(0.15, 0.15, 0), scale=(1.6, 1.6, 1)),
        sprite_obj(ids, "BackWheel", spr["wheel"], ORDER_PLAYER + 5, pos=(-1.15, -0.05, 0), scale=(1.45, 1.45, 1)),
        sprite_obj(ids, "FrontWheel", spr["wheel"], ORDER_PLAYER + 5, pos=(1.35, -0.05, 0), scale=(1.45, 1.45, 1))])
    for wheel in bike["children"][0]["children"][1:3]:
        wheel["components"].append({"id": ids(), "type": "Wheels", "fields": {}})
    jet = vehicle_object(ids, spr, "Jet", VEHICLE_JET, [
        sprite_obj(ids, "Body", spr["jet"], ORDER_PLAYER + 4, pos=(0.2, -0.1, 0), scale=(1.8, 1.8, 1)),
        sprite_obj(ids, "Flame", spr["flame"], ORDER_PLAYER + 3, pos=(-2.3, -0.1, 0), scale=(1.6, 1.6, 1))])
    hole = sprite_obj(ids, "BlackholePowerUp", spr["hole"], ORDER_PLAYER + 6, pos=(0, 0.6, 0), scale=(2.5, 2.5, 1))
    hole["active"] = False
    player_children = [reach, head, bubble, prop_destroyer, bike, jet, hole]

    magnet = field_object(ids, spr, "MagnetPowerUp", 12, False)
    super_magnet = field_object(ids, spr, "SuperMagnetPowerUp", 20, True)
    tiny = {"id": ids(), "name": "TinyDashPowerUp", "active": False, "transform": {"position": [0, 0, 0]},
            "components": [{"id": ids(), "type": "TinyDash", "fields": {"animationTime": 1}}], "children": []}
    revive = {"id": ids(), "name": "ReviveDashPowerUp", "active": False, "transform": {"position": [0, 0, 0]},
              "components": [{"id": ids(), "type": "ReviveDash", "fields": {}}], "children": []}
    board = {"id": ids(), "name": "PowerUpController", "transform": {"position": [0, 0, 0]}, "components": [
        {"id": ids(), "type": "PowerUpController", "fields": {
            "magnetGO": {"ref": magnet["id"]}, "superMagnetGO": {"ref": super_magnet["id"]},
            "bikeGO": {"ref": bike["id"]}, "jetGO": {"ref": jet["id"]}, "tinyDashGO": {"ref": tiny["id"]},
            "blackholdGO": {"ref": hole["id"]}, "reviveDashGO": {"ref": revive["id"]}}}],
             "children": [magnet, super_magnet, tiny, revive]}
    ids = Ids(35700)
    layer = indicator_layer(ids)
    layer["components"][1]["fields"]["_indicatorParentTF"] = {"ref": layer["components"][0]["id"]}
    # Below the ground line, so its arrow and distance stand on the earth left of the
    # character, not over its head.
    chaser_point = {"id": ids(), "name": "IndicatorPoint", "transform": {"position": [18, -81, 0]}, "components": [
        {"id": ids(), "type": "Quillrun.AddToOffScreenIndicator", "fields": {
            "_customIndicator": {"asset": CHASER_INDICATOR}}}], "children": []}
    model = next(c for c in player["children"] if c["name"] == "Model")
    controller = next(c for c in player["components"] if c["type"] == "Quillrun.PlayerController")
    controller["fields"].update(bubble={"ref": bubble["id"]}, propDestroyer={"ref": prop_destroyer["id"]},
                                modelHolder={"ref": model["id"]})
    return {"Player": player_children, "HUD": [layer], "Chaser/ChaserBody": [chaser_point]}, \
        [detector_holder, bonus, board]


# The run's layers, and the pairs that never meet: a tossed character passes hazards, an
# attraction field touches only pickups, a lost vehicle's pieces only the ground and strokes.
LAYER_NAMES = {2: "Tossed", 8: "Character", 9: "Strokes", 10: "DeathZone", 11: "Attraction", 12: "Hazards",
               13: "Pickups", 14: "Debris"}
IGNORED = [[2, 12], [11, 0], [11, 2], [11, 8], [11, 9], [11, 10], [11, 12], [13, 9], [14, 2], [14, 8], [14, 11],
           [14, 12], [14, 13]]


def write_layers():
    path = SCENE.resolve().parent.parent / "build.json"
    build = json.loads(path.read_text())
    build["layers"].update({str(k): v for k, v in LAYER_NAMES.items()})
    build["layers"] = dict(sorted(build["layers"].items(), key=lambda kv: int(kv[0])))
    build["ignoredLayerCollisions"] = IGNORED
    rest = ",\n".join('  "{0}": {1}'.format(k, json.dumps(v)) for k, v in build.items() if k != "scenes")
    path.write_text('{\n  "scenes": %s,\n%s\n}\n' % (json.dumps(build["scenes"]), rest))


def main():
    write_layers()
    spr = write_powerup_sprites()
    rewrite_floors()
    place_items(spr)
    place_high_gems()
    place_hazards()
    write_tutorial_floor_things()
    append_missing_terms(SCENE.resolve().parent.parent / "Resources/Localization/Terms.csv", TUTORIAL_TERMS)
    write_indicators()
    write_effects()
    write_bonus_gem()
    source = SCENE.read_text()
    objects, close = spans(source)
    player = next((json.loads(source[a:b]) for name, a, b in objects if name == "Player"), None)
    assert player is not None, "no Player in the scene: run author_run_content.py first"
    children, tops = main_objects(spr, player)
    mine = {o["name"]: o for o in tops}
    parsed = {"Player": player}
    for name, a, b in objects:
        if name in ("HUD", "Chaser", "TutorialWorld"):
            parsed[name] = json.loads(source[a:b])
    # A lesson has no chaser and offers no paid power-ups.
    bar = next(c for c in parsed["HUD"]["children"] if c["name"] == "PowerUpBar")
    tutorial_world(parsed["TutorialWorld"], {"hide": [parsed["Chaser"]["id"], bar["id"]]})
    for path, kids in children.items():
        parts = path.split("/")
        parent = parsed[parts[0]]
        for part in parts[1:]:
            parent = next(c for c in parent["children"] if c["name"] == part)
        new = {c["name"]: c for c in kids}
        parent["children"] = [new.pop(c["name"], c) for c in parent["children"]] + list(new.values())
    pieces, at_, placed = [], 0, set()
    column = 2
    for name, start, end in objects:
        column = start - source.rindex("\n", 0, start) - 1
        if name in parsed:
            o = parsed[name]
        elif name in mine:
            o = mine[name]
            placed.add(name)
        else:
            continue
        pieces += [source[at_:start], dumped(o, column)]
        at_ = end
    rest_text = source[at_:close]
    kept = rest_text.rstrip()
    pieces.append(kept)
    for o in tops:
        if o["name"] not in placed:
            pieces += [",\n" + " " * column, dumped(o, column)]
    pieces += [rest_text[len(kept):], source[close:]]
    SCENE.write_text("".join(pieces))
    json.loads(SCENE.read_text())  # still one valid scene


if __name__ == "__main__":
    main()
