#!/usr/bin/env python3
"""Writes the three demo scenes that the game never loads and that `quillrun --scene NAME`
opens: "SDKTest" (one button per call of the publisher SDK's bridge), "SaveDemo" (the
game save's demo and speed test) and "SoundDemo" (keys 1 to 6 play sounds with small
sprite animations). Also writes what they use: the sound demo's shape sprites and laser
template, the SDK test's settings asset, and the scenes' entries in build.json (after the
game's own scenes, marked "demo" so they run on a data folder of their own).

The scene files are this script's alone; ids come from the block 30001-39999. The clips
come from scripts/make_demo_sounds.py. Deterministic: re-running changes no file.
    python3 scripts/make_demo_scenes.py
"""
import json
from pathlib import Path
from palette import INK, PAPER, BODY, ACCENT, AMBER, WHITE, UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER

ASSETS = Path(__file__).resolve().parent.parent / "assets"
RESOURCES = ASSETS / "Resources"
DEMOS = ("SDKTest", "SaveDemo", "SoundDemo")
CLIPS_PER_KIND = 30

CARD = [0.93, 0.91, 0.85, 1]
TEAL = [0.16, 0.62, 0.56, 1]
ROSE = [0.86, 0.30, 0.36, 1]
NIGHT = [0.10, 0.12, 0.22, 1]

SCREEN_W, SCREEN_H = 480, 800


class Ids:
    """Object and component ids of one file, from its own start in the block."""

    def __init__(self, start):
        self.last = start

    def __call__(self):
        self.last += 1
        return self.last


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


# ---- interface pieces ----------------------------------------------------------------


def top_rect(nid, x, y, w, h):
    """A rect anchored at the top centre of its parent; (x, y) is its centre below the top."""
    return {"id": nid(), "type": "engine.RectTransform",
            "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5], "sizeDelta": [w, h],
                       "anchoredPosition": [x, -y]}}


