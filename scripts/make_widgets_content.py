#!/usr/bin/env python3
"""Writes the widgets' content: the default bouncy-button preset, the icon renderer's
settings and rigs, the snapshot and render-texture singletons, the laser and the
default bullet; names the layers "OcclusionCulling" (16) and "Icons" (17) in
assets/build.json; and in assets/Scenes/Main.json the world view (a raw image behind
every canvas that shows the camera's scaled render texture), springy buttons on the
main canvas and Return pressing the input dialog's Enter button.

The main canvas belongs to scripts/make_main_canvas.py: run that first; this script
only adds its own components (ids 55000 to 59999) to the canvas's objects, so running
it again leaves the file as it is.

    scripts/make_widgets_content.py
"""
import json
from pathlib import Path

from scene_text import dumped, spans

ROOT = Path(__file__).resolve().parent.parent / "assets"
RES = ROOT / "Resources"
SCENE = ROOT / "Scenes/Main.json"

FIRST_ID, LAST_ID = 55000, 59999
UI_LAYER = 5
OCCLUSION_LAYER = 16
ICON_LAYER = 17
SOLID_COLOR = 2

_next = [FIRST_ID]


def nid():
    _next[0] += 1
    assert _next[0] <= LAST_ID, "the widgets' id range is used up"
    return _next[0]


def write(path, data):
    full = RES / path
    full.parent.mkdir(parents=True, exist_ok=True)
    full.write_text(json.dumps(data, indent=1) + "\n")


def ease(end, kind, seconds):
    return {"_endScale": end, "_easeType": kind, "_animationTime": seconds}


EASE_OUT_CUBIC, EASE_OUT_ELASTIC = 4, 30


def resources():
    write("Sprites/Widgets/Square.json", {"type": "engine.Sprite", "fields": {
        "shape": "Rectangle", "width": 16, "height": 16, "color": [1, 1, 1, 1], "pixelsPerUnit": 16}})
    write("BouncyButtonPresets/DefaultBouncyButtonPreset.json", {"type": "Tolvane.UI.BouncyButtonPreset", "fields": {
        "eatInteractionEvents": False, "allowHighlighting": False,
        "curves": {"_normalEase": ease(1.0, EASE_OUT_ELASTIC, 0.25),
                   "_highlightedEase": ease(1.1, EASE_OUT_ELASTIC, 0.25),
                   "_pressedEase": ease(0.9, EASE_OUT_CUBIC, 0.2)},
        "overrideSortingOrder": False, "normalSortingOrder": -1, "hoveredSortingOrder": 5,
        "playSoundOnHover": True, "hoverClipName": "BUTTON_Light_Switch_03_stereo",
        "playSoundOnClick": True, "clickClipName": "BUTTON_Light_Switch_03_stereo"}})
    # Icons: an orthographic camera that clears to transparent, and a lighting rig that
    # the 2D renderer does not light with (it is made, as the rig's place is kept).
    write("Prefabs/PrefabToImage/CameraRig.json", {"root": {"id": 1, "name": "Camera Rig", "components": [
        {"id": 2, "type": "engine.Camera", "fields": {
            "orthographic": True, "orthographicSize": 1, "clearFlags": SOLID_COLOR, "backgroundColor": [0, 0, 0, 0],
            "nearClipPlane": 0.3, "farClipPlane": 1000, "cullingMask": 1 << ICON_LAYER}}]}})
    write("Prefabs/PrefabToImage/LightingRig.json", {"root": {"id": 1, "name": "Lighting Rig", "components": []}})
    write("PrefabToImageSettings.json", {"type": "Tolvane.PrefabToImageSettings", "fields": {
        "prefabCameraRig": {"asset": "Prefabs/PrefabToImage/CameraRig"},
        "prefabLightingRig": {"asset": "Prefabs/PrefabToImage/LightingRig"},
        "cameraLayerMask": ICON_LAYER}})
    # Snapshots: a camera with a paper backdrop and a small watermark in the corner.
    write("Prefabs/Singletons/ImageCreator.json", {"root": {
        "id": 1, "name": "ImageCreator", "transform": {"position": [0, 0, -10]},
        "components": [
            {"id": 2, "type": "engine.Camera", "fields": {"orthographic": True, "orthographicSize": 5,
                                                          "backgroundColor": [0.98, 0.96, 0.91, 1], "depth": -50}},
            {"id": 3, "type": "Tolvane.ImageCreator", "fields": {
                "_camera": {"ref": 2}, "_backgroundGO": {"ref": 4}, "_watermarkGO": {"ref": 6},
                "_defaultWidth": 256, "_defaultHeight": 256}}],
        "children": [
            {"id": 4, "name": "Background", "active": False,
             "transform": {"position": [0, 0, 9], "scale": [12, 12, 1]},
             "components": [{"id": 5, "type": "engine.SpriteRenderer", "fields": {
                 "sprite": {"asset": "Sprites/Widgets/Square"}, "color": [0.98, 0.96, 0.91, 1], "sortingOrder": -500}}]},
            {"id": 6, "name": "Watermark", "active": False,
             "transform": {"position": [3.2, -4.2, 8], "scale": [0.9, 0.9, 1]},
             "components": [{"id": 7, "type": "engine.TextRenderer", "fields": {
                 "text": "Quillrun", "fontSize": 32, "characterSize": 1, "color": [0.13, 0.14, 0.2, 0.7],
                 "sortingOrder": 500}}]}]}})
    write("Prefabs/Singletons/RenderTextureCreator.json", {"root": {
        "id": 1, "name": "RenderTextureCreator", "transform": {"position": [-2000, -2000, 0]},
        "components": [
            {"id": 2, "type": "engine.Camera", "fields": {"orthographic": True, "orthographicSize": 2,
                                                          "backgroundColor": [0, 0, 0, 0], "depth": -60}},
            {"id": 3, "type": "Tolvane.RenderTextureCreator", "fields": {"_myCamera": {"ref": 2}}}]}})
    write("Laser.json", {"root": {"id": 1, "name": "Laser", "components": [
        {"id": 2, "type": "engine.LineRenderer", "fields": {
            "positions": [[0, 0, 0], [1, 0, 0]], "startWidth": 0.35, "endWidth": 0.12,
            "startColor": [1, 0.25, 0.3, 1], "endColor": [1, 0.7, 0.4, 0.6], "sortingOrder": 30}},
        {"id": 3, "type": "SelfDestroyer", "fields": {"_delay": 0.3}}]}})
    write("Prefabs/Bullet.json", {"root": {"id": 1, "name": "Bullet", "transform": {"scale": [0.6, 0.9, 1]},
                                           "components": [
        {"id": 2, "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Run/Spike"},
                                                              "color": [0.9, 0.2, 0.25, 1], "sortingOrder": 9}},
        {"id": 3, "type": "Engine.Rigidbody2D", "fields": {"gravityScale": 0, "bodyType": 1}},
        {"id": 4, "type": "Engine.CircleCollider2D", "fields": {"radius": 0.4, "isTrigger": True}}]}})
    write("ObjectsGeneratorSettings.json", {"type": "Tolvane.ObjectsGeneratorSettings", "fields": {
        "defaultBulletTF": {"asset": "Prefabs/Bullet"}, "bulletSpeed": 3}})


