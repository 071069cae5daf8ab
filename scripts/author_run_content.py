#!/usr/bin/env python3
"""Writes the run's authored content: shape sprites, physics materials, floor
templates, the tuning asset and the run objects of the "Main" scene.

Floors are described below as ground blocks, walls, spikes and pickups in the
floor's own x range 0..1000 (ground tops at y = 0 unless a step says otherwise);
run it again after changing a description:  python3 scripts/author_run_content.py
"""
import json
import math
import os
import random

from png_file import write_png_file
from scene_text import spans

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RES = os.path.join(ROOT, "Resources")

GROUND_LAYER = 0
PLAYER_LAYER = 8
STROKE_LAYER = 9
DEATH_ZONE_LAYER = 10
HAZARD_LAYER = 12
PICKUP_LAYER = 13
GROUND_BOTTOM = -40.0

# Sorting orders, back to front.
ORDER_SKY, ORDER_FAR, ORDER_NEAR = -300, -200, -100
# The ground draws its earth, depth shade and topsoil at 0 to 2 and its grass at 3; walls,
# spikes and the safe platform stand in front of it.
ORDER_GROUND, ORDER_GRASS, ORDER_PICKUP, ORDER_STROKE, ORDER_PLAYER, ORDER_CHASER = 0, 3, 7, 8, 10, 20


