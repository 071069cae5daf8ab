#!/usr/bin/env python3
"""Writes the model of every equippable record over its placeholder
(Prefabs/Equippables/<Kind>/<Name>.json, the path the record names), with the parts'
shapes (Sprites/Equippables/Models/), the ink pets' stroke materials
(Materials/Equippables/Ink/) and the pets' idle clip (Animations/Equippables/), and in
assets/Scenes/Main.json the menu's displays of the ink pet and the mount beside the
character (root objects InkPetMenuDisplay and MountMenuDisplay; ids 68000 to 69999).

Characters are copies of Main's Player/Model (its six age sets, clips and animation
controller), each in its own colours with a mark of its own; pets, ink pets and mounts
are drawn from a few outlined shapes each. Every other object keeps its text.

    scripts/make_equipment_models.py [path/to/Main.json]
"""
import copy
import json
import sys
from pathlib import Path

from scene_text import IdBlock, put_root

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(68000, 70000)
STATE_MENU, STATE_GAME = 5, 9
PPU = 64
LINE = [0.10, 0.10, 0.15, 1]
OUTLINE_PX = 5
WHITE = [1, 1, 1, 1]
BLACK = [0.08, 0.08, 0.12, 1]
# The character's parts sort from 10 (body) to 14 (glasses); the marks sit among them.
ORDER_PLAYER = 10
# Pets and mounts: parts at ORDER + their layer (0 back to 9 front).
ORDER = 12