def layers():
    path = ROOT / "build.json"
    build = json.loads(path.read_text())
    build["layers"].update({str(OCCLUSION_LAYER): "OcclusionCulling", str(ICON_LAYER): "Icons"})
    named = dict(sorted(build["layers"].items(), key=lambda kv: int(kv[0])))
    build["layers"] = named
    # Other scripts' keys stay, one a line.
    rest = ",\n".join('  "{0}": {1}'.format(k, json.dumps(v)) for k, v in build.items() if k != "scenes")
    path.write_text('{\n  "scenes": %s,\n%s\n}\n' % (json.dumps(build["scenes"]), rest))


def world_view():
    """A canvas under every other one showing the world camera's scaled texture."""
    return {"id": nid(), "name": "WorldView", "layer": UI_LAYER, "components": [
        {"id": nid(), "type": "engine.RectTransform"},
        {"id": nid(), "type": "engine.Canvas", "fields": {"sortingOrder": -1000}}], "children": [
        {"id": nid(), "name": "WorldImage", "layer": UI_LAYER, "components": [
            {"id": nid(), "type": "engine.RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0],
                "anchoredPosition": [0, 0]}},
            {"id": nid(), "type": "engine.RawImage", "fields": {"raycastTarget": False}},
            {"id": nid(), "type": "Tolvane.UI.ScalingRenderTextureUpdator"}], "children": []}]}


def mine(component):
    return FIRST_ID <= component.get("id", 0) <= LAST_ID


def walk(o, path=""):
    here = path + "/" + o["name"]
    yield here, o
    for c in o.get("children", []):
        yield from walk(c, here)