def write(path, data):
    full = os.path.join(RES if not path.startswith("Scenes/") else ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def sprite(name, shape, w, h, color, ppu=64, points=None, outline=None, outline_width=0, pivot=None):
    fields = {"shape": shape, "width": w, "height": h, "color": color, "pixelsPerUnit": ppu}
    if points:
        fields["points"] = points
    if outline:
        fields["outlineColor"] = outline
        fields["outlineWidth"] = outline_width
    if pivot:
        fields["pivot"] = pivot
    write("Sprites/Run/%s.json" % name, {"type": "engine.Sprite", "fields": fields})
    return "Sprites/Run/" + name


class Ids:
    def __init__(self, start=1):
        self.n = start

    def __call__(self):
        self.n += 1
        return self.n


def obj(ids, name, pos=(0, 0, 0), scale=None, rot=None, comps=(), children=(), tag=None, layer=None, active=True):
    o = {"id": ids(), "name": name, "transform": {"position": list(pos)}}
    if scale:
        o["transform"]["scale"] = list(scale)
    if rot is not None:
        o["transform"]["rotation"] = [0, 0, rot]
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["components"] = []
    for c in comps:
        c = dict(c)
        if "id" not in c:
            c["id"] = ids()
        o["components"].append(c)
    o["children"] = list(children)
    return o


def renderer(sprite_path, order, color=None):
    f = {"sprite": {"asset": sprite_path}, "sortingOrder": order}
    if color:
        f["color"] = color
    return {"type": "engine.SpriteRenderer", "fields": f}


def box(size=(1, 1), offset=None, trigger=False, material=None):
    f = {"size": list(size)}
    if offset:
        f["offset"] = list(offset)
    if trigger:
        f["isTrigger"] = True
    if material:
        f["sharedMaterial"] = {"asset": material}
    return {"type": "Engine.BoxCollider2D", "fields": f}


def circle(radius, trigger=False, material=None):
    f = {"radius": radius}
    if trigger:
        f["isTrigger"] = True
    if material:
        f["sharedMaterial"] = {"asset": material}
    return {"type": "Engine.CircleCollider2D", "fields": f}


def polygon(points, material=None):
    f = {"paths": [{"points": points}]}
    if material:
        f["sharedMaterial"] = {"asset": material}
    return {"type": "Engine.PolygonCollider2D", "fields": f}


# --- sprites -------------------------------------------------------------------------
WHITE = [1, 1, 1, 1]
S = {}
S["grass"] = sprite("Grass", "Rectangle", 64, 64, [0.36, 0.74, 0.30, 1])
S["wall"] = sprite("Wall", "Rectangle", 64, 64, [0.55, 0.55, 0.60, 1], outline=[0.30, 0.30, 0.36, 1], outline_width=3)
S["spike"] = sprite("Spike", "Polygon", 64, 64, [0.90, 0.16, 0.18, 1],
                    points=[[0, 0], [10, 40], [16, 0], [26, 52], [38, 0], [48, 40], [64, 0]],
                    outline=[0.45, 0.05, 0.05, 1], outline_width=2)
S["coin"] = sprite("Coin", "Circle", 48, 48, [1.0, 0.82, 0.12, 1], outline=[0.75, 0.5, 0.0, 1], outline_width=4)
S["gem"] = sprite("Gem", "Polygon", 48, 64, [0.25, 0.85, 0.95, 1], points=[[24, 0], [48, 40], [36, 64], [12, 64], [0, 40]],
                  outline=[0.05, 0.45, 0.65, 1], outline_width=3)
S["shadow"] = sprite("Shadow", "Circle", 64, 20, [0, 0, 0, 0.28])
S["chaser"] = sprite("Chaser", "Rectangle", 64, 64, [0.20, 0.08, 0.28, 0.92])
S["chaserEdge"] = sprite("ChaserEdge", "Polygon", 64, 256, [0.28, 0.10, 0.38, 0.92],
                         points=[[0, 0], [40, 16], [20, 48], [56, 80], [24, 112], [64, 144], [22, 176], [52, 208],
                                 [18, 240], [0, 256]])
S["eye"] = sprite("ChaserEye", "Circle", 48, 48, [1.0, 0.85, 0.2, 1], outline=[0.6, 0.0, 0.1, 1], outline_width=8)
def half(points):
    return [[x / 2.0, y / 2.0] for x, y in points]


S["mountains"] = sprite("Mountains", "Polygon", 768, 128, [0.55, 0.62, 0.80, 1], ppu=4,
                        points=half([[0, 0], [0, 60], [128, 200], [256, 90], [384, 230], [512, 60], [640, 170],
                                     [768, 60], [896, 200], [1024, 90], [1152, 230], [1280, 60], [1408, 170],
                                     [1536, 60], [1536, 0]]))
S["hills"] = sprite("Hills", "Polygon", 768, 80, [0.46, 0.70, 0.52, 1], ppu=4,
                    points=half([[0, 0], [0, 70], [96, 120], [192, 80], [288, 140], [384, 70], [480, 110], [576, 70],
                                 [672, 120], [768, 80], [864, 140], [960, 70], [1056, 110], [1152, 70], [1248, 120],
                                 [1344, 80], [1440, 140], [1536, 70], [1536, 0]]))
S["cloud"] = sprite("Cloud", "Circle", 256, 96, [1, 1, 1, 0.9])
S["platform"] = sprite("SafePlatform", "Rectangle", 64, 64, [0.98, 0.95, 0.55, 0.85], outline=[0.85, 0.7, 0.1, 1],
                       outline_width=3)
S["pit"] = sprite("Pit", "Rectangle", 64, 64, [0.16, 0.12, 0.16, 1])
S["stroke"] = sprite("StrokeInk", "Rectangle", 8, 8, [0.12, 0.16, 0.45, 1])

# Character parts: six age sets with their own shapes and colours.
S["skin"] = sprite("Skin", "Circle", 64, 64, [1.0, 0.84, 0.70, 1], outline=[0.35, 0.2, 0.1, 1], outline_width=3)
S["eyeDot"] = sprite("EyeDot", "Circle", 16, 16, [0.08, 0.08, 0.12, 1])
# A shut eye, shown on death.
S["deadEye"] = sprite("DeadEye", "Rectangle", 22, 6, [0.08, 0.08, 0.12, 1])
dead_eye_ids = iter(range(20200, 20300))
AGE_LOOKS = [  # body colour, body w/h (units), head size, hair colour, extra
    ("Baby", [1.0, 0.62, 0.78, 1], 1.3, 1.0, 1.25, None, "bonnet"),
    ("Child", [1.0, 0.58, 0.16, 1], 1.2, 1.3, 1.05, [0.55, 0.32, 0.12, 1], "tuft"),
    ("Teen", [0.25, 0.78, 0.35, 1], 1.1, 1.6, 0.95, [0.15, 0.12, 0.1, 1], "cap"),
    ("Adult", [0.20, 0.42, 0.90, 1], 1.2, 1.8, 0.95, [0.25, 0.15, 0.08, 1], "tie"),
    ("Old", [0.55, 0.40, 0.28, 1], 1.25, 1.6, 0.95, [0.75, 0.75, 0.75, 1], "glasses"),
    ("Elder", [0.62, 0.35, 0.72, 1], 1.2, 1.45, 0.95, [0.96, 0.96, 0.96, 1], "beard"),
]
for name, body, bw, bh, head, hair, extra in AGE_LOOKS:
    S["body" + name] = sprite("Body" + name, "Circle", 64, 80, body, outline=[0.1, 0.1, 0.15, 1], outline_width=3)
    if hair:
        S["hair" + name] = sprite("Hair" + name, "Circle", 64, 32, hair)
S["bonnet"] = sprite("Bonnet", "Circle", 64, 40, [0.75, 0.9, 1.0, 1], outline=[0.3, 0.5, 0.8, 1], outline_width=3)
S["cap"] = sprite("Cap", "Polygon", 64, 32, [0.9, 0.15, 0.15, 1], points=[[0, 0], [64, 0], [64, 10], [44, 32], [8, 28], [0, 10]])
S["tie"] = sprite("Tie", "Polygon", 16, 40, [0.9, 0.1, 0.2, 1], points=[[8, 40], [16, 28], [10, 0], [6, 0], [0, 28]])
S["glasses"] = sprite("Glasses", "Rectangle", 64, 12, [0.1, 0.1, 0.1, 0.9])
S["beard"] = sprite("Beard", "Polygon", 64, 48, [0.97, 0.97, 0.97, 1], points=[[0, 48], [64, 48], [48, 10], [32, 0], [16, 10]])
S["cane"] = sprite("Cane", "Rectangle", 8, 64, [0.45, 0.28, 0.12, 1])



# --- earth textures ---------------------------------------------------------------
def write_png(path, width, height, pixel):
    """Writes an RGBA PNG whose pixel(x, y) gives (r, g, b, a) floats, y = 0 at the top row."""
    write_png_file(os.path.join(RES, path + ".png"), width, height, pixel)
    return path


def wrapped_noise(rng, size, cells):
    """Smooth value noise over a size x size square that repeats seamlessly."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    def at(x, y):
        fx, fy = x * cells / size, y * cells / size
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return top * (1 - ty) + bottom * ty
    return at


def earth_tile():
    """Packed soil with pebbles and grit, seamless so it tiles: 100 x 100 pixels, one unit."""
    size = 100
    rng = random.Random(1402)
    coarse, fine = wrapped_noise(rng, size, 5), wrapped_noise(rng, size, 20)
    base = (0.45, 0.31, 0.21)
    pebbles = [(rng.uniform(0, size), rng.uniform(0, size), rng.uniform(3, 7.5), rng.uniform(2, 4.5),
                rng.choice([(0.62, 0.52, 0.42), (0.55, 0.47, 0.40), (0.36, 0.25, 0.18)])) for _ in range(11)]
    grit = {(rng.randrange(size), rng.randrange(size)): rng.choice([0.75, 1.22]) for _ in range(140)}

    def pixel(x, y):
        shade = 0.86 + 0.2 * coarse(x, y) + 0.08 * fine(x, y)
        r, g, b = (c * shade for c in base)
        for px, py, rx, ry, col in pebbles:
            dx = (x - px + size / 2) % size - size / 2
            dy = (y - py + size / 2) % size - size / 2
            d = (dx / rx) ** 2 + (dy / ry) ** 2
            if d <= 1.0:
                # Lit from the top left, a dark rim at the bottom right.
                light = 1.12 - 0.25 * (dx / rx + dy / ry) * 0.5 - (0.3 if d > 0.7 and dx + dy > 0 else 0)
                r, g, b = (c * light for c in col)
        k = grit.get((x, y), 1.0)
        return (r * k, g * k, b * k, 1)
    return write_png("Sprites/Run/EarthTile", size, size, pixel)


def depth_shade():
    """Darkens the earth with depth: clear at the top, toward the pit's colour below."""
    height = 64
    def pixel(x, y):
        depth = y / (height - 1.0)
        return (0.13, 0.09, 0.11, 0.78 * (1 - math.exp(-depth * 3.2)))
    return write_png("Sprites/Run/EarthDepth", 4, height, pixel)


S["earth"] = earth_tile()
S["earthDepth"] = depth_shade()
# The dark topsoil under the grass, its lower edge wavy; and the grass's blade fringe.
S["topsoil"] = sprite("Topsoil", "Polygon", 128, 40, [0.30, 0.19, 0.12, 1],
                      points=[[0, 40], [128, 40], [128, 14], [112, 8], [96, 16], [80, 6], [64, 12], [48, 4], [32, 14],
                              [16, 6], [0, 14]])
S["grassFringe"] = sprite("GrassFringe", "Polygon", 128, 24, [0.30, 0.64, 0.24, 1],
                          points=[[0, 0], [128, 0], [128, 8], [120, 20], [112, 8], [100, 24], [90, 8], [80, 18],
                                  [70, 8], [58, 22], [46, 8], [36, 16], [26, 8], [14, 22], [6, 8], [0, 12]])

# --- physics materials ------------------------------------------------------------
write("Physics/Ground.json", {"type": "Engine.PhysicsMaterial2D", "fields": {"friction": 0.0, "bounciness": 0.0}})
write("Physics/Character.json", {"type": "Engine.PhysicsMaterial2D", "fields": {"friction": 0.0, "bounciness": 0.0}})


# --- ink drips ------------------------------------------------------------------------
INK = [0.12, 0.16, 0.45, 1]
ORDER_DRIPS = ORDER_STROKE + 1
WET_INK = [0.25, 0.36, 0.92, 1]  # drops catch the light, so they read on dark earth


# The stroke's ink: the ribbon takes its colour from this material (an ink pet swaps it).
# A light violet body with a dark border (the texture across the ribbon's width darkens its
# edges to INK_BORDER of the colour), so a stroke reads against every background: the body
# against the earth and the pits, the border against the sky and the grass (3:1 or more each).
STROKE_INK = [0.80, 0.66, 1.0, 1]
INK_BORDER = 0.2


def ink_edge():
    """Across the ribbon (rows, top to bottom): a dark border on both edges, the ink between."""
    height = 32

    def pixel(x, y):
        v = (y + 0.5) / height
        edge = min(v, 1 - v)  # 0 at the ribbon's edges, 0.5 in its middle
        k = INK_BORDER + (1 - INK_BORDER) * min(1.0, max(0.0, (edge - 0.19) / 0.06))
        return (k, k, k, 1)
    return write_png("Sprites/Run/InkEdge", 4, height, pixel)


write("Materials/Ink.json", {"type": "engine.Material", "fields": {
    "shaderName": "Sprites/Ink", "colors": [{"name": "_Color", "value": STROKE_INK}],
    "textures": [{"name": "_MainTex", "image": {"asset": ink_edge()}}]}})


def ink_drips(ids):
    """The drops a floor's ground lets fall where the character rides it (world space)."""
    return obj(ids, "InkDrips", comps=[{"type": "engine.ParticleSystem", "fields": {
        "sortingOrder": ORDER_DRIPS, "playOnAwake": False, "looping": False, "emissionRate": 0,
        "maxParticles": 60, "startLifetime": 0.5, "startSpeed": 0, "startSize": 0.5, "endSize": 0.2,
        "startColor": WET_INK, "endColor": WET_INK[:3] + [0], "gravity": [0, -30, 0], "seed": 17}}])


def dripping(drips):
    return {"type": "Quillrun.DrippingInk", "fields": {"glideParticles": {"ref": drips["components"][0]["id"]}}}


# --- floors -----------------------------------------------------------------------
EARTH_TILE = 6.0  # world units of one earth tile
TOPSOIL_DEPTH = 1.6
TOPSOIL_TILE = 4.0
FRINGE_TILE = 2.0


# Seams. The physics keeps a skin inside every solid, so boxes that only touch leave a crack
# that rays fall through; and where a flat top starts at the same height as the one before,
# its corner catches the character riding in and kicks it up. So at a step the lower side
# reaches SEAM_OVERLAP under the higher, and ground that goes on level reaches SEAM_REACH back
# under the ground before as a long wedge, SEAM_DROP low at its start: the character rides
# onto a slope too slight to feel (well under the ray's 1/1000), never onto a corner.
SEAM_OVERLAP = 0.5
SEAM_REACH = 60.0
SEAM_DROP = 0.3


def ground_block(ids, x0, x1, top, dark=False, drips=None, solid=None, wedge=False):
    """A ground piece from x0 to x1, its top at `top`, down to GROUND_BOTTOM: tiled earth that
    darkens with depth, topsoil and grass on top. Children are placed in the block's own units.
    `solid` (from, to) makes its collider reach further than its drawing, under its neighbours;
    `wedge` makes it reach back SEAM_REACH as a wedge under level ground before it."""
    w = x1 - x0
    h = top - GROUND_BOTTOM
    cx = (x0 + x1) / 2.0
    s0, s1 = solid if solid else (x0, x1)

    def local(x, y):
        return [(x - cx) / w, (y - GROUND_BOTTOM) / h - 0.5]

    if wedge:
        start = x0 - SEAM_REACH
        collider = polygon([local(start, top - SEAM_DROP), local(x0, top), local(s1, top), local(s1, GROUND_BOTTOM),
                            local(start, GROUND_BOTTOM)], material="Physics/Ground")
    elif (s0, s1) == (x0, x1):
        collider = box(material="Physics/Ground")
    else:
        collider = box(size=((s1 - s0) / w, 1), offset=((s0 + s1) / 2.0 / w - cx / w, 0), material="Physics/Ground")

    def band(name, spr, size, y_top, depth, order, tile_x=None):
        """A full-width strip from y_top down `depth` units; `size` is the sprite's own size in units."""
        f = {"sprite": {"asset": spr}, "sortingOrder": order}
        if tile_x:
            f["tileSize"] = [tile_x * size[0] / w, size[1]]
        return obj(ids, name, (0, (y_top - depth / 2.0 - GROUND_BOTTOM) / h - 0.5, 0),
                   scale=(1.0 / size[0], depth / h / size[1], 1), comps=[{"type": "engine.SpriteRenderer", "fields": f}])

    children = [
        band("Depth", S["earthDepth"], (0.04, 0.64), top - TOPSOIL_DEPTH, h - TOPSOIL_DEPTH, ORDER_GROUND + 1),
        band("Topsoil", S["topsoil"], (2, 0.625), top - 0.5, TOPSOIL_DEPTH, ORDER_GROUND + 2, tile_x=TOPSOIL_TILE),
        band("Grass", S["grass"], (1, 1), top, 0.7, ORDER_GRASS),
        band("Fringe", S["grassFringe"], (2, 0.375), top + 0.35, 0.6, ORDER_GRASS, tile_x=FRINGE_TILE),
    ]
    earth = {"sprite": {"asset": S["earth"]}, "sortingOrder": ORDER_GROUND, "tileSize": [EARTH_TILE / w, EARTH_TILE / h]}
    if dark:
        earth["color"] = [0.86, 0.84, 0.86, 1]
    return obj(ids, "Ground", (cx, GROUND_BOTTOM + h / 2.0, 0), scale=(w, h, 1), layer=GROUND_LAYER,
               comps=[{"type": "engine.SpriteRenderer", "fields": earth}, collider]
               + ([dripping(drips)] if drips else []),
               children=children)


def wall(ids, x, width, top, base=0.0):
    h = top - base
    return obj(ids, "Wall", (x + width / 2.0, base + h / 2.0, 0), scale=(width, h, 1), layer=GROUND_LAYER,
               comps=[renderer(S["wall"], ORDER_GRASS + 1), box(material="Physics/Ground")])


def spikes(ids, x, count, base=0.0):
    out = []
    for i in range(count):
        out.append(obj(ids, "Spikes", (x + i * 2.0 + 1.0, base + 0.8, 0), scale=(2, 1.6, 1), tag="Death",
                       layer=HAZARD_LAYER,
                       comps=[renderer(S["spike"], ORDER_GRASS + 2),
                              polygon([[-0.5, -0.5], [0.5, -0.5], [0.1, 0.3], [-0.1, 0.3]])]))
    return out


def coins(ids, x0, x1, y, step=4.0):
    out = []
    x = x0
    while x <= x1:
        out.append(obj(ids, "Coin", (x, y, 0), scale=(1.2, 1.2, 1), layer=PICKUP_LAYER,
                       comps=[renderer(S["coin"], ORDER_PICKUP)]))
        x += step
    return out


def gem(ids, x, y):
    return obj(ids, "Gem", (x, y, 0), scale=(1.4, 1.4, 1), layer=PICKUP_LAYER,
               comps=[renderer(S["gem"], ORDER_PICKUP)])


def revealed_coins(ids, x0, x1, y, step=4.0):
    """A coin row whose coins appear one by one as the character comes near."""
    row = coins(ids, x0, x1, y, step)
    for c in row:
        c["transform"]["position"][0] -= x0
    return obj(ids, "CoinRow", (x0, 0, 0), layer=PICKUP_LAYER,
               comps=[{"type": "TouchChildrenOneByOneByDistance", "fields": {"_showDistance": 60, "_interval": 0.15}}],
               children=row)


def floor(name, blocks, walls=(), spike_rows=(), coin_rows=(), gems=(), reveal_coins=False):
    ids = Ids(0)
    drips = ink_drips(ids)
    children = [drips]
    # Seams (see SEAM_OVERLAP): a floor starts level with the ground before it (every floor
    # ends, and the starting ground ends, at height 0).
    spans = [[b[0], b[1]] for b in blocks]
    tops = [b[2] if len(b) > 2 else 0.0 for b in blocks]
    wedges = [False] * len(blocks)
    wedges[0] = blocks[0][0] == 0 and tops[0] == 0.0
    for i in range(1, len(blocks)):
        if blocks[i][0] != blocks[i - 1][1]:
            continue
        if tops[i] == tops[i - 1]:
            wedges[i] = True
        elif tops[i] < tops[i - 1]:
            spans[i][0] -= SEAM_OVERLAP
        else:
            spans[i - 1][1] += SEAM_OVERLAP
    for i, b in enumerate(blocks):
        children.append(ground_block(ids, b[0], b[1], tops[i], dark=i % 2 == 1, drips=drips, solid=spans[i],
                                     wedge=wedges[i]))
    for w in walls:
        children.append(wall(ids, *w))
    for s in spike_rows:
        children.extend(spikes(ids, *s))
    for c in coin_rows:
        if reveal_coins:
            children.append(revealed_coins(ids, *c))
        else:
            children.extend(coins(ids, *c))
    for g in gems:
        children.append(gem(ids, *g))
    root = obj(ids, name, comps=[], children=children)
    write("Prefabs/Floors/%s.json" % name, {"root": root})
    return "Prefabs/Floors/" + name


FLOORS = {}
# Intro: one or two short gaps on flat ground.
FLOORS["intro"] = [
    floor("Intro1", [(0, 300), (314, 700), (716, 1000)], coin_rows=[(40, 120, 3), (330, 400, 3), (760, 860, 3)]),
    floor("Intro2", [(0, 420), (436, 1000)], coin_rows=[(100, 200, 3), (500, 640, 3)], gems=[(428, 6)]),
]
# Buffer: calm and flat.
FLOORS["buffer"] = floor("Buffer", [(0, 1000)], coin_rows=[(100, 300, 3), (600, 800, 3)])
FLOORS["easy"] = [
    floor("Easy1", [(0, 240), (256, 520), (538, 780), (796, 1000)], coin_rows=[(260, 330, 3), (560, 640, 3)],
          reveal_coins=True),
    floor("Easy2", [(0, 300), (318, 600, -4), (616, 1000)], coin_rows=[(320, 420, -1), (640, 720, 3)],
          gems=[(608, 8)]),
    floor("Easy3", [(0, 450), (470, 1000)], walls=[(250, 3, 3.5)], coin_rows=[(150, 230, 3), (500, 600, 3)],
          reveal_coins=True),
]
FLOORS["medium"] = [
    floor("Medium1", [(0, 260), (260, 520, 4), (542, 800), (800, 1000)], coin_rows=[(280, 380, 7)],
          gems=[(531, 9)]),
    floor("Medium2", [(0, 330), (352, 700), (722, 1000)], walls=[(500, 3, 6)], spike_rows=[(820, 3)],
          coin_rows=[(380, 460, 3)]),
    floor("Medium3", [(0, 200), (224, 480), (480, 640, -5), (664, 1000)], spike_rows=[(360, 4)],
          coin_rows=[(500, 600, -2)], gems=[(652, 7)]),
]
FLOORS["hard"] = [
    floor("Hard1", [(0, 220), (250, 480, 5), (480, 700), (730, 1000)], walls=[(850, 4, 9)],
          spike_rows=[(600, 5)], coin_rows=[(260, 340, 8)]),
    floor("Hard2", [(0, 300), (336, 620), (652, 1000)], walls=[(450, 4, 10)], spike_rows=[(760, 6)],
          coin_rows=[(680, 740, 3)], gems=[(318, 10), (636, 10)]),
]

# The first-run tutorial's levels, one short course each from the spawn point (x 150): a gap to
# bridge, a wall to climb by drawing, spikes to draw over (their threat and the wall's send-back
# face are added by make_floor_things.py).
FLOORS["tutorial"] = [
    floor("Tutorial1", [(0, 40), (56, 1000)], coin_rows=[(8, 36, 3), (64, 120, 3)]),
    floor("Tutorial2", [(0, 1000)], walls=[(60, 3, 6)], coin_rows=[(10, 50, 3), (72, 120, 3)]),
    floor("Tutorial3", [(0, 1000)], spike_rows=[(40, 4)], coin_rows=[(10, 34, 3), (56, 90, 3), (122, 160, 3)]),
]

# --- tuning asset -----------------------------------------------------------------
write("BalanceSettings.json", {"type": "Quillrun.BalanceSettings", "fields": {
    # Revives: two per run, the first for coins (or a video), the last for gems.
    "MAX_REVIVE_COUNT": 2,
    "COIN_REVIVE_COST": 1500,
    "GEM_REVIVE_COST": 5,
    # One-run trials are offered from the fifth run of a session, every third run.
    "TRIAL_EQUIPMENT_GAMES_THRESHOLD": 5,
    "TRIAL_EQUIPMENT_GAMES_OCCURANCE": 3,
    "LEVEL_UNLOCK_ENDLESS": 20,
    "ONE_OFF_LEVEL_MODE_REWARDS": [
        {"name": "First steps", "level": 1, "reward": [{"id": 0, "itemType": 1, "amount": 200}]},
        {"name": "Gem start", "level": 3, "reward": [{"id": 0, "itemType": 2, "amount": 5}]},
    ],
    "RECURRING_LEVEL_MODE_REWARDS": [
        {"name": "Every fifth", "level": 5, "reward": [{"id": 0, "itemType": 1, "amount": 500}]},
        {"name": "Every tenth", "level": 10, "reward": [{"id": 0, "itemType": 2, "amount": 10}]},
    ],
}})

# --- the Main scene ---------------------------------------------------------------
ids = Ids(1000)


def ref(o):
    return {"ref": o["id"]}


def age_set(name, body, bw, bh, head, hair, extra):
    parts = [obj(ids, "Body", (0, bh / 2.0, 0), scale=(bw, bh, 1), comps=[renderer(S["body" + name], ORDER_PLAYER)])]
    hy = bh + head * 0.42
    parts.append(obj(ids, "Head", (0.1, hy, 0), scale=(head, head, 1), comps=[renderer(S["skin"], ORDER_PLAYER + 1)]))
    parts.append(obj(ids, "Eye", (0.1 + head * 0.22, hy + head * 0.08, 0), scale=(0.22, 0.22, 1),
                     comps=[renderer(S["eyeDot"], ORDER_PLAYER + 3),
                            {"id": next(dead_eye_ids), "type": "Quillrun.PlayerDeadEye",
                             "fields": {"sprite": {"asset": S["deadEye"]}}}]))
    if hair:
        parts.append(obj(ids, "Hair", (0.05, hy + head * 0.38, 0), scale=(head * 1.02, head * 0.42, 1),
                         comps=[renderer(S["hair" + name], ORDER_PLAYER + 2)]))
    top = hy + head * 0.5
    if extra == "bonnet":
        parts.append(obj(ids, "Bonnet", (0, top - 0.1, 0), scale=(head * 1.15, head * 0.6, 1),
                         comps=[renderer(S["bonnet"], ORDER_PLAYER + 2)]))
    elif extra == "tuft":
        parts.append(obj(ids, "Tuft", (-0.1, top + 0.1, 0), scale=(0.4, 0.35, 1),
                         comps=[renderer(S["hair" + name], ORDER_PLAYER + 2)]))
    elif extra == "cap":
        parts.append(obj(ids, "Cap", (0.15, top, 0), scale=(head * 1.2, head * 0.5, 1),
                         comps=[renderer(S["cap"], ORDER_PLAYER + 3)]))
    elif extra == "tie":
        parts.append(obj(ids, "Tie", (0.25, bh * 0.62, 0), scale=(0.3, bh * 0.5, 1),
                         comps=[renderer(S["tie"], ORDER_PLAYER + 1)]))
    elif extra == "glasses":
        parts.append(obj(ids, "Glasses", (0.2, hy + head * 0.08, 0), scale=(head * 0.9, 0.16, 1),
                         comps=[renderer(S["glasses"], ORDER_PLAYER + 4)]))
    elif extra == "beard":
        parts.append(obj(ids, "Beard", (0.2, hy - head * 0.3, 0), scale=(head * 0.8, head * 0.6, 1),
                         comps=[renderer(S["beard"], ORDER_PLAYER + 4)]))
        parts.append(obj(ids, "Cane", (0.9, 0.7, 0), scale=(0.16, 1.5, 1), rot=-8,
                         comps=[renderer(S["cane"], ORDER_PLAYER + 4)]))
    return obj(ids, name + "Set", children=parts, active=name == "Baby")


sets = [age_set(*look) for look in AGE_LOOKS]


def clip(name, length, wrap, curves):
    write("Animations/Character/%s.anim" % name, {"name": name, "length": length, "wrapMode": wrap, "curves": [
        {"path": path, "property": prop, "keys": keys} for path, prop, keys in curves]})
    return {"asset": "Animations/Character/" + name}


def pose(path, y, sx, sy, rz):
    """Curves for a set's whole pose, so switching clips never leaves a stale part of the last one."""
    return [(path, "position.y", y), (path, "scale.x", sx), (path, "scale.y", sy), (path, "rotation.z", rz)]


def hold(length, value):
    return [[0, value], [length, value]]


# Each age's motion clips pose its set (pivot at the feet): a bouncing, forward-leaning run
# that slows and lowers with age, a slide that starts with a landing squash and leans into
# the slope, a stretched fall leaning back, and a death that hops and tips over backwards.
clips = []
for n, look in enumerate(AGE_LOOKS):
    path = look[0] + "Set"
    t = round(0.34 + 0.04 * n, 2)
    h = round(0.2 - 0.025 * n, 3)
    lean = -8 - 2 * n
    clips.append(clip("%d_Run" % n, t, "Loop", pose(
        path, [[0, 0], [t / 2, h], [t, 0]], [[0, 1.08], [t / 2, 0.96], [t, 1.08]],
        [[0, 0.9], [t / 2, 1.06], [t, 0.9]], hold(t, lean))))
    clips.append(clip("%d_Slide" % n, 0.5, "ClampForever", pose(
        path, hold(0.5, 0), [[0, 1.25], [0.14, 1.0], [0.5, 1.0]], [[0, 0.72], [0.14, 1.0], [0.5, 1.0]],
        [[0, 0], [0.25, -16], [0.5, -16]])))
    clips.append(clip("%d_Falling" % n, 0.6, "Loop", pose(
        path, hold(0.6, 0), hold(0.6, 0.94), [[0, 1.08], [0.3, 1.14], [0.6, 1.08]], [[0, 10], [0.3, 15], [0.6, 10]])))
    clips.append(clip("%d_Death" % n, 0.5, "ClampForever", pose(
        path, [[0, 0], [0.15, 0.6], [0.5, 0]], hold(0.5, 1.0), hold(0.5, 1.0), [[0, 0], [0.15, 20], [0.5, 85]])))
# Riding bobs the whole model gently over the motion clips; hanging swings it (menu previews).
clips.append(clip("Ride", 0.5, "Loop", [("", "position.y", [[0, -0.8], [0.25, -0.65], [0.5, -0.8]])]))
clips.append(clip("hanging", 2.0, "Loop", [("", "rotation.z", [[0, -10], [1.0, 10], [2.0, -10]])]))
shadow = obj(ids, "Shadow", (0, -200, 0), scale=(1.6, 0.5, 1), comps=[renderer(S["shadow"], ORDER_PLAYER - 2)])
model = obj(ids, "Model", (0, -0.8, 0), scale=(1.7, 1.7, 1), comps=[
    # Ids above the generated range keep the rest of the scene's ids stable.
    {"id": 20001, "type": "Animation", "fields": {"clip": clips[0], "animations": clips, "playAutomatically": True}},
    {"type": "Quillrun.PlayerAnimationController", "fields": {
    "babySet": [ref(sets[0])], "teenSet": [ref(sets[1])], "youngAdultSet": [ref(sets[2])],
    "adultSet": [ref(sets[3])], "elderAdultSet": [ref(sets[4])], "oldmanSet": [ref(sets[5])]}}], children=sets)
player = obj(ids, "Player", (0, 1.0, 0), tag="Player", layer=PLAYER_LAYER, comps=[
    # Drawn between its physics poses, so it moves smoothly at any frame rate.
    {"type": "Engine.Rigidbody2D", "fields": {"bodyType": 1, "mass": 1, "gravityScale": 8, "angularDrag": 5,
                                              "collisionDetectionMode": 1, "interpolation": 1}},
    circle(0.6, material="Physics/Character"),
    {"type": "Quillrun.PlayerController", "fields": {}},
    {"type": "Quillrun.PlayerLandInteraction", "fields": {"mask": (1 << GROUND_LAYER) | (1 << STROKE_LAYER)}},
], children=[model])
shadow_holder = obj(ids, "PlayerShadow", children=[shadow])
player["components"][3]["fields"]["shadowTF"] = ref(shadow)

# The tip's own trail: a short wet-ink glint behind the tip while drawing; the ribbon sorts like it.
tip_trail = {"type": "engine.TrailRenderer", "fields": {
    "sortingOrder": ORDER_STROKE, "time": 0.35, "minVertexDistance": 0.2, "startWidth": 0.35, "endWidth": 0.05,
    "startColor": [0.55, 0.68, 1.0, 0.95], "endColor": [0.55, 0.68, 1.0, 0.0]}}
tip = obj(ids, "StrokeTip", comps=[tip_trail, {"type": "Quillrun.TrailRendererWith2DCollider", "fields": {
    "lifeTime": 3.0, "changeTime": 2.0, "widthStart": 1.4, "widthEnd": 0.8, "vertexDistanceMin": 0.5,
    "colliderIsTrigger": False, "colliderSurfaceArc": 140.0, "trailMaterial": {"asset": "Materials/Ink"}}}])
brush = obj(ids, "Brush", comps=[{"type": "Quillrun.BrushController", "fields": {"smoothTime": 0.12}}], children=[tip])
brush["components"][0]["fields"]["trailTF"] = ref(tip)
brush["components"][0]["fields"]["trail2D"] = {"ref": tip["components"][1]["id"]}

eyes = [obj(ids, "Eye", (8, y, 0), scale=(3, 3, 1), comps=[renderer(S["eye"], ORDER_CHASER + 1)]) for y in (-62, -55)]
edge = obj(ids, "Edge", (13, -40, 0), scale=(10, 60, 1), comps=[renderer(S["chaserEdge"], ORDER_CHASER)])
# The body's sprite is drawn by a scaled child so the collider keeps its own size.
cloud = obj(ids, "Cloud", (0, -40, 0), scale=(20, 240, 1), comps=[renderer(S["chaser"], ORDER_CHASER)])
chaser_body = obj(ids, "ChaserBody", tag="Death", layer=HAZARD_LAYER, active=False,
                  comps=[box((20, 240), offset=(0, -40))], children=[cloud, edge] + eyes)
chaser = obj(ids, "Chaser", (-90, 75, 0), tag="Death", comps=[{"type": "Quillrun.BackDangerController", "fields": {}}],
             children=[chaser_body])
chaser["components"][0]["fields"]["chaserGO"] = ref(chaser_body)

death_zone = obj(ids, "DeathZone", (0, -45, 0), tag="Death", layer=DEATH_ZONE_LAYER,
                 comps=[box((400, 10)), {"type": "Quillrun.FollowTargetHorizontal2D",
                                          "fields": {"_paddingEdges": False}}])
death_zone["components"][1]["fields"]["_targetTF"] = ref(player)

# Behind the ground (and before the pit): it shows only where it spans a gap.
platform = obj(ids, "SafeLandPlatform", (-15, -14.5, 10), scale=(60, 1, 1), layer=GROUND_LAYER, active=False,
               comps=[renderer(S["platform"], ORDER_GROUND - 1), box(material="Physics/Ground")])
camera = obj(ids, "Camera", (15, 10, -10), tag="MainCamera", comps=[
    {"type": "engine.Camera", "fields": {"orthographic": True, "orthographicSize": 18,
                                          "backgroundColor": [0.55, 0.80, 0.98, 1]}},
    {"type": "Quillrun.CameraFollow", "fields": {"minHalfWidth": 22}}], children=[platform])
camera["components"][1]["fields"]["_target"] = ref(player)
safe_land = obj(ids, "SafeLand", comps=[{"type": "Quillrun.SafeLandController", "fields": {}}])
safe_land["components"][0]["fields"]["landGO"] = ref(platform)


def parallax_layer(name, spr, y, width, factor, order):
    return obj(ids, name, (0, y, 5), comps=[
        renderer(spr, order),
        {"type": "Quillrun.ParallaxBackground", "fields": {"parallaxEffectMultiplier": [factor, 1],
                                                            "infiniteHorizontal": True,
                                                            "textureUnitSizeX": width}}])


backdrop = [
    parallax_layer("Mountains", S["mountains"], 4, 64, 0.85, ORDER_FAR),
    parallax_layer("Hills", S["hills"], -2, 48, 0.6, ORDER_NEAR),
]
# Below the ground line the world is a dark pit, so gaps read as holes.
backdrop.append(obj(ids, "Pit", (15, -25, 4), scale=(160, 48, 1), comps=[
    renderer(S["pit"], ORDER_NEAR + 10),
    {"type": "Quillrun.ParallaxBackground", "fields": {"parallaxEffectMultiplier": [1, 1], "infiniteHorizontal": False}}]))
# The higher clouds fill the taller sky of a portrait screen.
for i, (x, y) in enumerate([(10, 26), (60, 22), (110, 28), (35, 36), (85, 41)]):
    backdrop.append(obj(ids, "Cloud%d" % i, (x, y, 6), scale=(3, 3, 1), comps=[
        renderer(S["cloud"], ORDER_FAR + 10),
        {"type": "Quillrun.ParallaxSingleSprite", "fields": {"parallaxEffectMultiplier": 0.9,
                                                              "minRandomX": 40, "maxRandomX": 90}}]))


def world_root(name, loader):
    holder = obj(ids, "LandHolder")
    drips = ink_drips(ids)
    start = obj(ids, "StartGround", children=[drips, ground_block(ids, -250, 150, 0, drips=drips)])
    spawn = obj(ids, "SpawnPoint", (150, 0, 0), comps=[{"type": "Quillrun.SpawnDistUpdater"}])
    loader_obj = obj(ids, "Floors", comps=[loader])
    streamer = obj(ids, "Streamer", comps=[{"type": "Quillrun.EndlessModeManager", "fields": {"prespawnDistance": 150}}])
    streamer["components"][0]["fields"]["landHolder"] = ref(holder)
    return obj(ids, name, active=False, children=[start, spawn, loader_obj, streamer, holder])


def floors(lst):
    return [{"asset": p} for p in lst]


world_fields = {"introFloors": floors(FLOORS["intro"]), "bufferFloor": {"asset": FLOORS["buffer"]},
                "easyFloors": floors(FLOORS["easy"]), "mediumFloors": floors(FLOORS["medium"]),
                "hardFloors": floors(FLOORS["hard"]), "worldSpeedLimit": 70}
endless_root = world_root("EndlessWorld", {"type": "Quillrun.WorldLoader", "fields": world_fields})
level_root = world_root("LevelWorld", {"type": "Quillrun.LevelWorldLoader", "fields": {
    "introFloors": floors(FLOORS["intro"]), "bufferFloor": {"asset": FLOORS["buffer"]},
    "levelFloors": floors(FLOORS["easy"] + FLOORS["medium"] + FLOORS["hard"])}})
# The first-run tutorial's levels come later; until then its world plays like the endless one.
tutorial_root = world_root("TutorialWorld", {"type": "Quillrun.WorldLoader", "fields": dict(world_fields)})

base = [
    {"id": 9, "name": "GameSaveResetter", "components": [{"id": 10, "type": "Tolvane.GameSaveResetter"}]},
    {"id": 1, "name": "PermanentLoader", "components": [
        {"id": 2, "type": "Tolvane.PermanentLoader", "fields": {"_permanentPrefab": {"asset": "Prefabs/PermanentObjects"}}}]},
    {"id": 3, "name": "SingletonEnsure", "components": [{"id": 4, "type": "SingletonEnsure"}]},
    {"id": 11, "name": "DatabaseInitializer", "components": [{"id": 12, "type": "Tolvane.DatabaseInitializer"}]},
    {"id": 5, "name": "StateInitializer", "components": [
        {"id": 6, "type": "Tolvane.StateManagement.StateInitializer", "fields": {"_state": 0, "_ignoredStateList": []}}]},
    {"id": 7, "name": "GameController", "components": [
        {"id": 8, "type": "GameController", "fields": {"fadeInDuration": 0.5}}]},
]
modes = obj(ids, "GameModeLoader", comps=[{"type": "GameModeLoader", "fields": {
    "_levelModeGO": ref(level_root), "_endlessModeGO": ref(endless_root), "_tutorialGO": ref(tutorial_root),
    "_chaserGO": ref(chaser)}}])
checkpoints = obj(ids, "Checkpoints", comps=[
    {"type": "Quillrun.CheckpointManager", "fields": {"_baseCheckpoint": 1000, "_checkpointIncreaseValue": 500,
                                                       "_checkPoints": [0, 500, 1000, 1500, 2000, 2500, 3000, 3500]}},
    # One stage per checkpoint: the look shown follows the checkpoint level, so a stage
    # that lasted two levels would show a child's stage with the teen's look and leave
    # the character a baby at its first checkpoint.
    {"type": "Quillrun.AgeStageManager", "fields": {"babyMaxAge": 0, "childMaxAge": 1, "teenMaxAge": 2,
                                                     "adultMaxAge": 3, "oldMaxAge": 4, "elderMaxAge": 5}},
    {"type": "Quillrun.DistanceManager"}])

# The HUD's ink meter: a slider (track and fill) and its percentage, top left.
def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "engine.RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                        "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                        "pivot": list(pivot)}}


