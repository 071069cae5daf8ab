#!/usr/bin/env python3
"""Writes the screens that frame a run into assets/Scenes/Main.json and the level
mode's assets:

- under MainCanvas: the menu, the in-run panel with its countdown, the pause screen,
  the continue screen (revive offer and game-over view), the plain game-end panel and
  the level-end screen;
- under the HUD: the run's distance, the free-revive marker, the age stage and the
  level's progress bar;
- under LevelWorld: the level's controller with its goal, win effect, billboard and the
  billboard's browse arrows;
- Resources: the level design (LevelModeDesign), its world templates under
  Prefabs/LevelWorlds/ and the UI shapes the screens use.

Only objects of those names are replaced (or added); every other object keeps its text.
Object ids 30000 to 34999.

    scripts/make_run_screens.py [path/to/Main.json]
"""
import json
import math
import sys
from pathlib import Path

from scene_text import dumped, spans

SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/Scenes/Main.json"
RESOURCES = SCENE.resolve().parent.parent / "Resources"

INK = [0.13, 0.14, 0.20, 1]
PAPER = [0.93, 0.91, 0.85, 1]
CARD = [1, 1, 1, 0.94]
SHADE = [0.06, 0.07, 0.12, 0.62]
AMBER = [0.96, 0.66, 0.20, 1]
ACCENT = [0.20, 0.50, 0.90, 1]
GREEN = [0.28, 0.72, 0.42, 1]
VIDEO = [0.93, 0.42, 0.35, 1]
MUTED = [0.55, 0.56, 0.62, 1]
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]

UPPER_CENTER = 1
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
MIDDLE_RIGHT = 5

UI_LAYER = 5
STATE_MENU = 5
STATE_GAME = 9

ROUNDED = "Sprites/UI/Rounded"
DISC = "Sprites/UI/Disc"
RING = "Sprites/UI/Ring"
SHACKLE = "Sprites/UI/LockShackle"
HEART = "Sprites/UI/Heart"
COIN = "Sprites/Items/Coin"
GEM = "Sprites/Items/Gem"

_next = [30000]
# Pieces added after the screens first shipped take ids from the top of the block, so the
# ids written before them stay where they were.
_late = [34000]


def nid():
    _next[0] += 1
    assert _next[0] < _late[0], "the run screens' id range is used up"
    return _next[0]


def late_id():
    _late[0] += 1
    assert _late[0] < 35000, "the run screens' id range is used up"
    return _late[0]


# --- building blocks ---------------------------------------------------------------

def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"id": nid(), "type": "engine.RectTransform",
            "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
                       "sizeDelta": list(size), "pivot": list(pivot)}}