def full_rect(nid, inset=0):
    return {"id": nid(), "type": "engine.RectTransform",
            "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                       "sizeDelta": [-2 * inset, -2 * inset], "anchoredPosition": [0, 0]}}


def ui(nid, name, components, children=()):
    return {"id": nid(), "name": name, "layer": 5, "components": components, "children": list(children)}


def text_component(nid, value, size, color, alignment=MIDDLE_CENTER):
    return {"id": nid(), "type": "engine.Text",
            "fields": {"text": value, "fontSize": size, "color": color, "alignment": alignment,
                       "raycastTarget": False}}


def label(nid, name, value, size, color, x, y, w, h, alignment=MIDDLE_CENTER):
    t = text_component(nid, value, size, color, alignment)
    return ui(nid, name, [top_rect(nid, x, y, w, h), t]), t["id"]


def panel(nid, name, x, y, w, h, color=CARD):
    return ui(nid, name, [top_rect(nid, x, y, w, h),
                          {"id": nid(), "type": "engine.Image", "fields": {"color": color, "raycastTarget": False}}])


def button(nid, name, caption, target, method, x, y, w, h, color=ACCENT, text_color=WHITE, size=20):
    """A framed button; its face (child "Face") takes the click."""
    caption_obj = ui(nid, "Label", [full_rect(nid, 4), text_component(nid, caption, size, text_color)])
    frame = ui(nid, "Frame", [full_rect(nid, -2), {"id": nid(), "type": "engine.Image",
                                                   "fields": {"color": INK, "raycastTarget": False}}])
    face = ui(nid, "Face", [full_rect(nid), {"id": nid(), "type": "engine.Image", "fields": {"color": color}},
                            {"id": nid(), "type": "engine.Button",
                             "fields": {"onClick": [{"target": target, "method": method}]}}], [caption_obj])
    return ui(nid, name, [top_rect(nid, x, y, w, h)], [frame, face])


def canvas(nid, name, children, raycaster=True):
    components = [{"id": nid(), "type": "engine.RectTransform", "fields": {}},
                  {"id": nid(), "type": "engine.Canvas", "fields": {"sortingOrder": 10}},
                  {"id": nid(), "type": "engine.CanvasScaler", "fields": {"scaleFactor": 1}}]
    if raycaster:
        components.append({"id": nid(), "type": "engine.GraphicRaycaster"})
    return ui(nid, name, components, children)


def camera(nid, background, size=8.0, y=0.0):
    return {"id": nid(), "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, y, -10]},
            "components": [{"id": nid(), "type": "engine.Camera",
                            "fields": {"orthographic": True, "orthographicSize": size,
                                       "backgroundColor": background}}],
            "children": []}


def event_system(nid):
    return {"id": nid(), "name": "EventSystem", "components": [{"id": nid(), "type": "engine.EventSystem"}],
            "children": []}


def title(nid, text, subtitle):
    t, _ = label(nid, "Title", text, 30, INK, 0, 38, 440, 44)
    s, _ = label(nid, "Subtitle", subtitle, 16, BODY, 0, 72, 440, 24)
    rule = panel(nid, "Rule", 0, 92, 400, 2, [0.13, 0.14, 0.20, 0.3])
    return [t, s, rule]


# ---- SDK test ----------------------------------------------------------------------------

SDK_BUTTONS = [("LoginButton", "Login", "Login"), ("LogoutButton", "Logout", "Logout"),
               ("SubmitButton", "Submit role", "Submit"), ("PayButton", "Pay", "Pay"),
               ("ExitButton", "Exit", "Exit"), ("InitAdButton", "Init ads", "InitAd"),
               ("ShowAdButton", "Show ad", "ShowAd"), ("HideAdButton", "Hide ad", "HideAd")]


def sdk_test_scene():
    nid = Ids(30000)
    script_id, compression_id = nid(), nid()
    sdk = {"id": nid(), "name": "TestSDK",
           "components": [{"id": script_id, "type": "TestSDKScript"},
                          {"id": compression_id, "type": "TestCompression"}], "children": []}
    items = title(nid, "Publisher SDK test", "Every answer of the SDK is written to the log.")
    colors = [ACCENT, ACCENT, TEAL, AMBER, ROSE, TEAL, ACCENT, BODY]
    for i, ((name, caption, method), color) in enumerate(zip(SDK_BUTTONS, colors)):
        items.append(button(nid, name, caption, script_id, method, 0, 150 + 66 * i, 300, 52, color,
                            INK if color == AMBER else WHITE))
    hint, _ = label(nid, "Hint", "Answers come back on a later frame, one log line each.", 15, BODY, 0, 700, 440, 40)
    items.append(hint)
    root = canvas(nid, "Canvas", items)
    root["components"].append({"id": nid(), "type": "VetriskDemo"})
    return {"objects": [camera(nid, PAPER), sdk, root, event_system(nid)]}


def sdk_settings():
    return {"type": "TestSDKSettings",
            "fields": {"rewardedAdUnitIds": ["test-reward-unit-{0:02d}".format(i) for i in range(1, 11)],
                       "callBackUrl": "https://example.invalid/sdk-test/pay-callback"}}


# ---- save demo and speed test ------------------------------------------------------------

SAVE_BUTTONS = [("ChangeCoinGem", "Random coins & gems"), ("SaveRandomList", "Save random list"),
                ("SaveRandomDictionary", "Save random dict"), ("PrintGameSave", "Print save"),
                ("PrintBytes", "Print bytes"), ("DeleteGameSave", "Delete save"),
                ("UpdateUI", "Refresh texts"), ("GoToPlayGameCenterDemo", "Game services demo")]
SPEED_BUTTONS = [("TestSaveInt", "Save int"), ("TestLoadInt", "Load int"), ("TestSaveString", "Save string"),
                 ("TestLoadString", "Load string"), ("TestSaveIntList", "Save int list"),
                 ("TestLoadIntList", "Load int list"), ("TestSaveIntDictionary", "Save int dict"),
                 ("TestLoadIntDictionary", "Load int dict"), ("TestSetInt", "Prefs set int"),
                 ("TestGetInt", "Prefs get int"), ("TestSetString", "Prefs set string"),
                 ("TestGetString", "Prefs get string")]
# Repeats per speed test in the scene: each game-save write replaces the file on disk
# (about 12 ms here), so ten thousand of them would hold the window for two minutes.
SCENE_REPEAT = 100


def value_card(nid, name, caption, x, color):
    card = panel(nid, name + "Card", x, 140, 200, 70)
    cap, _ = label(nid, name + "Caption", caption, 16, BODY, x, 118, 180, 22)
    dot = panel(nid, name + "Icon", x - 70, 150, 26, 26, color)
    value, value_id = label(nid, name + "Value", "0", 28, INK, x + 14, 150, 150, 36)
    return [card, cap, dot, value], value_id


def save_demo_scene():
    nid = Ids(32000)
    demo_id, speed_id = nid(), nid()
    items = title(nid, "Game save demo", "Writes go to the demos data folder, never the player's.")
    coins, coin_text = value_card(nid, "Coins", "Coins", -110, [0.98, 0.78, 0.20, 1])
    gems, gem_text = value_card(nid, "Gems", "Gems", 110, [0.36, 0.78, 0.96, 1])
    items += coins + gems
    for i, (method, caption) in enumerate(SAVE_BUTTONS):
        color = ROSE if method == "DeleteGameSave" else (BODY if method == "GoToPlayGameCenterDemo" else ACCENT)
        items.append(button(nid, method + "Button", caption, demo_id, method, -112 + 224 * (i % 2),
                            208 + 46 * (i // 2), 212, 38, color, size=17))
    head, _ = label(nid, "SpeedTitle", "Speed test (x{0})".format(SCENE_REPEAT), 22, INK, 0, 404, 440, 30)
    items.append(head)
    items.append(panel(nid, "ResultCard", 0, 452, 436, 56))
    result, result_id = label(nid, "Result", "Pick a test.", 15, INK, 0, 452, 420, 50)
    items.append(result)
    for i, (method, caption) in enumerate(SPEED_BUTTONS):
        color = TEAL if method.startswith(("TestSet", "TestGet")) else AMBER
        items.append(button(nid, method + "Button", caption, speed_id, method, -112 + 224 * (i % 2),
                            506 + 46 * (i // 2), 212, 38, color, INK, 17))
    demo = {"id": nid(), "name": "GameSaveDemo",
            "components": [{"id": demo_id, "type": "GameSaveDemo",
                            "fields": {"coinText": {"ref": coin_text}, "gemText": {"ref": gem_text}}},
                           {"id": speed_id, "type": "GameSaveSpeedTest",
                            "fields": {"_resultText": {"ref": result_id}, "_repeat": SCENE_REPEAT}}],
            "children": []}
    return {"objects": [camera(nid, PAPER), demo, canvas(nid, "Canvas", items), event_system(nid)]}


# ---- sound demo --------------------------------------------------------------------------

PPU = 50  # pixels per world unit: the 16-unit-high view fills the 800-pixel window


def sprite(name, shape, w, h, color, points=None, outline=INK, outline_width=3, scale=1.0):
    """A shape sprite under Sprites/Demo; `scale` enlarges the drawn shape and its box."""
    fields = {"shape": shape, "width": round(w * scale), "height": round(h * scale), "color": color,
              "outlineColor": outline, "outlineWidth": outline_width, "pixelsPerUnit": PPU}
    if points:
        fields["points"] = [[round(x * scale, 2), round(y * scale, 2)] for x, y in points]
    write_json(RESOURCES / "Sprites/Demo" / (name + ".json"), {"type": "engine.Sprite", "fields": fields})
    return {"asset": "Sprites/Demo/" + name}


def star(cx, cy, outer, inner, tips, turn=0.0):
    import math
    out = []
    for k in range(tips * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + turn + math.pi * k / tips
        out.append([round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)])
    return out


BIG = 1.5  # the sound demo's figures are drawn this much larger than their outlines below
EDGE = [0.92, 0.94, 1.0, 1]  # outlines that read on the night background


def demo_sprites():
    s = {}
    # The player: a round ink drop with feet on the floor; stretched, arms up, in the air.
    s["player"] = [
        sprite("PlayerFloor", "Polygon", 64, 60, ACCENT,
               [[6, 0], [26, 0], [26, 6], [38, 6], [38, 0], [58, 0], [62, 22], [56, 44], [44, 56], [32, 60],
                [20, 56], [8, 44], [2, 22]], EDGE, 3, BIG),
        sprite("PlayerAir", "Polygon", 64, 72, [0.36, 0.62, 0.98, 1],
               [[20, 0], [30, 10], [34, 10], [44, 0], [50, 20], [52, 40], [62, 66], [48, 52], [40, 64], [32, 68],
                [24, 64], [16, 52], [2, 66], [12, 40], [14, 20]], EDGE, 3, BIG),
    ]
    s["eye"] = sprite("Eye", "Circle", 14, 14, WHITE, None, INK, 4)
    # Coin: the face, then turning edge-on and back (frame 0 is also the resting sprite).
    gold = [0.98, 0.78, 0.20, 1]
    s["coin"] = [sprite("Coin{0}".format(i), "Circle", w, 44, gold, None, [0.72, 0.48, 0.08, 1], 4, BIG)
                 for i, w in enumerate((44, 34, 20, 8, 20, 34))]
    # Explosion: a star that grows and cools from yellow to smoke.
    boom = [([1.0, 0.92, 0.30, 1], 14, 6), ([1.0, 0.74, 0.18, 1], 22, 10), ([0.98, 0.50, 0.14, 1], 30, 15),
            ([0.90, 0.28, 0.12, 1], 36, 20), ([0.55, 0.30, 0.26, 1], 38, 26), ([0.45, 0.45, 0.48, 0.8], 38, 30)]
    s["explosion"] = [sprite("Explosion{0}".format(i), "Polygon", 80, 80, c, star(40, 40, r, r2, 8, 0.2 * i),
                             [1.0, 0.96, 0.80, 1], 2, BIG) for i, (c, r, r2) in enumerate(boom)]
    # Power-up: a lightning bolt, dull at rest, lit when active.
    bolt = [[26, 0], [50, 40], [34, 40], [46, 72], [14, 30], [30, 30], [18, 0]]
    s["powerUp"] = [sprite("PowerUpRest", "Polygon", 64, 72, [0.50, 0.53, 0.62, 1], bolt, EDGE, 2, BIG),
                    sprite("PowerUpActive", "Polygon", 64, 72, [1.0, 0.86, 0.20, 1], bolt, [1.0, 0.55, 0.10, 1], 4,
                           BIG)]
    # Game over: a heart at rest, broken and dark while the animation plays.
    heart = [[32, 0], [60, 30], [62, 46], [54, 58], [42, 60], [32, 50], [22, 60], [10, 58], [2, 46], [4, 30]]
    broken = [[32, 0], [60, 30], [62, 46], [54, 58], [42, 60], [34, 52], [38, 40], [28, 30], [34, 18], [26, 8],
              [4, 30], [2, 46], [10, 58], [22, 60], [30, 52]]
    s["gameOver"] = [sprite("GameOverRest", "Polygon", 64, 62, ROSE, heart, EDGE, 3, BIG),
                     sprite("GameOverActive", "Polygon", 64, 62, [0.45, 0.22, 0.30, 1], broken, EDGE, 3, BIG)]
    s["laser"] = sprite("Laser", "Rectangle", 10, 44, [1.0, 0.25, 0.55, 1], None, [1.0, 0.85, 0.92, 1], 2)
    s["launcher"] = sprite("Launcher", "Polygon", 60, 40, [0.40, 0.44, 0.56, 1],
                           [[0, 0], [60, 0], [60, 14], [40, 20], [36, 40], [24, 40], [20, 20], [0, 14]], EDGE, 2)
    s["floor"] = sprite("Floor", "Rectangle", 420, 8, [0.30, 0.34, 0.50, 1], None, INK, 0)
    s["shelf"] = sprite("Shelf", "Rectangle", 420, 8, [0.22, 0.25, 0.38, 1], None, INK, 0)
    return s


def laser_template(laser_sprite):
    nid = Ids(36000)
    write_json(RESOURCES / "Prefabs/Demo/Laser.json",
               {"root": {"id": nid(), "name": "Laser",
                         "components": [{"id": nid(), "type": "engine.SpriteRenderer",
                                         "fields": {"sprite": laser_sprite, "sortingOrder": 3}}],
                         "children": []}})
    return {"asset": "Prefabs/Demo/Laser"}


def world(nid, name, x, y, sprite_ref=None, order=1, children=()):
    o = {"id": nid(), "name": name, "transform": {"position": [x, y, 0]}, "components": [], "children": list(children)}
    if sprite_ref is not None:
        o["components"].append({"id": nid(), "type": "engine.SpriteRenderer",
                                "fields": {"sprite": sprite_ref, "sortingOrder": order}})
    return o


def renderer_id(o):
    return o["components"][0]["id"]


CAMERA_Y = 2.0  # the view spans heights -6 to 10


def screen_y(world_y):
    """Pixels below the top of the 800-pixel window for a world height."""
    return SCREEN_H / 2 - (world_y - CAMERA_Y) * PPU


def sound_demo_scene():
    nid = Ids(34000)
    s = demo_sprites()
    laser = laser_template(s["laser"])
    # Two rows: the player and the game-over heart stand on height 0 (their rest), on the floor.
    floor_y, top_y = 0.0, 5.0
    half = 60 * BIG / PPU / 2  # half the player's height at rest
    objects = [camera(nid, NIGHT, 8.0, CAMERA_Y)]
    objects.append(world(nid, "Floor", 0, floor_y - half - 0.08, s["floor"], 0))
    objects.append(world(nid, "Shelf", 0, top_y - 1.16, s["shelf"], 0))
    eyes = [world(nid, "Eye", dx, 0.25, s["eye"], 3) for dx in (-0.22, 0.22)]
    player = world(nid, "Player", -2.4, floor_y, s["player"][0], 2, eyes)
    game_over = world(nid, "GameOver", 2.4, floor_y, s["gameOver"][0], 2)
    power_up = world(nid, "PowerUp", -3.0, top_y, s["powerUp"][0], 2)
    coin = world(nid, "Coin", 0.0, top_y, s["coin"][0], 2)
    explosion = world(nid, "Explosion", 3.0, top_y, None, 2)
    explosion["components"].append({"id": nid(), "type": "engine.SpriteRenderer", "fields": {"sortingOrder": 2}})
    launcher_y = -4.0
    spawn = world(nid, "LaserSpawn", 0.0, launcher_y + 0.4, None)
    launcher = world(nid, "Launcher", 0.0, launcher_y, s["launcher"], 4)
    objects += [player, game_over, power_up, coin, explosion, launcher, spawn]

    source_id, demo_id = nid(), nid()

    def clips(kind):
        return [{"asset": "Sounds/Demo/{0}/{0}{1:02d}".format(kind, i)} for i in range(CLIPS_PER_KIND)]

    fields = {
        "audioSource": {"ref": source_id},
        "jumpSounds": clips("Jump"), "playerSprites": s["player"], "player": {"ref": player["id"]},
        "playerSpriteRenderer": {"ref": renderer_id(player)}, "gravityMulti": 15,
        "explosionSounds": clips("Explosion"), "explosionSprites": s["explosion"],
        "explosionSpriteRenderer": {"ref": renderer_id(explosion)},
        "coinSounds": clips("Coin"), "coinSprites": s["coin"], "coinSpriteRenderer": {"ref": renderer_id(coin)},
        "powerUpSounds": clips("PowerUp"), "powerUpSprites": s["powerUp"],
        "powerUpSpriteRenderer": {"ref": renderer_id(power_up)},
        "gameOverSounds": clips("GameOver"), "gameOverSprites": s["gameOver"],
        "gameOverSpriteRenderer": {"ref": renderer_id(game_over)}, "gameOverGo": {"ref": game_over["id"]},
        "gameOverGravityMulti": 25,
        "laserSounds": clips("Laser"), "laserPrefab": laser, "laserSpawnPosition": {"ref": spawn["id"]},
    }
    objects.append({"id": nid(), "name": "Demo",
                    "components": [{"id": source_id, "type": "AudioSource", "fields": {"volume": 0.8}},
                                   {"id": demo_id, "type": "Demo", "fields": fields}],
                    "children": []})

    soft = [0.80, 0.84, 0.95, 1]
    items = [label(nid, "Title", "Sound demo", 30, WHITE, 0, 36, 440, 44)[0],
             label(nid, "Keys", "1 jump   2 power-up   3 game over\n4 laser   5 coin   6 explosion", 17, soft,
                   0, 88, 460, 52)[0],
             label(nid, "Hint", "Each press plays the next of 30 sounds; hold 1 to keep jumping.", 14,
                   [0.62, 0.66, 0.80, 1], 0, 130, 470, 22)[0]]
    below = 60 * BIG / 2 + 30  # pixels from a figure's centre to its label
    tags = [("PowerUpLabel", "2  Power-up", -3.0, top_y), ("CoinLabel", "5  Coin", 0.0, top_y),
            ("ExplosionLabel", "6  Explosion", 3.0, top_y), ("PlayerLabel", "1  Jump", -2.4, floor_y),
            ("GameOverLabel", "3  Game over", 2.4, floor_y)]
    for name, caption, x, y in tags:
        items.append(label(nid, name, caption, 18, WHITE, x * PPU, screen_y(y) + below, 150, 26)[0])
    items.append(label(nid, "LaserLabel", "4  Laser", 18, WHITE, 0, screen_y(launcher_y) + 40, 150, 26)[0])
    objects.append(canvas(nid, "Canvas", items, raycaster=False))
    return {"objects": objects}


# ---- build list ---------------------------------------------------------------------------


def update_build_list():
    """Appends the demo scenes after the game's own, marked as demos; other entries stay."""
    path = ASSETS / "build.json"
    build = json.loads(path.read_text())
    names = [e if isinstance(e, str) else e.get("name") for e in build["scenes"]]
    scenes = [e for e, n in zip(build["scenes"], names) if n not in DEMOS]
    scenes += [{"name": n, "demo": True} for n in DEMOS]
    if scenes == build["scenes"]:
        return
    build["scenes"] = scenes
    entries = ", ".join(json.dumps(e) for e in scenes)
    rest = ",\n".join('  "{0}": {1}'.format(k, json.dumps(v)) for k, v in build.items() if k != "scenes")
    path.write_text('{\n  "scenes": [' + entries + "]" + (",\n" + rest if rest else "") + "\n}\n")


def main():
    write_json(ASSETS / "Scenes/SDKTest.json", sdk_test_scene())
    write_json(RESOURCES / "TestSDKSettings.json", sdk_settings())
    write_json(ASSETS / "Scenes/SaveDemo.json", save_demo_scene())
    write_json(ASSETS / "Scenes/SoundDemo.json", sound_demo_scene())
    update_build_list()


if __name__ == "__main__":
    main()