fill = obj(ids, "Fill", layer=5, comps=[rect((0, 0), (1, 1)),
                                       {"type": "engine.Image", "fields": {"color": [0.2, 0.35, 0.95, 1], "raycastTarget": False}}])
fill_area = obj(ids, "FillArea", layer=5, comps=[rect((0, 0), (1, 1), size=(-8, -8))], children=[fill])
ink_text = obj(ids, "InkText", layer=5, comps=[
    rect((1, 0.5), (1, 0.5), pos=(44, 0), size=(80, 36)),
    {"type": "engine.Text", "fields": {"text": "0%", "fontSize": 26, "alignment": 3, "color": [0.1, 0.1, 0.2, 1], "raycastTarget": False}}])
ink_bar = obj(ids, "InkMeter", layer=5, comps=[
    rect((0, 1), (0, 1), pos=(24, -24), size=(260, 30), pivot=(0, 1)),
    {"type": "engine.Image", "fields": {"color": [1, 1, 1, 0.85], "raycastTarget": False}},
    {"type": "engine.Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 0, "interactable": False}},
    {"type": "Quillrun.InkMeterBar", "fields": {}}], children=[fill_area, ink_text])
# Its tweens: a shake while ink runs low, a pulse while drawing, and the slide-in from off the
# left edge as it appears (the meter switches it on; a fixed id keeps the generated range).
ink_bar["components"] += [
    {"type": "Tolvane.TweenRotateOnEnable", "enabled": False, "fields": {
        "_startOffset": [0, 0, 3], "_duration": 0.08, "_loopType": "PingPong"}},
    {"type": "Tolvane.TweenScaleOnEnable", "enabled": False, "fields": {
        "_startScaler": [1.06, 1.06, 1], "_duration": 0.25, "_loopType": "PingPong", "_tweenType": "EaseInOutSine"}}]
for c in ink_bar["components"][4:]:
    c["id"] = ids()
ink_bar["components"].append({"id": 20195, "type": "Tolvane.TweenMoveOnEnable", "enabled": False, "fields": {
    "_startOffset": [-320, 0, 0], "_duration": 0.45, "_tweenType": "EaseOutCubic"}})
ink_bar["components"][3]["fields"]["_startSlideInTween"] = {"ref": 20195}
ink_bar["components"][2]["fields"]["fillRect"] = ref(fill)
ink_bar["components"][3]["fields"]["_sliderShakeTween"] = {"ref": ink_bar["components"][4]["id"]}
ink_bar["components"][3]["fields"]["_imagePulseTween"] = {"ref": ink_bar["components"][5]["id"]}
ink_bar["components"][3]["fields"]["_slider"] = {"ref": ink_bar["components"][2]["id"]}
ink_bar["components"][3]["fields"]["_percentageText"] = {"ref": ink_text["components"][1]["id"]}
# Under the ink meter: the way to the next checkpoint (bar and percentage) and the best distance;
# mid-screen, the banner announcing a new checkpoint. Fixed ids keep the generated range as it was.
def ui_text(name, text, rect_fields, size, align, color, term=None, cid=None):
    comps = [dict(rect_fields, id=cid), {"id": cid + 1, "type": "engine.Text", "fields": {
        "text": text, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}}]
    if term:
        comps.append({"id": cid + 2, "type": "engine.LocalizedText", "fields": {"term": term}})
    return {"id": cid + 3, "name": name, "layer": 5, "transform": {"position": [0, 0, 0]}, "components": comps,
            "children": []}


INK_DARK = [0.1, 0.1, 0.2, 1]
cp_fill = {"id": 20110, "name": "Fill", "layer": 5, "transform": {"position": [0, 0, 0]}, "components": [
    dict(rect((0, 0), (1, 1)), id=20111),
    {"id": 20112, "type": "engine.Image", "fields": {"color": [0.98, 0.62, 0.12, 1], "raycastTarget": False}}],
    "children": []}
cp_area = {"id": 20113, "name": "FillArea", "layer": 5, "transform": {"position": [0, 0, 0]},
           "components": [dict(rect((0, 0), (1, 1), size=(-6, -6)), id=20114)], "children": [cp_fill]}
cp_text = ui_text("CheckpointText", "0%", rect((1, 0.5), (1, 0.5), pos=(44, 0), size=(80, 28)), 22, 3, INK_DARK,
                  cid=20120)
cp_bar = {"id": 20130, "name": "CheckpointBar", "layer": 5, "transform": {"position": [0, 0, 0]}, "components": [
    dict(rect((0, 1), (0, 1), pos=(24, -116), size=(260, 18), pivot=(0, 1)), id=20131),
    {"id": 20132, "type": "engine.Image", "fields": {"color": [1, 1, 1, 0.85], "raycastTarget": False}},
    {"id": 20133, "type": "engine.Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 0,
                                                      "interactable": False, "fillRect": {"ref": 20110}}}],
    "children": [cp_area, cp_text]}