def dress_main_canvas(canvas):
    """Springy buttons everywhere on the canvas; Return presses the input dialog's Enter."""
    for path, o in walk(canvas):
        o["components"] = [c for c in o["components"] if not mine(c)]
    for path, o in walk(canvas):
        types = {c["type"] for c in o["components"]}
        if "engine.Button" in types:
            # No preset named: a button takes the default preset when it is created.
            o["components"].append({"id": nid(), "type": "engine.BouncyButton"})
    enter = next(o for path, o in walk(canvas) if path == "/MainCanvas/MessagePanel/Input/ConfirmButton")
    enter_button = next(c for c in enter["components"] if c["type"] == "engine.Button")
    field = next(o for path, o in walk(canvas) if path == "/MainCanvas/MessagePanel/Input/InputField")
    field["components"].append({"id": nid(), "type": "engine.ReturnKeyTriggersButton", "fields": {
        "button": {"ref": enter_button["id"]}, "highlight": True, "highlightDuration": 0.2}})
    return canvas


def scene():
    source = SCENE.read_text()
    objects, close = spans(source)
    pieces, at, placed = [], 0, set()
    view = world_view()
    for name, start, end in objects:
        column = start - source.rindex("\n", 0, start) - 1
        replacement = None
        if name == "MainCanvas":
            replacement = dress_main_canvas(json.loads(source[start:end]))
        elif name == "WorldView":
            replacement = view
        if replacement is not None:
            pieces += [source[at:start], dumped(replacement, column)]
            at = end
            placed.add(name)
    assert "MainCanvas" in placed, "no main canvas in the scene; run scripts/make_main_canvas.py first"
    if "WorldView" not in placed:
        pieces.append(source[at:close].rstrip())
        pieces += [",\n    " + dumped(view, 4)]
        pieces.append("\n  " + source[close:])
    else:
        pieces.append(source[at:])
    SCENE.write_text("".join(pieces))
    json.loads(SCENE.read_text())  # still one valid scene




# --- the widget gallery of the tests' assets ------------------------------------------------

TESTS = Path(__file__).resolve().parent.parent / "tests/assets/widgets"
INK = [0.13, 0.14, 0.20, 1]
PAPER = [0.98, 0.96, 0.91, 1]
AMBER = [0.98, 0.72, 0.16, 1]
TEAL = [0.16, 0.62, 0.60, 1]
SOFT = [0.85, 0.82, 0.76, 1]
WHITE = [1, 1, 1, 1]
MIDDLE_LEFT, MIDDLE_CENTER = 3, 4


