#!/usr/bin/env python3
"""Writes the floating-text templates under assets/Resources/Prefabs/UI: a banner line
(FloatingTextBanner, top of the screen), the rising-text layer (FloatingTextHud, mid
screen) and the rising text it copies (FloatingTextHudSlot). Placed on a canvas as
direct children of its panel registry, they take part like any other panel; a
scene overrides `_position` and the rect to place a banner elsewhere.

    scripts/make_floating_text_templates.py
"""
import json
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets/Resources/Prefabs/UI"

INK = [0.13, 0.14, 0.20, 0.92]
PILL = [0.08, 0.09, 0.14, 0.78]
WHITE = [1, 1, 1, 1]
AMBER = [0.99, 0.80, 0.36, 1]
MIDDLE_CENTER = 4


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def rect(ids, **f):
    return {"id": ids(), "type": "engine.RectTransform", "fields": f}


def image(ids, color):
    return {"id": ids(), "type": "engine.Image", "fields": {"color": color, "raycastTarget": False}}


def text(ids, size, color):
    return {"id": ids(), "type": "engine.Text",
            "fields": {"text": "", "fontSize": size, "color": color, "alignment": MIDDLE_CENTER,
                       "raycastTarget": False}}


def obj(ids, name, components, children=(), active=True):
    o = {"id": ids(), "name": name, "layer": 5, "components": components, "children": list(children)}
    if not active:
        o["active"] = False
    return o


def stretch(ids, inset=0):
    return rect(ids, anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], sizeDelta=[-2 * inset, -2 * inset],
                anchoredPosition=[0, 0])


def banner():
    ids = Ids()
    label = text(ids, 24, WHITE)
    panel = {"id": ids(), "type": "Tolvane.UI.FloatingTextPanel",
             "fields": {"_position": 0, "_text": {"ref": label["id"]}}}
    root = obj(ids, "FloatingTextBanner",
               [rect(ids, anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-32, 64],
                     anchoredPosition=[0, -96]), image(ids, INK), panel],
               [obj(ids, "Accent", [rect(ids, anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                                         sizeDelta=[0, 4], anchoredPosition=[0, 0]), image(ids, AMBER)]),
                obj(ids, "Text", [stretch(ids, 12), label])],
               active=False)
    return {"root": root}


def hud_slot():
    ids = Ids()
    label = text(ids, 30, AMBER)
    slot = {"id": ids(), "type": "Tolvane.UI.FloatingTextHudSlot", "fields": {"_text": {"ref": label["id"]}}}
    root = obj(ids, "FloatingTextHudSlot",
               [rect(ids, anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5], sizeDelta=[240, 56],
                     anchoredPosition=[0, 0]), slot],
               [obj(ids, "Pill", [stretch(ids), image(ids, PILL)]),
                obj(ids, "Text", [stretch(ids, 8), label])])
    return {"root": root}


def hud():
    ids = Ids()
    panel = {"id": ids(), "type": "Tolvane.UI.FloatingTextHudPanel",
             "fields": {"_position": 1, "_minInterval": 1.5,
                        "_floatingTextHudSlotPrefab": {"asset": "Prefabs/UI/FloatingTextHudSlot"}}}
    root = obj(ids, "FloatingTextHud",
               [rect(ids, anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5], sizeDelta=[300, 56],
                     anchoredPosition=[0, 80]), panel],
               active=False)
    return {"root": root}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, build in (("FloatingTextBanner", banner), ("FloatingTextHud", hud),
                        ("FloatingTextHudSlot", hud_slot)):
        (OUT / f"{name}.json").write_text(json.dumps(build(), indent=1) + "\n")


if __name__ == "__main__":
    main()