best_caption = ui_text("BestCaption", "Best", rect((0, 0.5), (0, 0.5), pos=(0, 0), size=(70, 26), pivot=(0, 0.5)),
                       20, 3, INK_DARK, term="Game/Best", cid=20140)
best_value = ui_text("BestValue", "0m", rect((0, 0.5), (0, 0.5), pos=(58, 0), size=(120, 26), pivot=(0, 0.5)),
                     20, 3, INK_DARK, cid=20150)
best = {"id": 20160, "name": "BestDistance", "layer": 5, "transform": {"position": [0, 0, 0]}, "components": [
    dict(rect((0, 1), (0, 1), pos=(24, -142), size=(200, 26), pivot=(0, 1)), id=20161),
    {"id": 20162, "type": "Quillrun.InGameCheckpointPanel", "fields": {"_highScoreText": {"ref": 20151}}}],
    "children": [best_caption, best_value]}
banner_text = ui_text("BannerText", "New checkpoint!", rect((0, 0), (1, 1)), 34, 4, [1, 1, 1, 1],
                      term="Game/New checkpoint!", cid=20170)
banner = {"id": 20180, "name": "CheckpointBanner", "layer": 5, "active": False, "transform": {"position": [0, 0, 0]},
          "components": [dict(rect((0.5, 0.72), (0.5, 0.72), size=(360, 64)), id=20181),
                         {"id": 20182, "type": "engine.Image",
                          "fields": {"color": [0.98, 0.62, 0.12, 0.92], "raycastTarget": False}}],
          "children": [banner_text]}