class Gallery:
    """Objects of one scene, numbered from 1."""

    def __init__(self):
        self.n = 0

    def id(self):
        self.n += 1
        return self.n

    def rect(self, pos=(0, 0), size=(0, 0), amin=(0, 0), amax=(0, 0), pivot=(0, 0)):
        return {"id": self.id(), "type": "engine.RectTransform", "fields": {
            "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "sizeDelta": list(size),
            "anchoredPosition": list(pos)}}

    def node(self, name, comps, children=(), active=True, **rect):
        o = {"id": self.id(), "name": name, "layer": UI_LAYER, "components": [self.rect(**rect)] + comps,
             "children": list(children)}
        if not active:
            o["active"] = False
        return o

    def image(self, color, target=False, sprite=None):
        f = {"color": color, "raycastTarget": target}
        if sprite:
            f["sprite"] = {"asset": sprite}
        return {"id": self.id(), "type": "engine.Image", "fields": f}

    def text(self, s, size=20, color=INK, align=MIDDLE_CENTER):
        return {"id": self.id(), "type": "engine.Text", "fields": {
            "text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}}

    def label(self, s, pos, size=(200, 30), font=18, align=MIDDLE_LEFT):
        return self.node("Label", [self.text(s, font, INK, align)], pos=pos, size=size)

    def fill(self, name, comps, children=(), inset=0):
        return self.node(name, comps, children, amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5),
                         size=(-2 * inset, -2 * inset))

    def button(self, name, caption, pos, size, color, extra=()):
        img = self.image(color, True)
        return self.node(name, [img, {"id": self.id(), "type": "engine.Button",
                                      "fields": {"targetGraphic": {"ref": img["id"]}}}] + list(extra),
                         [self.fill("Caption", [self.text(caption, 18, INK)])], pos=pos, size=size)


def gallery_scene():
    g = Gallery()
    bouncy = lambda: {"id": g.id(), "type": "engine.BouncyButton",
                      "fields": {"_preset": {"asset": "BouncyButtonPresets/DefaultBouncyButtonPreset"}}}
    rows = []
    rows.append(g.node("Title", [g.text("Widgets", 30)], pos=(0, 748), size=(480, 44)))
    # Springy, sounding and toggling buttons.
    hint = g.node("Hint", [g.image([0.13, 0.14, 0.2, 0.1]), g.text("Hint shown", 16)], pos=(330, 640),
                  size=(130, 30), active=False)
    hint_id = hint["id"]
    rows += [
        g.button("Play", "Play", (20, 680), (130, 48), AMBER, [bouncy()]),
        g.button("Tap", "Tap", (170, 680), (130, 48), SOFT, [{"id": g.id(), "type": "PlayButtonSound"}]),
        g.button("ShowHint", "Hint", (320, 680), (140, 48), SOFT, [{"id": g.id(), "type": "Tolvane.ButtonToggler",
            "fields": {"_tagetGO": {"ref": hint_id}, "_toogleEnable": True, "_undoAfterSeconds": 2}}]),
        hint,
    ]
    # Two-faced toggles in a group.
    group_id = g.id()
    toggles = []
    for i, word in enumerate(["Easy", "Normal", "Hard"]):
        on = g.node("On", [g.image(TEAL)], amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), size=(0, 0))
        off = g.node("Off", [g.image(SOFT)], amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), size=(0, 0))
        toggles.append(g.node(word, [g.image([0, 0, 0, 0], True), {"id": g.id(), "type": "engine.BetterToggle", "fields": {
            "m_IsOn": i == 1, "toggleTransition": 1, "onGraphic": {"ref": on["components"][1]["id"]},
            "offGraphic": {"ref": off["components"][1]["id"]}, "m_Group": {"ref": group_id}}}],
            [on, off, g.fill("Caption", [g.text(word, 16)])], pos=(20 + i * 150, 600), size=(140, 40)))
    rows.append({"id": g.id(), "name": "Difficulty", "layer": UI_LAYER, "components": [
        g.rect(pos=(0, 0), size=(480, 800)), {"id": group_id, "type": "engine.BetterToggleGroup"}],
        "children": toggles})
    # The password field with its eye toggle.
    field_text = g.node("Text", [g.text("", 18, INK, MIDDLE_LEFT)], amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5),
                        size=(-20, 0))
    field = g.node("Field", [g.image(WHITE, True), {"id": g.id(), "type": "engine.InputField", "fields": {
        "textComponent": {"ref": field_text["components"][1]["id"]}, "contentType": 7, "text": "secret"}}],
        [field_text], pos=(0, 0), size=(330, 40))
    eye_on = g.node("On", [g.image(TEAL)], pos=(8, 8), size=(24, 24))
    eye_off = g.node("Off", [g.image(SOFT)], pos=(8, 8), size=(24, 24))
    eye = g.node("Eye", [g.image([0, 0, 0, 0], True), {"id": g.id(), "type": "engine.BetterToggle", "fields": {
        "toggleTransition": 0, "onGraphic": {"ref": eye_on["components"][1]["id"]},
        "offGraphic": {"ref": eye_off["components"][1]["id"]}}}], [eye_on, eye_off], pos=(340, 0), size=(40, 40))
    rows.append(g.node("Password", [{"id": g.id(), "type": "Tolvane.UI.PasswordField"}], [field, eye],
                       pos=(20, 535), size=(380, 40)))
    rows.append(g.label("Password", (400, 540), (80, 30), 14))
    # A slider stepped by buttons and kept in the preferences.
    fill = g.node("Fill", [g.image(TEAL)], amin=(0, 0), amax=(0.5, 1), pivot=(0.5, 0.5), size=(0, 0))
    handle = g.node("Handle", [g.image(INK)], amin=(0.5, 0), amax=(0.5, 1), pivot=(0.5, 0.5), size=(14, 8))
    area = g.fill("Area", [], [fill, handle])
    slider_comps = [g.image(SOFT, True), {"id": g.id(), "type": "engine.Slider", "fields": {
        "fillRect": {"ref": fill["components"][0]["id"]}, "handleRect": {"ref": handle["components"][0]["id"]},
        "value": 0.5}}, {"id": g.id(), "type": "Tolvane.UI.SliderButtonControls", "fields": {
        "_sliderIncrementAmount": 0.1, "_snapToClosestIncrement": True, "_sliderSnapValue": 0.1}},
        {"id": g.id(), "type": "Tolvane.UI.SliderValueSetter", "fields": {"_playerPrefsKey": "GalleryVolume",
                                                                          "_defaultValue": 0.5}}]
    slider = g.node("Volume", slider_comps, [area], pos=(80, 472), size=(300, 16))
    rows += [g.button("Less", "-", (20, 460), (44, 40), SOFT), slider, g.button("More", "+", (396, 460), (44, 40), SOFT)]
    # A popout slider with range icons, and a toggle kept in the preferences.
    pop_fill = g.node("Fill", [g.image(AMBER)], amin=(0, 0), amax=(1, 0.7), pivot=(0.5, 0.5), size=(0, 0))
    pop_slider = g.node("Slider", [g.image(SOFT, True), {"id": g.id(), "type": "engine.Slider", "fields": {
        "fillRect": {"ref": pop_fill["components"][0]["id"]}, "direction": 2, "value": 0.7}}], [pop_fill],
        pos=(10, 10), size=(20, 120))
    holder = g.node("Holder", [{"id": g.id(), "type": "engine.CanvasGroup"}, {"id": g.id(), "type": "Tolvane.UI.UIFader"},
                               g.image(WHITE)], [pop_slider], pos=(0, 50), size=(40, 140))
    quiet = g.node("Quiet", [g.text("Low", 12)], pos=(50, 8), size=(40, 30), active=False)
    loud = g.node("Loud", [g.text("High", 12)], pos=(50, 8), size=(40, 30))
    show = g.button("Speaker", "Vol", (0, 0), (44, 44), AMBER)
    rows.append(g.node("PopoutVolume", [{"id": g.id(), "type": "PopoutSlider", "fields": {
        "_showButton": {"ref": show["components"][2]["id"]}, "_sliderHolderFader": {"ref": holder["components"][2]["id"]},
        "_slider": {"ref": pop_slider["components"][2]["id"]},
        "_iconRanges": [{"iconGO": {"ref": quiet["id"]}, "minMaxRange": [0, 0.5]},
                        {"iconGO": {"ref": loud["id"]}, "minMaxRange": [0.5, 1]}]}}],
        [show, holder, quiet, loud], pos=(20, 390), size=(100, 44)))
    check = g.node("Check", [g.image(TEAL)], pos=(6, 6), size=(20, 20))
    rows.append(g.node("Vibrate", [g.image(SOFT, True), {"id": g.id(), "type": "engine.Toggle", "fields": {
        "graphic": {"ref": check["components"][1]["id"]}, "isOn": True}},
        {"id": g.id(), "type": "Tolvane.UI.ToggleValueSetter", "fields": {"_playerPrefsKey": "GalleryVibrate",
                                                                          "_defaultValue": True}}],
        [check], pos=(250, 396), size=(32, 32)))
    rows.append(g.label("Vibrate", (292, 397), (150, 30)))
    # Tabs and their pages.
    tab_group_id = g.id()
    tabs, pages = [], []
    for i, word in enumerate(["Shop", "Bag", "Map"]):
        page = g.node(word + "Page", [g.image([0.9, 0.95, 0.94, 1])], [g.fill("Caption", [g.text(word + " page", 18)])],
                      pos=(20, 250), size=(440, 70), active=i == 0)
        pages.append(page)
        tabs.append(g.node(word + "Tab", [g.image(SOFT, True), {"id": g.id(), "type": "engine.Button"},
                                          {"id": g.id(), "type": "Tolvane.UI.Tab", "fields": {
            "_tabIndex": i, "_tabGroup": {"ref": tab_group_id}, "_targetGO": {"ref": page["id"]},
            "_selectedColor": [0.9, 0.95, 0.94, 1]}}], [g.fill("Caption", [g.text(word, 16)])],
            pos=(20 + i * 110, 320), size=(104, 36)))
    rows.append({"id": g.id(), "name": "Tabs", "layer": UI_LAYER, "components": [
        g.rect(size=(480, 800)), {"id": tab_group_id, "type": "Tolvane.UI.TabGroup", "fields": {"_defaultIndex": 0}}],
        "children": tabs + pages})
    # A fold-out: its rows and its arrow.
    arrow = g.node("Arrow", [g.text(">", 18)], pos=(18, 18), size=(24, 28), pivot=(0.5, 0.5))
    fold_rows = [g.node("Row%d" % i, [g.image([0.93, 0.91, 0.86, 1])],
                        [g.fill("Caption", [g.text("Detail %d" % (i + 1), 14)])],
                        pos=(150 + i * 100, 2), size=(92, 32)) for i in range(2)]
    caption = g.node("Caption", [g.text("Details", 16)], pos=(30, 0), size=(96, 36))
    rows.append(g.node("Details", [g.image(SOFT, True), {"id": g.id(), "type": "engine.Button"},
                                   {"id": g.id(), "type": "Tolvane.UI.ToggleAllChildrenButton", "fields": {
        "_arrowRectransform": {"ref": arrow["components"][0]["id"]}, "_savePlayerPrefs": False,
        "_excludedTransformList": [{"ref": arrow["components"][0]["id"]}, {"ref": caption["components"][0]["id"]}]}}],
        [arrow, caption] + fold_rows, pos=(20, 200), size=(130, 36)))
    # Scrollbar, pull tab, a fitted image and a fitted grid.
    knob = g.node("Handle", [g.image(INK, True)], amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), size=(0, 0))
    bar = g.node("Scrollbar", [g.image(SOFT, True), {"id": g.id(), "type": "engine.ScrollbarExt", "fields": {
        "handleRect": {"ref": knob["components"][0]["id"]}, "direction": 2, "value": 0.6, "size": 0.3}}],
        [g.fill("Sliding Area", [], [knob])], pos=(448, 20), size=(16, 160))
    tab = g.node("Tab", [g.image(AMBER, True)], [g.fill("Caption", [g.text("Pull", 14)])], pos=(0, 0), size=(60, 36))
    pull = g.node("PullStrip", [g.image(SOFT, True)], [tab], pos=(20, 140), size=(410, 36))
    pull["components"].append({"id": g.id(), "type": "engine.PullTabView", "fields": {
        "_pullTab": {"ref": tab["components"][0]["id"]}, "_selfRectTF": {"ref": pull["components"][0]["id"]},
        "_value": 0.25}})
    picture = g.node("Picture", [g.image(WHITE, False, "Sprites/Widgets/Wide"),
                                 {"id": g.id(), "type": "engine.ImageFitInParent"}], pos=(0, 0), size=(10, 10),
                     pivot=(0.5, 0.5))
    frame = g.node("Frame", [g.image([0.8, 0.78, 0.72, 1])], [picture], pos=(20, 20), size=(120, 100))
    cells = [g.node("Cell", [g.image([0.16, 0.62, 0.60, 0.35 + 0.08 * i])], size=(10, 10)) for i in range(7)]
    grid = g.node("Grid", [g.image([0.93, 0.91, 0.86, 1]), {"id": g.id(), "type": "engine.FittedGridLayoutGroup",
                                                            "fields": {
        "constraint": 1, "constraintCount": 4, "spacing": [6, 6], "padding": {"left": 6, "right": 6, "top": 6,
                                                                              "bottom": 6},
        "m_PrefferedCellSize": [60, 40], "m_fitToSize": True}}], cells, pos=(160, 20), size=(270, 100))
    rows += [bar, pull, frame, grid]
    background = g.fill("Paper", [g.image(PAPER)])
    canvas = {"id": g.id(), "name": "Gallery", "layer": UI_LAYER, "components": [
        {"id": g.id(), "type": "engine.RectTransform"}, {"id": g.id(), "type": "engine.Canvas"},
        {"id": g.id(), "type": "engine.GraphicRaycaster"}], "children": [background] + rows}
    events = {"id": g.id(), "name": "EventSystem", "components": [{"id": g.id(), "type": "engine.EventSystem"}]}
    return {"objects": [canvas, events]}


def gallery():
    (TESTS / "Scenes").mkdir(parents=True, exist_ok=True)
    (TESTS / "build.json").write_text('{\n  "scenes": ["WidgetGallery"],\n  "layers": {"5": "UI"}\n}\n')
    (TESTS / "Scenes/WidgetGallery.json").write_text(json.dumps(gallery_scene(), indent=1) + "\n")
    res = TESTS / "Resources"
    for path in ["BouncyButtonPresets/DefaultBouncyButtonPreset.json"]:
        (res / path).parent.mkdir(parents=True, exist_ok=True)
        (res / path).write_text((RES / path).read_text())
    (res / "Sprites/Widgets").mkdir(parents=True, exist_ok=True)
    (res / "Sprites/Widgets/Wide.json").write_text(json.dumps({"type": "engine.Sprite", "fields": {
        "shape": "Circle", "width": 200, "height": 100, "color": AMBER, "outlineColor": INK, "outlineWidth": 4,
        "pixelsPerUnit": 100}}, indent=1) + "\n")


if __name__ == "__main__":
    resources()
    layers()
    scene()
    gallery()