def at(x, y, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return rect((x, y), (x, y), pos, size, pivot)


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def obj(name, components, children=(), active=True, layer=UI_LAYER, position=(0, 0, 0), scale=None):
    o = {"id": nid(), "name": name, "transform": {"position": list(position)}, "layer": layer,
         "components": components, "children": list(children)}
    if scale:
        o["transform"]["scale"] = list(scale)
    if not active:
        o["active"] = False
    return o


def image(color, sprite=None, raycast=False, sliced=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    if sliced:
        fields.update(type=1, border=[16, 16, 16, 16])
    fields.update(extra)
    return {"id": nid(), "type": "engine.Image", "fields": fields}


def text(value, size, color, alignment=MIDDLE_CENTER):
    return {"id": nid(), "type": "engine.Text",
            "fields": {"text": value, "fontSize": size, "color": color, "alignment": alignment,
                       "raycastTarget": False}}


def localized(term):
    return {"id": nid(), "type": "engine.LocalizedText", "fields": {"term": term}}


def ref(component):
    return {"ref": component["id"]}


def label(name, value, size, color, transform, term=None, alignment=MIDDLE_CENTER):
    t = text(value, size, color, alignment)
    comps = [transform, t] + ([localized(term)] if term else [])
    return obj(name, comps), t


def call(target, method):
    return [{"target": target["id"], "method": method}]


def button(name, transform, color, target, method, children=(), caption=None, term=None, size=28,
           text_color=WHITE, active=True):
    """A rounded button; the label is its own child so it can carry a term."""
    kids = list(children)
    if caption is not None:
        lbl, _ = label("Label", caption, size, text_color, stretch(), term)
        kids.insert(0, lbl)
    return obj(name, [transform, image(color, ROUNDED, raycast=True, sliced=True),
                      {"id": nid(), "type": "engine.Button",
                       "fields": {"onClick": call(target, method) if target else []}}], kids, active=active)


def card(name, transform, children, color=CARD):
    return obj(name, [transform, image(color, ROUNDED, sliced=True)], children)


def shade(name="Shade"):
    """The dim layer over the run; it takes presses, so nothing under it is touched."""
    return obj(name, [stretch(), image(SHADE, raycast=True)])


def icon(name, sprite, transform, color=WHITE):
    return obj(name, [transform, image(color, sprite)])


def panel_object(name, panel_component, children, active=False):
    return obj(name, [stretch(), panel_component], children, active=active)


# --- UI shapes -----------------------------------------------------------------------

def rounded_points(w, h, r, steps=6):
    pts = []
    for cx, cy, a0 in ((w - r, r, -90), (w - r, h - r, 0), (r, h - r, 90), (r, r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append([round(cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3)])
    return pts


def arch_points(w, h, outer, inner, steps=10):
    """A lock's shackle: a thick upside-down U standing on the box's bottom."""
    cx = w / 2
    top = h - outer
    pts = [[cx - outer, 0], [cx - inner, 0]]
    for i in range(steps + 1):
        a = math.radians(180 - 180 * i / steps)
        pts.append([round(cx + inner * math.cos(a), 3), round(top + inner * math.sin(a), 3)])
    pts += [[cx + inner, 0], [cx + outer, 0]]
    for i in range(steps + 1):
        a = math.radians(180 * i / steps)
        pts.append([round(cx + outer * math.cos(a), 3), round(top + outer * math.sin(a), 3)])
    return pts


def heart_points(size, steps=24):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append([round(size / 2 + x * size / 36, 3), round(size * 0.55 + y * size / 36, 3)])
    return pts


def write_sprites():
    shapes = {
        "Rounded": {"shape": "Polygon", "width": 64, "height": 64, "color": WHITE, "pixelsPerUnit": 1,
                    "points": rounded_points(64, 64, 16)},
        "Disc": {"shape": "Circle", "width": 128, "height": 128, "color": WHITE, "pixelsPerUnit": 1},
        "LockShackle": {"shape": "Polygon", "width": 32, "height": 32, "color": WHITE, "pixelsPerUnit": 1,
                        "points": arch_points(32, 32, 11, 6)},
        "Heart": {"shape": "Polygon", "width": 64, "height": 64, "color": WHITE, "pixelsPerUnit": 1,
                  "points": heart_points(64)},
    }
    folder = RESOURCES / "Sprites/UI"
    folder.mkdir(parents=True, exist_ok=True)
    for name, fields in shapes.items():
        (folder / (name + ".json")).write_text(json.dumps({"type": "engine.Sprite", "fields": fields}, indent=1) + "\n")


# --- the menu ----------------------------------------------------------------------

def lock_badge():
    shackle = icon("Shackle", SHACKLE, at(0.5, 0.5, (20, 20), pos=(0, 8)), INK)
    body = obj("Body", [at(0.5, 0.5, (24, 18), pos=(0, -4)), image(INK, ROUNDED)])
    return obj("Lock", [at(1, 0.5, (32, 40), pos=(-26, 0)), ], [shackle, body])


def main_menu():
    menu = {"id": nid(), "type": "Quillrun.MainMenuPanel", "fields": {"_hideOnBackClick": False}}
    title, _ = label("Title", "Quillrun", 60, INK, at(0.5, 0.625, (420, 80)))
    play = button("PlayButton", at(0.5, 0.30, (260, 88)), AMBER, menu, "OnPlayClick", caption="Play",
                  term="Menu/Play", size=40)
    mode_text = text("Level Mode", 24, INK)
    mode_name = obj("ModeName", [rect((0, 0), (1, 1), pos=(-14, 0), size=(-28, 0)), mode_text])
    lock = lock_badge()
    pulse = {"id": nid(), "type": "Tolvane.TweenScaleOnEnable", "enabled": False,
             "fields": {"_duration": 0.6, "_tweenType": 14, "_loopType": 2, "_ignoreTimeScale": True,
                        "_startScaler": [1.08, 1.08, 1]}}
    mode = button("ModeButton", at(0.5, 0.30, (260, 60), pos=(0, -92)), PAPER, menu, "OnSwitchModeClick",
                  [mode_name, lock])
    mode["components"].append(pulse)
    replay_caption, _ = label("Label", "Replay", 22, WHITE, stretch(), term="Menu/Replay")
    replay = obj("ReplayPanel", [at(0.5, 0.30, (200, 48), pos=(0, -168)), image(ACCENT, ROUNDED, sliced=True)],
                 [replay_caption], active=False)
    menu["fields"].update(modeNameText=ref(mode_text), _switchModeButtonTween=ref(pulse),
                          _switchModeLockGO={"ref": lock["id"]}, _replayPanel={"ref": replay["id"]})
    return panel_object("MainMenuPanel", menu, [title, play, mode, replay], active=True)


# --- in the run ----------------------------------------------------------------------

def in_game_panel():
    panel = {"id": nid(), "type": "Tolvane.UI.InGamePanel", "fields": {"_hideOnBackClick": True}}
    bars = [obj("Bar", [at(0.5, 0.5, (8, 24), pos=(dx, 0)), image(WHITE)]) for dx in (-6, 6)]
    pause = button("PauseButton", at(1, 1, (56, 56), pos=(-14, -14), pivot=(1, 1)), [0.13, 0.14, 0.20, 0.78],
                   panel, "OnPauseClick", bars)
    number_text = text("3", 140, WHITE)
    number = obj("Number", [at(0.5, 0.55, (240, 200)), number_text,
                            {"id": nid(), "type": "Tolvane.TweenScaleOnEnable",
                             "fields": {"_duration": 0.3, "_tweenType": 30, "_ignoreTimeScale": True,
                                        "_startScaler": [0.6, 0.6, 1]}}])
    countdown = obj("Countdown", [stretch(), image([0.06, 0.07, 0.12, 0.35])], [number], active=False)
    panel["fields"].update(_countdownPanelGO={"ref": countdown["id"]}, _countdownText=ref(number_text))
    return panel_object("InGamePanel", panel, [pause, countdown]), panel


def pause_panel(in_game):
    panel = {"id": nid(), "type": "Tolvane.UI.PausePanel", "fields": {"_hideOnBackClick": False}}
    title, _ = label("Title", "Paused", 44, INK, at(0.5, 1, (300, 60), pos=(0, -56)), term="Game/Paused")
    resume = button("ResumeButton", at(0.5, 1, (240, 70), pos=(0, -146)), AMBER, in_game, "OnUnPauseClick",
                    caption="Resume", term="Game/Resume", size=32)
    settings = button("SettingsButton", at(0.5, 1, (240, 58), pos=(0, -230)), ACCENT, None, "",
                      caption="Settings", term="Setting/Settings", size=26)
    settings["components"].append({"id": nid(), "type": "Tolvane.UI.SettingButton"})
    menu = button("MenuButton", at(0.5, 1, (240, 58), pos=(0, -300)), PAPER, in_game, "OnBackToMenuClick",
                  caption="Menu", term="Game/Menu", size=26, text_color=INK)
    box = card("Card", at(0.5, 0.5, (320, 370)), [title, resume, settings, menu])
    return panel_object("PausePanel", panel, [shade(), box])


# --- continue and game over ------------------------------------------------------------

def balance(name, sprite, display, transform):
    amount_text = text("0", 24, INK, MIDDLE_LEFT)
    return obj(name, [transform], [
        icon("Icon", sprite, at(0, 0.5, (28, 28), pos=(14, 0))),
        obj("Amount", [rect((0, 0), (1, 1), pos=(18, 0), size=(-36, 0)), amount_text,
                       {"id": nid(), "type": display}])])


def price_button(name, transform, color, panel, method, sprite, price):
    price_text = text(str(price), 28, WHITE, MIDDLE_LEFT)
    kids = [icon("Icon", sprite, at(0, 0.5, (34, 34), pos=(34, 0))),
            obj("Price", [rect((0, 0), (1, 1), pos=(30, 0), size=(-76, 0)), price_text])]
    return button(name, transform, color, panel, method, kids), price_text


def continue_panel():
    panel = {"id": nid(), "type": "Quillrun.ContinuePanel", "fields": {"_hideOnBackClick": True}}
    # The revive offer.
    title, _ = label("Title", "Continue?", 42, INK, at(0.5, 1, (320, 56), pos=(0, -50)), term="Game/Continue?")
    ring_back = obj("Track", [stretch(), image([0.88, 0.88, 0.90, 1], DISC)])
    fill = image(AMBER, DISC, type=3, fillMethod=4, fillOrigin=2, fillClockwise=False)
    ring_fill = obj("Fill", [stretch(), fill])
    hole = obj("Hole", [stretch(12), image(WHITE, DISC)])
    count_text = text("4", 56, INK)
    count = obj("Seconds", [stretch(), count_text])
    ring = obj("Countdown", [at(0.5, 1, (132, 132), pos=(0, -170))], [ring_back, ring_fill, hole, count])
    video_icon = obj("Play", [at(0, 0.5, (30, 30), pos=(34, 0)), text("\u25b6", 26, WHITE)])
    video_label, _ = label("Label", "Free", 28, WHITE, rect((0, 0), (1, 1), pos=(24, 0), size=(-60, 0)),
                           term="Game/Free")
    video = button("VideoButton", at(0.5, 1, (260, 64), pos=(0, -300)), VIDEO, panel, "OnAdReviveClick",
                   [video_icon, video_label])
    coin_button, coin_cost = price_button("CoinButton", at(0.5, 1, (260, 64), pos=(0, -376)), AMBER, panel,
                                          "OnCoinReviveClick", COIN, 1500)
    gem_button, gem_cost = price_button("GemButton", at(0.5, 1, (260, 64), pos=(0, -338)), ACCENT, panel,
                                        "OnGemReviveClick", GEM, 5)
    coins = balance("CoinBalance", COIN, "CoinText", at(0.5, 0, (150, 36), pos=(0, 30)))
    gems = balance("GemBalance", GEM, "GemText", at(0.5, 0, (150, 36), pos=(0, 30)))
    skip = button("SkipButton", at(1, 1, (44, 44), pos=(-12, -12), pivot=(1, 1)), [0.80, 0.80, 0.84, 1], panel,
                  "OnBackClick", caption="\u2715", size=22, text_color=INK)
    revive = card("Revive", at(0.5, 0.5, (340, 500)),
                  [title, ring, video, gem_button, coin_button, coins, gems, skip])
    # The game-over view: the run's distance and coins, restart and back.
    over_title, _ = label("Title", "Game Over", 42, INK, at(0.5, 1, (320, 56), pos=(0, -50)), term="Game/Game Over")
    distance_text = text("0m", 64, INK)
    distance = obj("Distance", [at(0.5, 1, (300, 80), pos=(0, -140)), distance_text,
                                {"id": nid(), "type": "Quillrun.CurrentScoreText", "fields": {"text": None}}])
    distance["components"][2]["fields"]["text"] = ref(distance_text)
    caption, _ = label("Caption", "Distance", 20, MUTED, at(0.5, 1, (300, 28), pos=(0, -186)), term="Game/Distance")
    run_coins_text = text("0", 30, INK, MIDDLE_LEFT)
    run_coins = obj("RunCoins", [at(0.5, 1, (160, 44), pos=(0, -236))], [
        icon("Icon", COIN, at(0, 0.5, (34, 34), pos=(18, 0))),
        obj("Amount", [rect((0, 0), (1, 1), pos=(24, 0), size=(-48, 0)), run_coins_text,
                       {"id": nid(), "type": "InGameCoinUI", "fields": {"_coinAmountText": ref(run_coins_text)}}])])
    restart = button("RestartButton", at(0.5, 0, (260, 70), pos=(0, 112)), AMBER, panel, "OnRestartClick",
                     caption="Restart", term="Game/Restart", size=32)
    back = button("MenuButton", at(0.5, 0, (260, 58), pos=(0, 40)), PAPER, panel, "OnBackClick",
                  caption="Menu", term="Game/Menu", size=26, text_color=INK)
    over = card("GameOver", at(0.5, 0.5, (340, 440)), [over_title, distance, caption, run_coins, restart, back])
    over["active"] = False
    panel["fields"].update(
        _revivePanelGO={"ref": revive["id"]}, _gameOverPanelGO={"ref": over["id"]},
        _videoReviveButtonGO={"ref": video["id"]}, _coinReviveButtonGO={"ref": coin_button["id"]},
        _gemReviveButtonGO={"ref": gem_button["id"]}, _currentCoinAmntGO={"ref": coins["id"]},
        _currentGemAmntGO={"ref": gems["id"]}, _coinReviveCostText=ref(coin_cost), _gemReviveCostText=ref(gem_cost),
        _countdownText=ref(count_text), _countownFill=ref(fill))
    return panel_object("ContinuePanel", panel, [shade(), revive, over])


def game_end_panel():
    panel = {"id": nid(), "type": "Quillrun.GameEndPanel", "fields": {"_hideOnBackClick": True}}
    return panel_object("GameEndPanel", panel, [])


def level_end_panel():
    panel = {"id": nid(), "type": "Quillrun.LevelEndPanel", "fields": {"_hideOnBackClick": True}}
    title, _ = label("Title", "Level complete!", 34, INK, at(0.5, 1, (320, 56), pos=(0, -52)),
                     term="Game/Level complete!")
    header, _ = label("Header", "Reward", 22, MUTED, at(0.5, 1, (300, 30), pos=(0, -36)), term="Game/Reward")
    coin_text = text("0", 30, INK, MIDDLE_LEFT)
    coin_line = obj("CoinLine", [at(0.5, 1, (170, 44), pos=(0, -82))], [
        icon("Icon", COIN, at(0, 0.5, (36, 36), pos=(18, 0))),
        obj("Amount", [rect((0, 0), (1, 1), pos=(26, 0), size=(-52, 0)), coin_text])])
    gem_text = text("0", 30, INK, MIDDLE_LEFT)
    gem_line = obj("GemLine", [at(0.5, 1, (170, 44), pos=(0, -132))], [
        icon("Icon", GEM, at(0, 0.5, (36, 36), pos=(18, 0))),
        obj("Amount", [rect((0, 0), (1, 1), pos=(26, 0), size=(-52, 0)), gem_text])])
    reward = obj("Reward", [at(0.5, 1, (300, 170), pos=(0, -100), pivot=(0.5, 1))], [header, coin_line, gem_line])
    # The header, then each of the reward's lines, a moment apart as the screen comes up.
    toggler = {"id": late_id(), "type": "Tolvane.ToggleChildrenOneByOne",
               "fields": {"_startDelay": 0.2, "_toggleDelay": 0.25, "_ignoreTimeScale": True}}
    reward["components"].append(toggler)
    next_button = button("NextButton", at(0.5, 0, (260, 70), pos=(0, 112)), GREEN, panel, "OnRestartClick",
                         caption="Next level", term="Game/Next level", size=30)
    back = button("MenuButton", at(0.5, 0, (260, 58), pos=(0, 40)), PAPER, panel, "OnBackClick",
                  caption="Menu", term="Game/Menu", size=26, text_color=INK)
    box = card("Card", at(0.5, 0.5, (340, 460)), [title, reward, next_button, back])
    panel["fields"].update(_childToggler=ref(toggler), _rewardParent={"ref": reward["id"]}, _coinText=ref(coin_text),
                           _gemText=ref(gem_text))
    return panel_object("LevelEndPanel", panel, [shade(), box])


# --- the HUD -------------------------------------------------------------------------

def hud_children():
    # The right-hand column under the pause button's row: distance, age stage, level progress.
    # The right column, below the gear's place: this run's distance and the age stage.
    score_text = text("0m", 34, INK, MIDDLE_RIGHT)
    score = obj("RunDistance", [at(1, 1, (170, 44), pos=(-14, -176), pivot=(1, 1)), score_text,
                                {"id": nid(), "type": "Quillrun.InGameScoreUI", "fields": {"_scoreText": ref(score_text)}}])
    heart = obj("FreeRevive", [at(1, 1, (30, 30), pos=(-190, -184), pivot=(1, 1)), image(VIDEO, HEART)], active=False)
    marker = obj("FreeReviveMarker", [at(0.5, 1, (1, 1)),
                                      {"id": nid(), "type": "Quillrun.InGameFreeReviveUI",
                                       "fields": {"_freeReviveGO": {"ref": heart["id"]}}}])
    stage_text = text("Baby", 18, INK, MIDDLE_RIGHT)
    next_text = text("Child at checkpoint 1", 14, MUTED, MIDDLE_RIGHT)
    stage = obj("AgeStage", [at(1, 1, (220, 50), pos=(-14, -220), pivot=(1, 1)),
                             {"id": nid(), "type": "Quillrun.InGameStatPanel",
                              "fields": {"_ageStageText": ref(stage_text), "_nextStageText": ref(next_text),
                                         "_nextStageString": "{0} at checkpoint {1}"}}], [
        obj("Stage", [rect((0, 0.5), (1, 1)), stage_text]),
        obj("Next", [rect((0, 0), (1, 0.5)), next_text])])
    fill = obj("Fill", [stretch(), image(GREEN)])
    fill_area = obj("FillArea", [stretch(3)], [fill])
    perc_text = text("0%", 18, INK, MIDDLE_LEFT)
    perc = obj("Percent", [at(1, 0.5, (60, 24), pos=(36, 0)), perc_text])
    slider = {"id": nid(), "type": "engine.Slider",
              "fields": {"fillRect": {"ref": fill["components"][0]["id"]}, "minValue": 0, "maxValue": 1600}}
    # Top right under the pause button; the level's controller shows it as the run starts.
    progress = obj("LevelProgress", [at(1, 1, (150, 14), pos=(-74, -88), pivot=(1, 1)),
                                     image([0.85, 0.86, 0.90, 0.9]), slider],
                   [fill_area, perc], active=False)
    return [score, heart, marker, stage, progress], slider, perc_text


# --- the level world -----------------------------------------------------------------

def text_renderer(value, size, color, chars=0.05):
    return {"id": nid(), "type": "engine.TextRenderer",
            "fields": {"text": value, "fontSize": size, "characterSize": chars, "color": color, "sortingOrder": 6}}


def sprite_renderer(sprite, color=WHITE, order=5):
    return {"id": nid(), "type": "engine.SpriteRenderer",
            "fields": {"sprite": {"asset": sprite}, "color": color, "sortingOrder": order}}


def level_land(slider, perc_text):
    controller = {"id": nid(), "type": "Quillrun.LevelLandController",
                  "fields": {"winSound": {"asset": "Sounds/powerup"}, "slider": ref(slider), "percText": ref(perc_text)}}
    # The goal: a tall chequered gate at the level's distance.
    pole_l = obj("PoleLeft", [sprite_renderer("Sprites/Run/MarkerPole", [0.2, 0.2, 0.25, 1])], layer=0,
                 position=(-3, 6, 0), scale=(1.2, 12, 1))
    pole_r = obj("PoleRight", [sprite_renderer("Sprites/Run/MarkerPole", [0.2, 0.2, 0.25, 1])], layer=0,
                 position=(3, 6, 0), scale=(1.2, 12, 1))
    banner = obj("Banner", [sprite_renderer("Sprites/Run/MarkerFlag", GREEN, 6)], layer=0, position=(0, 11, 0),
                 scale=(7, 3, 1))
    finish = obj("Finish", [text_renderer("FINISH", 48, WHITE, 2.2)], layer=0, position=(0, 11, 0))
    confetti = obj("WinConfetti", [{"id": nid(), "type": "engine.ParticleSystem", "fields": {
        "sortingOrder": 12, "playOnAwake": True, "looping": False, "duration": 1.5, "emissionRate": 0,
        "burstCount": 60, "maxParticles": 80, "startLifetime": 1.6, "startSpeed": 22, "startSize": 1.0,
        "endSize": 0.6, "startColor": AMBER, "endColor": [0.3, 0.75, 1.0, 0], "gravity": [0, -20, 0],
        "shapeRadius": 1.0, "seed": 41, "sprite": {"asset": "Sprites/Run/FxConfetti"}, "stopAction": 1}}],
        layer=0, position=(0, 8, 0), active=False)
    goal = obj("Goal", [], [pole_l, pole_r, banner, finish, confetti], layer=0, position=(1600, 0, 0))
    # The billboard beside the start.
    board = obj("Board", [sprite_renderer(ROUNDED, [0.99, 0.97, 0.90, 1], 4)], layer=0, position=(0, 0, 0),
                scale=(0.23, 0.16, 1))
    post = obj("Post", [sprite_renderer("Sprites/Run/MarkerPole", [0.45, 0.32, 0.2, 1], 3)], layer=0,
               position=(0, -6, 0), scale=(0.8, 8, 1))
    level_text = text_renderer("Lv. 1", 48, INK, 5.0)
    level = obj("Level", [level_text], layer=0, position=(0, 2.9, 0))
    header_text = text_renderer("", 32, [0.35, 0.36, 0.42, 1], 4.4)
    header = obj("Header", [header_text], layer=0, position=(0, 0.2, 0))
    amount_text = text_renderer("", 36, INK, 5.0)
    amount = obj("Amount", [amount_text], layer=0, position=(-2.4, -2.7, 0))
    picture_sr = sprite_renderer(COIN, WHITE, 6)
    picture = obj("Picture", [picture_sr], layer=0, position=(1.2, -2.7, 0), scale=(2, 2, 1))
    obtained = obj("Obtained", [text_renderer("\u2713", 48, GREEN, 3.0)], layer=0, position=(5.6, 2.6, 0),
                   active=False)
    billboard = obj("Billboard", [{"id": nid(), "type": "Quillrun.LevelBillboard", "fields": {
        "_levelText": ref(level_text), "_levelRewardObtainedGO": {"ref": obtained["id"]},
        "_levelBonusHeaderText": ref(header_text), "_levelBonusRewardsText": ref(amount_text),
        "_levelBonusRewardsSR": ref(picture_sr)}}], [post, board, level, header, amount, picture, obtained],
        layer=0, position=(12, 9, 0))
    # The browse arrows: a small screen canvas held under the billboard, in the menu only.
    arrows = []
    for name, caption, method, dx in (("PrevButton", "\u2039", "OnPrevRewardClick", -140),
                                      ("NextButton", "\u203a", "OnNextRewardClick", 140)):
        arrows.append(button(name, at(0.5, 0.5, (48, 64), pos=(dx, 0)), [0.13, 0.14, 0.20, 0.78], controller,
                             method, caption=caption, size=34))
    camera = {"ref": 1101}
    follower = obj("Arrows", [
        rect((0, 0), (0, 0), size=(330, 64)),
        {"id": nid(), "type": "Tolvane.UI.PanelFollower",
         "fields": {"_targetTF": {"ref": billboard["id"]}, "_camera": camera, "_offset": [0, 0, 0]}}], arrows)
    browse = obj("BonusBrowse", [
        stretch(),
        {"id": nid(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 18}},
        {"id": nid(), "type": "engine.GraphicRaycaster"},
        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_GAME, "_active": False}},
        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_MENU, "_active": True}},
    ], [follower])
    controller["fields"].update(endGoalTF={"ref": goal["id"]}, winVFX={"ref": confetti["id"]})
    return obj("LevelLand", [controller], [goal, billboard, browse], layer=0)