# The abilities the active equipment brings along, one row each (icon, bonus, level bars).
# The screen that shows it comes with the run's screens; until then it stays hidden.
def ui_obj(oid, name, rect_fields, comps=(), children=(), active=True):
    o = {"id": oid, "name": name, "layer": 5, "transform": {"position": [0, 0, 0]},
         "components": [dict(rect_fields, id=oid + 1)] + list(comps), "children": list(children)}
    if not active:
        o["active"] = False
    return o


row_icon = ui_obj(20500, "Icon", rect((0, 0.5), (0, 0.5), pos=(18, 0), size=(30, 30)),
                  [{"id": 20502, "type": "engine.Image", "fields": {"raycastTarget": False}}])
row_text = ui_text("Bonus", "", rect((0, 0.5), (0, 0.5), pos=(40, 0), size=(120, 30), pivot=(0, 0.5)), 20, 3,
                   INK_DARK, cid=20510)
row_max = ui_obj(20520, "Room", rect((0, 0), (1, 1)), [{"id": 20522, "type": "engine.Image", "fields": {
    "color": [0.8, 0.8, 0.85, 1], "type": 3, "fillMethod": 0, "raycastTarget": False}}])
row_now = ui_obj(20530, "Level", rect((0, 0), (1, 1)), [{"id": 20532, "type": "engine.Image", "fields": {
    "color": [0.98, 0.62, 0.12, 1], "type": 3, "fillMethod": 0, "raycastTarget": False}}])