def write(path, data):
    p = RES / path
    p.parent.mkdir(parents=True, exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def shade(color, k):
    """Lighter towards white for k > 1, darker for k < 1."""
    if k >= 1:
        return [round(c + (1 - c) * (k - 1), 3) for c in color[:3]] + [color[3] if len(color) > 3 else 1]
    return [round(c * k, 3) for c in color[:3]] + [color[3] if len(color) > 3 else 1]


def record_colors(folder):
    """Record file name -> its colour, from the placeholder shapes the records were written with."""
    out = {}
    for p in sorted((RES / "Sprites/Equippables" / folder).glob("*.json")):
        out[p.stem] = json.loads(p.read_text())["fields"]["color"]
    return out


# --- shapes -----------------------------------------------------------------------------

class Parts:
    """Outlined shape sprites of one model and the objects that draw them; sizes in world units."""

    def __init__(self, folder):
        self.folder = folder
        self.n = 1
        self.bottom = 0.0  # the lowest edge of the parts drawn so far (rotation left out)

    def nid(self):
        self.n += 1
        return self.n

    def sprite(self, name, shape, size, color, points=None, outline=LINE, width=OUTLINE_PX):
        w, h = max(4, round(size[0] * PPU)), max(4, round(size[1] * PPU))
        fields = {"shape": shape, "width": w, "height": h, "color": color, "pixelsPerUnit": PPU}
        if points:
            fields["points"] = [[round(x * w, 1), round(y * h, 1)] for x, y in points]
        if outline:
            fields["outlineColor"] = outline
            # A thin part keeps its colour inside the line.
            fields["outlineWidth"] = min(width, max(2, round(min(w, h) / 6)))
        path = f"Sprites/Equippables/Models/{self.folder}/{name}"
        write(path + ".json", {"type": "engine.Sprite", "fields": fields})
        return path

    def part(self, name, shape, pos, size, color, layer, points=None, rot=None, outline=LINE, order=ORDER, width=OUTLINE_PX):
        spr = self.sprite(name, shape, size, color, points, outline, width)
        self.bottom = min(self.bottom, pos[1] - size[1] / 2)
        o = {"id": self.nid(), "name": name, "transform": {"position": [pos[0], pos[1], 0]}}
        if rot:
            o["transform"]["rotation"] = [0, 0, rot]
        o["components"] = [{"id": self.nid(), "type": "engine.SpriteRenderer",
                            "fields": {"sprite": {"asset": spr}, "sortingOrder": order + layer}}]
        o["children"] = []
        return o

    def group(self, name, children, comps=(), pos=(0, 0), scale=1):
        o = {"id": self.nid(), "name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": []}
        if scale != 1:
            o["transform"]["scale"] = [scale, scale, 1]
        for c in comps:
            c = dict(c)
            c["id"] = self.nid()
            o["components"].append(c)
        o["children"] = list(children)
        return o


def tri(a, b, c):
    return [a, b, c]


TEARDROP = [[0.5, 1.0], [0.68, 0.72], [0.86, 0.5], [0.93, 0.3], [0.86, 0.12], [0.7, 0.02], [0.5, 0.0],
            [0.3, 0.02], [0.14, 0.12], [0.07, 0.3], [0.14, 0.5], [0.32, 0.72]]
FLAME = [[0.5, 1.0], [0.75, 0.55], [0.95, 0.3], [0.8, 0.05], [0.5, 0.0], [0.2, 0.05], [0.05, 0.3], [0.25, 0.55]]
LEAF = [[0.0, 0.0], [0.35, 0.45], [0.75, 0.8], [1.0, 1.0], [0.85, 0.55], [0.5, 0.15]]


def eye(p, name, pos, r, layer=8, look=(0.25, 0.1)):
    """A white eye with a dark pupil looking forward: reads at menu size on any body colour."""
    white = p.part(name, "Circle", pos, (r * 2, r * 2), WHITE, layer, width=3)
    pupil = p.part(name + "Pupil", "Circle", (pos[0] + r * look[0], pos[1] + r * look[1]), (r * 1.1, r * 1.1), BLACK,
                   layer + 1, outline=None)
    return [white, pupil]


# --- pets ---------------------------------------------------------------------------------

def pet_buddy(p, c):
    dark = shade(c, 0.6)
    return [
        p.part("Tail", "Polygon", (-0.85, 0.25), (0.5, 0.5), c, 0, points=[[0, 1], [0.35, 0.9], [1, 0.15], [0.7, 0]]),
        p.part("Body", "Circle", (-0.1, -0.15), (1.5, 1.0), c, 1),
        p.part("Leg", "Rectangle", (-0.55, -0.6), (0.22, 0.35), dark, 0),
        p.part("Leg2", "Rectangle", (0.3, -0.6), (0.22, 0.35), dark, 0),
        p.part("Patch", "Circle", (-0.35, 0.0), (0.55, 0.45), shade(c, 1.45), 2, outline=None),
        p.part("Head", "Circle", (0.6, 0.35), (0.95, 0.9), c, 3),
        p.part("Snout", "Circle", (1.0, 0.2), (0.55, 0.4), shade(c, 1.4), 4),
        p.part("Nose", "Circle", (1.25, 0.3), (0.2, 0.16), BLACK, 5, outline=None),
        p.part("Ear", "Circle", (0.3, 0.45), (0.35, 0.7), dark, 6, rot=25),
        *eye(p, "Eye", (0.75, 0.55), 0.14),
    ]


def pet_coincat(p, c):
    dark = shade(c, 0.7)
    return [
        p.part("Tail", "Rectangle", (-0.9, 0.35), (0.2, 0.85), c, 0, rot=25),
        p.part("Body", "Circle", (-0.1, -0.15), (1.4, 1.0), c, 1),
        p.part("Coin", "Circle", (-0.15, -0.2), (0.55, 0.55), [1.0, 0.92, 0.45, 1], 2, outline=[0.75, 0.5, 0.0, 1]),
        p.part("Head", "Circle", (0.55, 0.4), (0.95, 0.85), c, 3),
        p.part("EarBack", "Polygon", (0.3, 0.85), (0.35, 0.4), dark, 2, points=tri([0, 0], [1, 0], [0.3, 1])),
        p.part("Ear", "Polygon", (0.75, 0.85), (0.35, 0.4), c, 4, points=tri([0, 0], [1, 0], [0.6, 1])),
        p.part("Nose", "Polygon", (0.98, 0.33), (0.16, 0.12), [0.9, 0.45, 0.5, 1], 6, points=tri([0, 1], [1, 1], [0.5, 0]),
               outline=None),
        p.part("Whisker", "Rectangle", (1.05, 0.25), (0.4, 0.04), BLACK, 6, rot=-8, outline=None),
        *eye(p, "Eye", (0.75, 0.5), 0.13),
    ]


def pet_bubbles(p, c):
    dark = shade(c, 0.65)
    bubble = [0.85, 0.95, 1.0, 0.55]
    return [
        p.part("Tail", "Polygon", (-0.9, 0.0), (0.6, 0.8), dark, 0, points=[[0, 0], [1, 0.5], [0, 1], [0.25, 0.5]]),
        p.part("Fin", "Polygon", (0.0, 0.6), (0.7, 0.4), dark, 0, points=tri([0, 0], [1, 0], [0.2, 1])),
        p.part("Body", "Circle", (0.0, 0.0), (1.5, 1.2), c, 1),
        p.part("Belly", "Circle", (0.15, -0.25), (0.9, 0.45), shade(c, 1.5), 2, outline=None),
        p.part("Side", "Polygon", (-0.1, -0.05), (0.4, 0.35), dark, 3, points=tri([1, 0.5], [0, 1], [0, 0])),
        p.part("Mouth", "Circle", (0.72, -0.1), (0.16, 0.16), dark, 4, outline=None),
        p.part("Bubble", "Circle", (1.05, 0.55), (0.32, 0.32), bubble, 5, outline=[0.3, 0.55, 0.8, 1], width=3),
        p.part("Bubble2", "Circle", (1.25, 1.0), (0.22, 0.22), bubble, 5, outline=[0.3, 0.55, 0.8, 1], width=3),
        *eye(p, "Eye", (0.4, 0.2), 0.17),
    ]


def pet_phoenix(p, c):
    gold = [1.0, 0.78, 0.2, 1]
    return [
        p.part("Tail", "Polygon", (-0.95, 0.0), (0.9, 0.7), gold, 0,
               points=[[1, 0.6], [0.3, 1], [0.45, 0.65], [0, 0.55], [0.45, 0.4], [0.25, 0], [1, 0.35]]),
        p.part("Body", "Circle", (-0.1, -0.05), (1.2, 1.0), c, 1),
        p.part("Head", "Circle", (0.5, 0.45), (0.8, 0.75), c, 3),
        p.part("Crest", "Polygon", (0.35, 0.95), (0.5, 0.5), gold, 2, points=FLAME),
        p.part("Beak", "Polygon", (0.98, 0.4), (0.35, 0.25), gold, 4, points=tri([0, 0], [1, 0.45], [0, 1])),
        p.part("Wing", "Polygon", (-0.25, 0.3), (0.9, 0.75), shade(c, 1.3), 5,
               points=[[0.7, 0], [1, 0.4], [0.6, 1], [0.45, 0.6], [0.2, 0.8], [0.25, 0.45], [0, 0.35]]),
        *eye(p, "Eye", (0.62, 0.55), 0.12),
    ]


def pet_racer(p, c):
    """A turtle in racing goggles."""
    skin = [0.62, 0.82, 0.45, 1]
    return [
        p.part("Leg", "Circle", (-0.5, -0.45), (0.35, 0.3), skin, 0),
        p.part("Leg2", "Circle", (0.4, -0.45), (0.35, 0.3), skin, 0),
        p.part("Head", "Circle", (0.85, 0.0), (0.6, 0.55), skin, 1),
        p.part("Shell", "Polygon", (-0.05, 0.05), (1.5, 0.95), c, 2,
               points=[[0, 0], [1, 0], [0.95, 0.35], [0.82, 0.68], [0.62, 0.9], [0.5, 1], [0.38, 0.9], [0.18, 0.68],
                       [0.05, 0.35]]),
        p.part("Stripe", "Rectangle", (-0.05, 0.05), (0.18, 0.8), WHITE, 3, outline=None),
        p.part("Rim", "Rectangle", (-0.05, -0.38), (1.6, 0.16), shade(c, 0.6), 3),
        p.part("Goggles", "Circle", (0.95, 0.08), (0.3, 0.26), [0.55, 0.85, 1.0, 1], 4, outline=BLACK),
        p.part("Strap", "Rectangle", (0.68, 0.1), (0.3, 0.08), BLACK, 4, outline=None),
        p.part("Pupil", "Circle", (1.0, 0.08), (0.12, 0.12), BLACK, 5, outline=None),
    ]


def pet_guardian(p, c):
    """An owl with a shield."""
    silver = [0.85, 0.88, 0.94, 1]
    return [
        p.part("Tuft", "Polygon", (-0.35, 0.75), (0.35, 0.4), shade(c, 0.7), 0, points=tri([0, 0], [1, 0], [0.1, 1])),
        p.part("Tuft2", "Polygon", (0.35, 0.75), (0.35, 0.4), shade(c, 0.7), 0, points=tri([0, 0], [1, 0], [0.9, 1])),
        p.part("Body", "Circle", (0.0, 0.0), (1.3, 1.5), c, 1),
        p.part("Face", "Circle", (0.05, 0.25), (1.05, 0.7), shade(c, 1.55), 2, outline=None),
        *eye(p, "Eye", (-0.2, 0.28), 0.17, look=(0.15, 0)),
        *eye(p, "Eye2", (0.3, 0.28), 0.17, look=(0.15, 0)),
        p.part("Beak", "Polygon", (0.06, 0.05), (0.2, 0.22), [1.0, 0.72, 0.2, 1], 6,
               points=tri([0, 1], [1, 1], [0.5, 0]), width=3),
        p.part("Shield", "Polygon", (0.55, -0.35), (0.6, 0.7), silver, 7,
               points=[[0.5, 0], [0.95, 0.4], [1, 1], [0, 1], [0.05, 0.4]]),
        p.part("Emblem", "Rectangle", (0.55, -0.28), (0.14, 0.36), [0.85, 0.25, 0.3, 1], 8, outline=None),
        p.part("Emblem2", "Rectangle", (0.55, -0.22), (0.36, 0.12), [0.85, 0.25, 0.3, 1], 8, outline=None),
    ]


def pet_wyrm(p, c):
    """A small dragon."""
    dark = shade(c, 0.6)
    horn = [0.95, 0.9, 0.75, 1]
    return [
        p.part("Tail", "Polygon", (-0.95, -0.1), (0.8, 0.5), c, 0, points=[[1, 0.3], [1, 0.8], [0.2, 0.5], [0, 1], [0.05, 0.3]]),
        p.part("WingBack", "Polygon", (-0.2, 0.6), (0.9, 0.8), dark, 0,
               points=[[0.3, 0], [1, 0.2], [0.9, 1], [0.65, 0.65], [0.4, 0.8], [0.25, 0.5], [0, 0.55]]),
        p.part("Body", "Circle", (-0.1, -0.1), (1.35, 0.95), c, 1),
        p.part("Belly", "Circle", (0.05, -0.3), (0.8, 0.4), [0.95, 0.88, 0.6, 1], 2, outline=None),
        p.part("Head", "Circle", (0.7, 0.35), (0.8, 0.7), c, 3),
        p.part("Snout", "Circle", (1.02, 0.25), (0.45, 0.35), c, 4),
        p.part("Horn", "Polygon", (0.45, 0.8), (0.2, 0.35), horn, 2, points=tri([0, 0], [1, 0], [0.1, 1])),
        p.part("Horn2", "Polygon", (0.72, 0.82), (0.2, 0.35), horn, 2, points=tri([0, 0], [1, 0], [0.3, 1])),
        p.part("Nostril", "Circle", (1.15, 0.32), (0.08, 0.08), BLACK, 5, outline=None),
        *eye(p, "Eye", (0.78, 0.48), 0.12),
    ]


# Pets are drawn about a unit and a half long and shown a fifth larger, beside a character of two and a half.
PET_SCALE = 1.2
PETS = {"Buddy": pet_buddy, "CoinCat": pet_coincat, "Bubbles": pet_bubbles, "Phoenix": pet_phoenix,
        "Racer": pet_racer, "Guardian": pet_guardian, "Wyrm": pet_wyrm}


# --- ink pets -----------------------------------------------------------------------------

def face(p, x, y, r=0.13, gap=0.34):
    return [*eye(p, "Eye", (x, y), r, layer=7), *eye(p, "Eye2", (x + gap, y), r, layer=7)]


def ink_drop(p, c):
    return [
        p.part("Body", "Polygon", (0, 0.05), (1.1, 1.4), c, 1, points=TEARDROP),
        p.part("Shine", "Circle", (-0.22, 0.2), (0.18, 0.3), [1, 1, 1, 0.55], 2, rot=-20, outline=None),
        *face(p, -0.05, -0.05),
    ]


def ink_well(p, c):
    glass = shade(c, 1.35)
    return [
        p.part("Pot", "Polygon", (0, -0.15), (1.2, 1.0), glass, 1,
               points=[[0.08, 0], [0.92, 0], [1, 0.15], [1, 0.75], [0.8, 1], [0.2, 1], [0, 0.75], [0, 0.15]]),
        p.part("Ink", "Polygon", (0, -0.3), (1.05, 0.62), c, 2,
               points=[[0.06, 0], [0.94, 0], [1, 0.15], [1, 1], [0, 1], [0, 0.15]], outline=None),
        p.part("Neck", "Rectangle", (0, 0.48), (0.5, 0.3), glass, 1),
        p.part("Cork", "Rectangle", (0, 0.72), (0.42, 0.28), [0.62, 0.42, 0.25, 1], 3),
        p.part("Label", "Rectangle", (0, -0.15), (0.8, 0.42), [0.97, 0.95, 0.88, 1], 4, width=3),
        *face(p, -0.17, -0.15, r=0.11),
    ]


def ink_spring(p, c):
    leaf = [0.40, 0.78, 0.35, 1]
    return [
        p.part("Stem", "Rectangle", (0.05, 0.78), (0.08, 0.35), [0.30, 0.55, 0.25, 1], 0, outline=None),
        p.part("Leaf", "Polygon", (0.3, 1.0), (0.5, 0.4), leaf, 2, points=LEAF, width=3),
        p.part("Leaf2", "Polygon", (-0.18, 0.95), (0.45, 0.35), shade(leaf, 0.8), 2,
               points=[[1 - x, y] for x, y in LEAF], width=3),
        p.part("Body", "Circle", (0, -0.05), (1.2, 1.1), c, 1),
        p.part("Swirl", "Circle", (0.25, -0.3), (0.35, 0.3), shade(c, 1.4), 3, outline=None),
        *face(p, -0.17, 0.05),
    ]


def ink_fountain(p, c):
    jet = shade(c, 1.3)
    stone = [0.78, 0.76, 0.82, 1]
    return [
        p.part("Jet", "Polygon", (0, 0.7), (0.35, 0.9), jet, 0, points=FLAME),
        p.part("JetLeft", "Polygon", (-0.42, 0.45), (0.3, 0.6), jet, 0, points=FLAME, rot=30),
        p.part("JetRight", "Polygon", (0.42, 0.45), (0.3, 0.6), jet, 0, points=FLAME, rot=-30),
        p.part("Drop", "Polygon", (-0.7, 0.1), (0.16, 0.22), jet, 0, points=TEARDROP, outline=None),
        p.part("Drop2", "Polygon", (0.72, 0.15), (0.16, 0.22), jet, 0, points=TEARDROP, outline=None),
        p.part("Bowl", "Polygon", (0, -0.2), (1.4, 0.8), c, 1,
               points=[[0.2, 0], [0.8, 0], [1, 0.75], [1, 1], [0, 1], [0, 0.75]]),
        p.part("Rim", "Rectangle", (0, 0.2), (1.5, 0.16), stone, 2),
        p.part("Foot", "Rectangle", (0, -0.68), (0.6, 0.2), stone, 0),
        *face(p, -0.17, -0.15),
    ]


def ink_sea(p, c):
    """An ink octopus."""
    arm = shade(c, 0.85)
    arms = [p.part("Arm%d" % i, "Circle", (x, -0.55), (0.26, 0.7), arm, 0, rot=r)
            for i, (x, r) in enumerate([(-0.5, -25), (-0.18, -8), (0.18, 8), (0.5, 25)])]
    return arms + [
        p.part("Head", "Circle", (0, 0.15), (1.3, 1.2), c, 1),
        p.part("Spot", "Circle", (-0.3, 0.5), (0.25, 0.2), shade(c, 1.5), 2, outline=None),
        p.part("Spot2", "Circle", (0.35, 0.55), (0.15, 0.12), shade(c, 1.5), 2, outline=None),
        *face(p, -0.17, 0.05),
    ]


INK_PETS = {"Drop": ink_drop, "Well": ink_well, "Spring": ink_spring, "Fountain": ink_fountain, "Sea": ink_sea}
# The stroke's colour while the ink pet is active; the first is the run's own ink.
STROKE_COLORS = {"Drop": [0.8, 0.66, 1.0, 1], "Well": [0.45, 0.62, 1.0, 1], "Spring": [0.42, 0.92, 0.80, 1],
                 "Fountain": [0.96, 0.55, 0.90, 1], "Sea": [0.30, 0.80, 1.0, 1]}


def write_ink_material(name):
    ink = json.loads((RES / "Materials/Ink.json").read_text())
    ink["fields"]["colors"] = [{"name": "_Color", "value": STROKE_COLORS[name]}]
    path = f"Materials/Equippables/Ink/{name}"
    write(path + ".json", ink)
    return path


# --- mounts -------------------------------------------------------------------------------

def wheel(p, name, pos, r):
    return [p.part(name, "Circle", pos, (2 * r, 2 * r), [0.18, 0.18, 0.22, 1], 6),
            p.part(name + "Hub", "Circle", pos, (r * 0.8, r * 0.8), [0.82, 0.82, 0.86, 1], 7, width=3)]


def mount_board(p, c):
    return [
        p.part("Deck", "Polygon", (0, 0.35), (2.6, 0.3), c, 2,
               points=[[0, 1], [0.05, 0.3], [0.12, 0], [0.88, 0], [0.95, 0.3], [1, 1]]),
        p.part("Grip", "Rectangle", (0, 0.48), (1.9, 0.08), shade(c, 0.55), 3, outline=None),
        p.part("Truck", "Rectangle", (-0.8, 0.15), (0.4, 0.14), [0.7, 0.7, 0.75, 1], 1, width=3),
        p.part("Truck2", "Rectangle", (0.8, 0.15), (0.4, 0.14), [0.7, 0.7, 0.75, 1], 1, width=3),
        *wheel(p, "Wheel", (-0.8, 0.0), 0.2),
        *wheel(p, "Wheel2", (0.8, 0.0), 0.2),
    ]


def mount_scooter(p, c):
    return [
        p.part("Deck", "Rectangle", (-0.15, 0.32), (1.8, 0.28), c, 2),
        p.part("Stem", "Rectangle", (0.85, 0.95), (0.22, 1.5), shade(c, 0.85), 1, rot=-12),
        p.part("Bar", "Rectangle", (0.98, 1.7), (0.7, 0.14), [0.25, 0.25, 0.3, 1], 3),
        p.part("Grip", "Rectangle", (0.7, 1.7), (0.22, 0.18), BLACK, 4, outline=None),
        p.part("Bell", "Circle", (1.2, 1.82), (0.2, 0.2), [1.0, 0.82, 0.2, 1], 4, width=3),
        p.part("Guard", "Circle", (-0.85, 0.25), (0.65, 0.4), shade(c, 0.8), 1),
        *wheel(p, "Wheel", (-0.85, 0.05), 0.26),
        *wheel(p, "Wheel2", (0.95, 0.05), 0.26),
    ]


def mount_bike(p, c):
    tyre = [0.18, 0.18, 0.22, 1]
    ring = [0.18, 0.18, 0.22, 0]
    return [
        p.part("Wheel", "Circle", (-0.85, 0.45), (1.0, 1.0), ring, 1, outline=tyre, width=9),
        p.part("Wheel2", "Circle", (0.85, 0.45), (1.0, 1.0), ring, 1, outline=tyre, width=9),
        p.part("WheelHub", "Circle", (-0.85, 0.45), (0.2, 0.2), [0.8, 0.8, 0.85, 1], 2, width=3),
        p.part("Wheel2Hub", "Circle", (0.85, 0.45), (0.2, 0.2), [0.8, 0.8, 0.85, 1], 2, width=3),
        p.part("Frame", "Rectangle", (0.0, 0.72), (1.3, 0.2), c, 3, rot=-10),
        p.part("Down", "Rectangle", (-0.42, 0.6), (0.9, 0.2), c, 3, rot=55),
        p.part("Fork", "Rectangle", (0.74, 0.8), (0.8, 0.2), c, 3, rot=70),
        p.part("Seat", "Rectangle", (-0.55, 1.12), (0.45, 0.14), BLACK, 4),
        p.part("Bar", "Rectangle", (0.9, 1.22), (0.4, 0.12), BLACK, 4),
        p.part("Pedal", "Circle", (-0.1, 0.45), (0.24, 0.24), shade(c, 0.6), 4, width=3),
    ]


def mount_rocket(p, c):
    return [
        p.part("Flame", "Polygon", (-1.35, 0.6), (0.8, 0.5), [1.0, 0.85, 0.25, 1], 0,
               points=[[1, 1], [0.5, 0.85], [0, 0.5], [0.5, 0.15], [1, 0]], outline=[0.95, 0.4, 0.1, 1]),
        p.part("FinTop", "Polygon", (-0.75, 1.05), (0.6, 0.45), [0.85, 0.2, 0.2, 1], 1, points=tri([0, 0], [1, 0], [0, 1])),
        p.part("FinLow", "Polygon", (-0.75, 0.15), (0.6, 0.45), [0.85, 0.2, 0.2, 1], 1, points=tri([0, 1], [1, 1], [0, 0])),
        p.part("Body", "Rectangle", (-0.1, 0.6), (1.6, 0.8), c, 2),
        p.part("Nose", "Polygon", (1.05, 0.6), (0.7, 0.8), [0.85, 0.2, 0.2, 1], 2,
               points=[[0, 0], [0.5, 0.12], [1, 0.5], [0.5, 0.88], [0, 1]]),
        p.part("Window", "Circle", (0.3, 0.62), (0.42, 0.42), [0.6, 0.88, 1.0, 1], 3, outline=[0.7, 0.7, 0.75, 1]),
        p.part("Band", "Rectangle", (-0.5, 0.6), (0.14, 0.8), WHITE, 3, outline=None),
    ]


MOUNTS = {"Board": mount_board, "Scooter": mount_scooter, "Bike": mount_bike, "Rocket": mount_rocket}


# --- characters -----------------------------------------------------------------------------

def main_model(source):
    scene = json.loads(source)
    player = next(o for o in scene["objects"] if o["name"] == "Player")
    model = next(c for c in player["children"] if c["name"] == "Model")
    # make_equipment_run.py empties it into the character's holder: run scripts/make_content.
    assert model["children"], "Player/Model holds no authored look"
    return model


def renumbered(root):
    """A copy of the tree with ids from 2 up in tree order and every reference inside it mended."""
    tree = copy.deepcopy(root)
    table, n = {}, [1]

    def number(o):
        n[0] += 1
        table[o["id"]] = n[0]
        for c in o["components"]:
            n[0] += 1
            table[c["id"]] = n[0]
        for k in o["children"]:
            number(k)

    def mend(v):
        if isinstance(v, dict):
            if set(v) == {"ref"}:
                assert v["ref"] in table, "a reference leaves the model"
                return {"ref": table[v["ref"]]}
            return {k: (table[x] if k == "id" and x in table else mend(x)) for k, x in v.items()}
        if isinstance(v, list):
            return [mend(x) for x in v]
        return v

    number(tree)
    return mend(tree)


def sets_of(model):
    return [s for s in model["children"] if s["name"].endswith("Set")]


def child(o, name):
    return next((k for k in o["children"] if k["name"] == name), None)


def renderer_of(o):
    return next(c for c in o["components"] if c["type"] == "engine.SpriteRenderer")


# Age sets lighten to darken from baby to elder, so a record keeps its colour at every age.
AGE_SHADES = {"Baby": 1.1, "Child": 1.05, "Teen": 1.0, "Adult": 0.92, "Old": 0.84, "Elder": 0.76}


def mark(p, name, look, age, head, body, c):
    """The record's sign on one age set: shapes a glance tells apart from the others'."""
    hx, hy = head["transform"]["position"][:2]
    hs = head["transform"]["scale"][0]
    bw, bh = body["transform"]["scale"][:2]
    top = hy + hs * 0.5
    gold = [1.0, 0.82, 0.2, 1]
    if look == "scarf":  # a scarf whose end flies back
        return [p.part(f"Scarf{age}", "Rectangle", (0.05, bh * 1.02), (bw * 0.95, 0.24), [1.0, 0.85, 0.25, 1], 1,
                       order=ORDER_PLAYER, width=3),
                p.part(f"ScarfEnd{age}", "Polygon", (-bw * 0.55, bh * 0.95), (0.55, 0.3), [1.0, 0.85, 0.25, 1], 1,
                       points=[[1, 1], [0, 0.6], [0.1, 0], [1, 0.3]], order=ORDER_PLAYER, width=3)]
    if look == "belly":  # round and heavy: a wide belly patch
        return [p.part(f"Belly{age}", "Circle", (0.12, bh * 0.45), (bw * 0.75, bh * 0.55), shade(c, 1.5), 1,
                       order=ORDER_PLAYER, outline=None)]
    if look == "headband":  # a sweatband with ties trailing back
        return [p.part(f"Band{age}", "Rectangle", (hx, hy + hs * 0.3), (hs * 1.02, 0.16), WHITE, 3,
                       order=ORDER_PLAYER, width=3),
                p.part(f"Tie{age}", "Polygon", (hx - hs * 0.62, hy + hs * 0.22), (0.4, 0.3), WHITE, 3,
                       points=[[1, 0.7], [0, 1], [0.3, 0.5], [0, 0], [1, 0.4]], order=ORDER_PLAYER, width=3)]
    if look == "cape":  # a cape behind and a star on the chest
        star = [[0.5, 1], [0.62, 0.62], [1, 0.62], [0.7, 0.38], [0.81, 0], [0.5, 0.24], [0.19, 0], [0.3, 0.38],
                [0, 0.62], [0.38, 0.62]]
        return [p.part(f"Cape{age}", "Polygon", (-bw * 0.35, bh * 0.55), (bw * 0.9, bh * 1.1), [0.85, 0.15, 0.25, 1],
                       -1, points=[[0.6, 1], [1, 0.9], [0.8, 0], [0, 0.05]], order=ORDER_PLAYER),
                p.part(f"Star{age}", "Polygon", (0.15, bh * 0.55), (0.45, 0.45), gold, 1, points=star,
                       order=ORDER_PLAYER, width=3)]
    if look == "halo":  # a glowing ring above the head
        return [p.part(f"Halo{age}", "Circle", (hx, top + 0.22), (hs * 0.85, 0.26), [1, 1, 0.8, 0], 5,
                       order=ORDER_PLAYER, outline=[1.0, 0.9, 0.35, 1], width=6)]
    if look == "crown":
        return [p.part(f"Crown{age}", "Polygon", (hx, top + 0.15), (hs * 0.8, 0.5), gold, 5,
                       points=[[0, 0], [1, 0], [1, 1], [0.75, 0.55], [0.5, 1], [0.25, 0.55], [0, 1]],
                       order=ORDER_PLAYER, outline=[0.6, 0.4, 0.05, 1], width=4)]
    return []


# Record file -> its mark; the first character keeps the run's own look.
CHARACTER_MARKS = {"Scout": "scarf", "Tumble": "belly", "Sprinter": "headband", "Marvel": "cape",
                   "Ghost": "halo", "Legend": "crown"}


def character(name, color, model):
    m = renumbered(model)
    # A shown copy never takes over the run's animation (the character's applier hands it over).
    controller = next(c for c in m["components"] if c["type"] == "Quillrun.PlayerAnimationController")
    controller["fields"]["isInGameCharacter"] = False
    root = {"id": 1, "name": name, "transform": {"position": [0, 0, 0]}, "components": [], "children": [m]}
    look = CHARACTER_MARKS.get(name)
    if not look:
        return root
    p = Parts(f"Characters/{name}")
    p.n = 10000  # above the copied ids
    for s in sets_of(m):
        age = s["name"][:-3]
        body, head = child(s, "Body"), child(s, "Head")
        body_color = shade(color, AGE_SHADES.get(age, 1.0))
        if name == "Ghost":
            body_color = body_color[:3] + [0.82]
        r = renderer_of(body)
        r["fields"]["sprite"] = {"asset": p.sprite(f"Body{age}", "Circle", (1, 1.25), body_color, width=3)}
        if name == "Tumble":
            body["transform"]["scale"] = [round(body["transform"]["scale"][0] * 1.3, 3), body["transform"]["scale"][1], 1]
        s["children"] += mark(p, name, look, age, head, body, body_color)
    return root


# --- templates -----------------------------------------------------------------------------

def bob_clip():
    path = "Animations/Equippables/PetIdle"
    write(path + ".anim", {"name": "PetIdle", "length": 1.2, "wrapMode": "Loop", "curves": [
        {"path": "", "property": "position.y", "keys": [[0, 0], [0.6, 0.12], [1.2, 0]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [0.3, 1.04], [0.6, 1], [0.9, 0.97], [1.2, 1]]}]})
    return {"asset": path}


def shaped(folder, name, draw, color, extra=(), idle=None, grounded=False, scale=1):
    """A model drawn from shapes; a grounded one stands on its origin (a mount on the ground)."""
    p = Parts(f"{folder}/{name}")
    figure_comps = []
    if idle:
        figure_comps.append({"type": "Animation", "fields": {"clip": idle, "animations": [idle],
                                                             "playAutomatically": True}})
    parts = draw(p, color)
    figure = p.group("Figure", parts, figure_comps, pos=(0, round(-p.bottom * scale, 3) if grounded else 0), scale=scale)
    root = p.group(name, [figure], extra)
    root["id"] = 1
    return root


def write_template(folder, name, root):
    write(f"Prefabs/Equippables/{folder}/{name}.json", {"root": root})


def write_models(source):
    idle = bob_clip()
    model = main_model(source)
    for name, color in record_colors("Characters").items():
        write_template("Characters", name, character(name, color, model))
    for name, color in record_colors("Pets").items():
        write_template("Pets", name, shaped("Pets", name, PETS[name], color, idle=idle, scale=PET_SCALE))
    for name, color in record_colors("InkPets").items():
        replacer = {"type": "Quillrun.InkReplacer", "fields": {"inkMaterial": {"asset": write_ink_material(name)}}}
        write_template("InkPets", name, shaped("InkPets", name, INK_PETS[name], color, [replacer], idle=idle))
    for name, color in record_colors("Mounts").items():
        # Shown only: a vehicle of no kind never mounts.
        vehicle = {"type": "Vehicle", "fields": {"vehicleType": 0}}
        write_template("Mounts", name, shaped("Mounts", name, MOUNTS[name], color, [vehicle], grounded=True))


# --- the menu's displays ------------------------------------------------------------------

def Ids(start, stop):
    """Ids of this script numbered from `start` on, below `stop`."""
    return IdBlock(start - 1, stop, IDS)


def menu_display(nid, name, applier, pos, scale):
    """An applier that only shows the active record's model (no abilities), in the menu only."""
    holder = {"id": nid(), "name": "Model", "transform": {"position": [0, 0, 0], "scale": [scale, scale, 1]},
              "components": [], "children": []}
    return {"id": nid(), "name": name, "transform": {"position": list(pos)}, "components": [
        {"id": nid(), "type": applier, "fields": {"_prefabParent": {"ref": holder["id"]}, "_prefabOnly": True}},
        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_GAME, "_active": False}},
        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_MENU, "_active": True}},
    ], "children": [holder]}


def menu_objects():
    return [menu_display(Ids(68000, 68010), "MountMenuDisplay", "MountDataApplier", (6.4, 0, 0), 2.2),
            menu_display(Ids(68010, 68020), "InkPetMenuDisplay", "InkPetDataApplier", (11, 3.2, 0), 2.2)]


def write_scene(source):
    for root in menu_objects():
        source = put_root(source, root)
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


def main():
    source = SCENE.read_text()
    write_models(source)
    write_scene(source)


if __name__ == "__main__":
    main()