# --- level design ----------------------------------------------------------------------

def floors(names):
    return [{"asset": "Prefabs/Floors/" + n} for n in names]


def write_level_design():
    """Two worlds: the first half of every hundred levels mixes easy and medium floors,
    the second half medium and hard ones."""
    worlds = {"Meadow": ["Easy1", "Easy2", "Easy3", "Medium1", "Medium2"],
              "Ridge": ["Medium1", "Medium2", "Medium3", "Hard1", "Hard2"]}
    folder = RESOURCES / "Prefabs/LevelWorlds"
    folder.mkdir(parents=True, exist_ok=True)
    for i, (name, names) in enumerate(worlds.items()):
        root = {"id": 1, "name": name, "transform": {"position": [0, 0, 0]}, "components": [
            {"id": 2, "type": "Quillrun.LevelWorldLoader", "fields": {
                "introFloors": floors(["Intro1", "Intro2"]), "bufferFloor": {"asset": "Prefabs/Floors/Buffer"},
                "levelFloors": floors(names)}}], "children": []}
        (folder / (name + ".json")).write_text(json.dumps({"root": root}, indent=1) + "\n")
    design = {"type": "Quillrun.LevelModeDesign", "fields": {"levelBalances": [
        {"level": 50, "worldLoaderObj": {"asset": "Prefabs/LevelWorlds/Meadow"}},
        {"level": 100, "worldLoaderObj": {"asset": "Prefabs/LevelWorlds/Ridge"}}]}}
    (RESOURCES / "LevelModeDesign.json").write_text(json.dumps(design, indent=1) + "\n")