row_bars = ui_obj(20540, "Bars", rect((1, 0.5), (1, 0.5), pos=(-50, 0), size=(90, 10)), children=[row_max, row_now])
row = ui_obj(20550, "AbilityRow", rect((0, 1), (0, 1), size=(260, 36), pivot=(0, 1)), [
    {"id": 20552, "type": "engine.Image", "fields": {"color": [1, 1, 1, 0.85], "raycastTarget": False}},
    {"id": 20553, "type": "Quillrun.BaseStatSlot", "fields": {
        "_statIcon": {"ref": 20502}, "_statText": {"ref": 20511}, "_statProgressParent": {"ref": 20540},
        "_maxStatProgress": {"ref": 20522}, "_statProgress": {"ref": 20532}}}],
    [row_icon, row_text, row_bars], active=False)
ability_rows = ui_obj(20560, "Rows", rect((0, 0), (1, 1)), [
    {"id": 20562, "type": "engine.VerticalLayoutGroup", "fields": {"spacing": 4, "childForceExpandHeight": False, "childControlHeight": False}}])
ability_list = ui_obj(20570, "AbilityList", rect((0, 1), (0, 1), pos=(24, -176), size=(260, 160), pivot=(0, 1)), [
    {"id": 20572, "type": "Quillrun.CheckpointInventoryPanel", "fields": {
        "_statSlotParent": {"ref": 20560}, "_statSlotPrefab": {"ref": 20553}}}],
    [ability_rows, row], active=False)