def hud_switch(hud_id):
    """Keeps the run's HUD off while the menu is up (an object of the canvas that stays on)."""
    return {"id": late_id(), "name": "RunHudSwitch", "transform": {"position": [0, 0, 0]}, "layer": UI_LAYER,
            "components": [{"id": late_id(), "type": "engine.RectTransform",
                            "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [0, 0],
                                       "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
                           {"id": late_id(), "type": "Quillrun.RunHudVisibility", "fields": {"_hudGO": {"ref": hud_id}}}],
            "children": []}


def source_object_id(name):
    source = SCENE.read_text()
    for found, start, end in spans(source)[0]:
        if found == name:
            return json.loads(source[start:end])["id"]
    raise SystemExit(f"{name} is not in the scene; run the script that writes it first")


# --- writing -------------------------------------------------------------------------

def replace_children(parent, mine, front=True):
    """Our children of a parent another script owns: replaced where they stand, new ones
    placed first (or last)."""
    names = {c["name"] for c in parent["children"]}
    kept = [mine.get(c["name"], c) for c in parent["children"]]
    new = [c for c in mine.values() if c["name"] not in names]
    parent["children"] = (new + kept) if front else (kept + new)
    return parent


def main():
    write_sprites()
    write_level_design()
    in_game, in_game_component = in_game_panel()
    screens = [main_menu(), in_game, pause_panel(in_game_component), game_end_panel(), continue_panel(),
               level_end_panel()]
    hud, slider, perc_text = hud_children()
    land = level_land(slider, perc_text)
    screens.append(hud_switch(source_object_id("HUD")))
    parents = {"MainCanvas": {s["name"]: s for s in screens}, "HUD": {c["name"]: c for c in hud},
               "LevelWorld": {land["name"]: land}}
    source = SCENE.read_text()
    objects, _ = spans(source)
    pieces, at_, placed = [], 0, set()
    for name, start, end in objects:
        if name not in parents:
            continue
        column = start - source.rindex("\n", 0, start) - 1
        o = json.loads(source[start:end])
        mine = parents[name]
        if name == "MainCanvas":
            # Our screens first, in our order: drawn under the other screens and overlays.
            others = [c for c in o["children"] if c["name"] not in mine]
            o["children"] = list(mine.values()) + others
        else:
            replace_children(o, mine, front=(name == "HUD"))
        pieces += [source[at_:start], dumped(o, column)]
        at_ = end
        placed.add(name)
    missing = set(parents) - placed
    assert not missing, f"not in the scene: {sorted(missing)}; run the scripts that write them first"
    pieces.append(source[at_:])
    SCENE.write_text("".join(pieces))
    json.loads(SCENE.read_text())  # still one valid scene


if __name__ == "__main__":
    main()