checkpoints["components"][0]["fields"]["distanceText"] = {"ref": 20121}
checkpoints["components"][0]["fields"]["progressBar"] = {"ref": 20133}
# The raycaster lets the HUD's buttons take taps, and keeps a tap on them from drawing ink;
# every other HUD graphic is no target, so strokes may pass over the meters and texts.
hud = obj(ids, "HUD", layer=5, comps=[{"type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 10}},
                                      {"type": "engine.GraphicRaycaster"},
                                      {"id": 20190, "type": "Quillrun.NewCheckpointPanel",
                                       "fields": {"_checkpointText": {"ref": 20180}}}],
          children=[ink_bar, cp_bar, best, banner, ability_list])

# The full-screen fade over everything: "FadeOut" uncovers the scene as it starts, "FadeIn"
# covers it after a run and its end event reloads the scene.
def fade_clip(name, length, curves, events=()):
    write("Animations/%s.anim" % name, {"name": name, "length": length, "wrapMode": "ClampForever", "curves": [
        {"path": path, "property": prop, "keys": keys} for path, prop, keys in curves], "events": list(events)})
    return {"asset": "Animations/" + name}


fade_clips = [
    fade_clip("FadeOut", 0.6, [("Curtain", "color.a", [[0, 1], [0.6, 0]]), ("Curtain", "active", [[0, 1], [0.6, 0]])]),
    fade_clip("FadeIn", 0.55, [("Curtain", "active", [[0, 1]]), ("Curtain", "color.a", [[0, 0], [0.5, 1]])],
              [{"time": 0.5, "method": "Load"}]),
]
curtain = obj(ids, "Curtain", layer=5, comps=[
    rect((0, 0), (1, 1)), {"type": "engine.Image", "fields": {"color": [0.06, 0.05, 0.12, 1], "raycastTarget": False}}])
fade = obj(ids, "Fade", layer=5, comps=[
    {"id": 20002, "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 100}},
    {"id": 20003, "type": "Animation", "fields": {"animations": fade_clips, "playAutomatically": False}},
    {"id": 20004, "type": "LoadMainSceneAnim"}], children=[curtain])
base[-1]["components"][0]["fields"]["fade"] = {"ref": 20003}

# The start of a run: "Go!" pops up mid-screen, holds, and shrinks away (its own canvas,
# under the fade, over the HUD).
start_clip = fade_clip("StartGame", 1.2, [
    ("Go", "active", [[0, 1], [1.2, 0]]),
    ("Go", "scale.x", [[0, 0.2], [0.18, 1.2], [0.3, 1.0], [0.9, 1.0], [1.15, 0.0]]),
    ("Go", "scale.y", [[0, 0.2], [0.18, 1.2], [0.3, 1.0], [0.9, 1.0], [1.15, 0.0]]),
    ("Go", "rotation.z", [[0, -12], [0.3, 0], [1.2, 0]]),
])
go_text = ui_text("GoText", "Go!", rect((0, 0), (1, 1)), 56, 4, [1, 1, 1, 1], term="Game/Go!", cid=20410)
go = {"id": 20420, "name": "Go", "layer": 5, "active": False, "transform": {"position": [0, 0, 0]},
      "components": [dict(rect((0.5, 0.55), (0.5, 0.55), size=(220, 96)), id=20421),
                     {"id": 20422, "type": "engine.Image",
                      "fields": {"color": [0.22, 0.72, 0.32, 0.95], "raycastTarget": False}}],
      "children": [go_text]}
# Above the HUD (10), below the screens of the main canvas (20) and the counters (15), so a
# screen opened during the banner (settings) is not hidden by it.
start_anim = {"id": 20430, "name": "StartAnim", "layer": 5, "transform": {"position": [0, 0, 0]}, "components": [
    {"id": 20431, "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 11}},
    {"id": 20432, "type": "Animation", "fields": {"clip": start_clip, "animations": [start_clip],
                                                  "playAutomatically": False}}], "children": [go]}
base[-1]["components"][0]["fields"]["startGameAnim"] = {"ref": 20432}

# The post at the next checkpoint: off until it first leaps ahead, then a pole, a flag and the
# checkpoint's distance above them.
S["pole"] = sprite("MarkerPole", "Rectangle", 16, 64, [0.95, 0.95, 0.98, 1], outline=[0.1, 0.1, 0.15, 1],
                   outline_width=3)
S["flag"] = sprite("MarkerFlag", "Polygon", 64, 40, [0.98, 0.62, 0.12, 1], points=[[0, 0], [64, 20], [0, 40]],
                   outline=[0.1, 0.1, 0.15, 1], outline_width=3)
marker_label = obj(ids, "Distance", (0, 9.2, 0), comps=[{"id": 20300, "type": "engine.TextRenderer", "fields": {
    "text": "", "fontSize": 48, "characterSize": 3.0, "color": [0.1, 0.1, 0.2, 1], "sortingOrder": ORDER_PLAYER - 4}}])
post = obj(ids, "Post", active=False, children=[
    obj(ids, "Pole", (0, 3.5, 0), scale=(0.5, 7, 1), comps=[renderer(S["pole"], ORDER_PLAYER - 5)]),
    obj(ids, "Flag", (1.2, 6.3, 0), scale=(2.4, 1.5, 1), comps=[renderer(S["flag"], ORDER_PLAYER - 5)]),
    marker_label])
marker = obj(ids, "CheckpointMarker", (0, 0, 1), comps=[{"id": 20301, "type": "Quillrun.CheckpointMarker", "fields": {
    "_visuals": ref(post), "_textCheckpointDist": {"ref": 20300}}}], children=[post])

# The character's effects: one-shot particle bursts, off until the player controller switches
# them on; each root system outlives its children and then switches the whole effect off, so it
# replays the next time. White sprites, tinted per particle; seeds of their own keep runs alike.
ORDER_FX = ORDER_PLAYER + 6
STOP_DISABLE = 1


def star_points(size, arms=5, inner=0.45):
    c, pts = size / 2.0, []
    for i in range(arms * 2):
        r = c if i % 2 == 0 else c * inner
        a = math.pi / 2 + i * math.pi / arms
        pts.append([round(c + r * math.cos(a), 2), round(c + r * math.sin(a), 2)])
    return pts


S["fxStar"] = sprite("FxStar", "Polygon", 64, 64, WHITE, points=star_points(64))
S["fxDot"] = sprite("FxDot", "Circle", 32, 32, WHITE)
S["fxFlash"] = sprite("FxFlash", "Circle", 128, 128, WHITE)  # drawn large: a smooth edge
S["fxConfetti"] = sprite("FxConfetti", "Polygon", 64, 64, WHITE, points=[[0, 50], [50, 0], [64, 14], [14, 64]])
S["fxConfettiB"] = sprite("FxConfettiB", "Polygon", 64, 64, WHITE, points=[[0, 14], [14, 0], [64, 50], [50, 64]])
fx_ids = iter(range(20600, 20700))


def burst(name, spr, seed, count, speed, lifetime, size, colors, pos=(0, 0, 0), spread=180.0, radius=0.4,
          gravity=-22.0, rate=0.0, duration=0.05, root=False, children=()):
    fields = {"sortingOrder": ORDER_FX, "looping": False, "duration": duration, "emissionRate": rate,
              "burstCount": count, "maxParticles": max(count, 1) + int(rate * duration) + 4,
              "startLifetime": lifetime, "startSpeed": speed, "spreadAngle": spread, "shapeRadius": radius,
              "startSize": size[0], "endSize": size[1], "startColor": colors[0], "endColor": colors[1],
              "gravity": [0, gravity, 0], "seed": seed, "sprite": {"asset": spr}}
    if root:
        fields["stopAction"] = STOP_DISABLE
    return {"id": next(fx_ids), "name": name, "transform": {"position": list(pos)}, "active": not root,
            "components": [{"id": next(fx_ids), "type": "engine.ParticleSystem", "fields": fields}],
            "children": list(children)}


def faded(color, alpha=0.0):
    return color[:3] + [alpha]


# Death: the character bursts into stars and dots of its skin and clothes, falling away.
GOLD, SKIN, PINK, ORANGE = [1.0, 0.86, 0.2, 1], [1.0, 0.84, 0.70, 1], [1.0, 0.45, 0.66, 1], [1.0, 0.58, 0.16, 1]
death_fx = burst("DeathParticles", S["fxStar"], 31, 10, 16, 1.1, (1.5, 0.5), [GOLD, faded(GOLD, 0.2)], pos=(0, 0.6, 0),
                 root=True, children=[
    burst("WhiteStars", S["fxStar"], 32, 8, 11, 1.0, (1.1, 0.4), [WHITE, faded(WHITE, 0.2)]),
    burst("SkinDots", S["fxDot"], 33, 12, 20, 0.9, (0.9, 0.3), [SKIN, faded(SKIN)]),
    burst("ColourDots", S["fxDot"], 34, 14, 14, 0.9, (0.8, 0.3), [PINK, faded(ORANGE)])])
# Finish: confetti thrown up above the character for half a second, fluttering down.
CONFETTI = [[0.95, 0.25, 0.3, 1], [1.0, 0.82, 0.15, 1], [0.25, 0.55, 0.95, 1], [0.3, 0.8, 0.4, 1]]
finish_fx = burst("FinishParticles", S["fxConfetti"], 41, 12, 22, 1.8, (0.9, 0.7), [CONFETTI[0], faded(CONFETTI[0], 0.3)],
                  pos=(0, 2.5, 0), spread=35, radius=1.5, gravity=-18, rate=40, duration=0.5, root=True, children=[
    burst("Confetti%d" % i, S["fxConfettiB" if i % 2 else "fxConfetti"], 42 + i, 10, 20 - i, 1.7, (0.9, 0.7),
          [c, faded(c, 0.3)], spread=40, radius=1.5, gravity=-18, rate=36, duration=0.5)
    for i, c in enumerate(CONFETTI[1:], 1)])
# Screen clear: a white flash swelling round the character and two bright rings racing out.
FLASH, RING, EMBER = [1.0, 1.0, 0.92, 0.85], [1.0, 0.97, 0.7, 1], [1.0, 0.62, 0.18, 1]
clear_fx = burst("ClearScreenExplosion", S["fxDot"], 51, 48, 34, 0.55, (1.4, 0.5), [RING, faded(EMBER)], pos=(0, 0.6, 0),
                 radius=0.0, gravity=0, root=True, children=[
    burst("Flash", S["fxFlash"], 52, 1, 0, 0.35, (6, 22), [FLASH, faded(FLASH)], radius=0.0, gravity=0),
    burst("InnerRing", S["fxStar"], 53, 24, 20, 0.5, (1.2, 0.4), [WHITE, faded(EMBER)], radius=0.0, gravity=0)])
player["children"] += [death_fx, finish_fx, clear_fx]
player["components"][2]["fields"].update(
    deathParticlesGO=ref(death_fx), finishParticlesGO=ref(finish_fx), clearScreenExplosionGO=ref(clear_fx))

scene = {"objects": base + [modes, checkpoints, camera] + backdrop + [
    player, shadow_holder, brush, chaser, death_zone, safe_land, tutorial_root, level_root, endless_root, hud, start_anim, fade,
    marker]}
# Other tools own further objects of "Main" (the main canvas, ...), kept after ours: their
# text is carried over as it stands, so their authors' scripts and diffs stay their own.
def write_main(scene):
    path = os.path.join(ROOT, "Scenes/Main.json")
    text = json.dumps(scene, indent=1)
    if os.path.exists(path):
        source = open(path).read()
        ours = {o["name"] for o in scene["objects"]}
        # Others hang their own widgets under the HUD and the level world too: keep those, in
        # the order the file has.
        for old in json.loads(source)["objects"]:
            new = next((o for o in scene["objects"]
                        if o["name"] == old["name"] and old["name"] in ("HUD", "LevelWorld")), None)
            if new:
                mine = {c["name"]: c for c in new["children"]}
                kept = [mine.pop(c["name"], c) for c in old.get("children", [])]
                new["children"] = kept + list(mine.values())
        text = json.dumps(scene, indent=1)
        others = [start for name, start, _ in spans(source)[0] if name not in ours]
        if others:
            comma = source.rindex(",", 0, others[0])
            text = text[:text.rindex("]")].rstrip() + "," + source[comma + 1:]
    full = os.path.join(ROOT, "Scenes/Main.json")
    with open(full, "w") as f:
        f.write(text if text.endswith("\n") else text + "\n")
    json.loads(open(full).read())  # still one valid scene


write_main(scene)
print("wrote", len(FLOORS["easy"]) + len(FLOORS["medium"]) + len(FLOORS["hard"]) + 3, "floors")
