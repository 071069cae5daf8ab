#!/usr/bin/env python3
"""Writes the economy's objects of assets/Scenes/Main.json: the menu's coin and gem
counters (CurrencyCanvas), the gain effect's canvas (CoinFX), and under the HUD the
run's coin counter (RunCoinCounter) and the power-up bar (PowerUpBar). Only those
objects are replaced (or added at the end); every other object keeps its text.

    scripts/make_currency_ui.py [path/to/Main.json]
"""
import json
import sys
from pathlib import Path

from scene_text import dumped, spans

SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/Scenes/Main.json"

INK = [0.12, 0.10, 0.18, 1]
CARD = [1, 1, 1, 0.88]
AMBER = [0.98, 0.72, 0.16, 1]
AMBER_DARK = [0.55, 0.33, 0.02, 1]
GEM_BLUE = [0.16, 0.45, 0.85, 1]
VIDEO = [0.95, 0.45, 0.35, 1]
WHITE = [1, 1, 1, 1]

MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
MIDDLE_RIGHT = 5

UI_LAYER = 5
STATE_MENU = 5
STATE_GAME = 9

# The menu's counters sit side by side at the top right, one row below the HUD's ink
# meter: clear of its percentage, of the run's coin counter at the left, of the
# checkpoint rows and of the settings gear below them, also in the narrow portrait window.
COUNTER_SIZE = (120, 40)
COUNTER_TOP = 64
GEM_COUNTER_RIGHT = 12
COIN_COUNTER_RIGHT = GEM_COUNTER_RIGHT + COUNTER_SIZE[0] + 8
ICON_INSET = 22
ICON_SIZE = 30

# This script's ids: 9100 to 9999.
_next = [9100]


def nid():
    _next[0] += 1
    assert _next[0] < 10000, "the economy's id range is used up"
    return _next[0]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"id": nid(), "type": "engine.RectTransform",
            "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
                       "sizeDelta": list(size), "pivot": list(pivot)}}


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def obj(name, components, children=(), active=True):
    o = {"id": nid(), "name": name, "transform": {"position": [0, 0, 0]}, "layer": UI_LAYER,
         "components": components, "children": list(children)}
    if not active:
        o["active"] = False
    return o


def image(color, sprite=None, raycast=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    return {"id": nid(), "type": "engine.Image", "fields": fields}


def text(value, size, color, alignment=MIDDLE_LEFT):
    return {"id": nid(), "type": "engine.Text",
            "fields": {"text": value, "fontSize": size, "alignment": alignment, "color": color,
                       "raycastTarget": False}}


def ref(component):
    return {"ref": component["id"]}


def top_right(right, top, size, pivot=(1, 1)):
    return rect((1, 1), (1, 1), pos=(-right, -top), size=size, pivot=pivot)


def icon_centre(right):
    """Where a counter's icon sits, from the top right corner."""
    return right + COUNTER_SIZE[0] - ICON_INSET, COUNTER_TOP + COUNTER_SIZE[1] / 2


def counter(name, right, sprite, display):
    """A card with the currency's icon and its amount, as the menu shows a balance."""
    amount_text = text("0", 26, INK)
    amount = obj("Amount", [rect((0, 0), (1, 1), pos=(22, 0), size=(-52, 0)), amount_text,
                            {"id": nid(), "type": display}])
    icon = obj("Icon", [rect((0, 0.5), (0, 0.5), pos=(ICON_INSET, 0), size=(ICON_SIZE, ICON_SIZE)), image(WHITE, sprite)])
    return obj(name, [top_right(right, COUNTER_TOP, COUNTER_SIZE), image(CARD)], [icon, amount])


def currency_canvas():
    coins = counter("CoinCounter", COIN_COUNTER_RIGHT, "Sprites/Items/Coin", "CoinText")
    coins["children"][1]["components"][2]["fields"] = {"_useReadableFormat": True}
    gems = counter("GemCounter", GEM_COUNTER_RIGHT, "Sprites/Items/Gem", "GemText")
    # The balances belong to the menu: off while a run is played, back with the menu.
    return obj("CurrencyCanvas", [
        {"id": nid(), "type": "engine.RectTransform", "fields": {}},
        {"id": nid(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 15}},
        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_GAME, "_active": False}},
        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_MENU, "_active": True}},
    ], [coins, gems])


def gain_effect(name, right, source_y, sprite, label_color):
    """One currency's burst: icons leave a point in the middle of the screen, under the
    "+n" label, and fly into a copy of the counter's icon laid over the real one, which
    the shake handler jolts."""
    x, y = icon_centre(right)
    landing = obj("Counter", [top_right(x, y, (ICON_SIZE, ICON_SIZE), pivot=(0.5, 0.5)), image(WHITE, sprite)])
    label_text = text("+0", 30, label_color, MIDDLE_CENTER)
    label = obj("Label", [rect((0.5, source_y), (0.5, source_y), pos=(0, 118), size=(120, 44)), image(CARD)],
                [obj("Text", [stretch(), label_text])])
    shake = {"id": nid(), "type": "EffectShakeHandler",
             "fields": {"shakeDuration": 1.5, "strength": 3, "kick": 0.22, "_target": {"ref": landing["components"][0]["id"]}}}
    burst = {"id": nid(), "type": "CurrencyBurst",
             "fields": {"emissionRate": 10, "duration": 1, "sprite": {"asset": sprite}, "iconSize": 28, "spread": 80,
                        "_target": ref(landing["components"][0]), "_shakeHandler": ref(shake)}}
    # The whole screen, so its children anchor like the counters; icons leave its pivot.
    effect = obj(name, [rect((0, 0), (1, 1), pivot=(0.5, source_y)), burst, shake], [label, landing], active=False)
    return effect, burst, shake, label_text


def coin_fx():
    coins, coin_burst, coin_shake, coin_label = gain_effect("CoinEffect", COIN_COUNTER_RIGHT, 0.56,
                                                           "Sprites/Items/Coin", AMBER_DARK)
    # A gem gain beside a coin gain (a reward of both) bursts a little lower, its label clear of the coins'.
    gems, gem_burst, gem_shake, gem_label = gain_effect("GemEffect", GEM_COUNTER_RIGHT, 0.40, "Sprites/Items/Gem",
                                                        GEM_BLUE)
    canvas = {"id": nid(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 25}}
    # Kept across scene loads: the copy in a reloaded "Main" gives way to the first one.
    return obj("CoinFX", [
        {"id": nid(), "type": "engine.RectTransform", "fields": {}}, canvas,
        {"id": nid(), "type": "CoinFXPersistent", "fields": {"myCanvas": ref(canvas)}},
        {"id": nid(), "type": "CoinFxPanel", "fields": {
            "coinFX": ref(coin_burst), "fX_EffectHandler": ref(coin_shake), "text": ref(coin_label),
            "_gemFX": ref(gem_burst), "_gemEffectHandler": ref(gem_shake), "_gemAmountText": ref(gem_label)}},
    ], [coins, gems])


def run_coin_counter():
    """The coins of this run, top left under the ink meter: an amber card, so it does not
    read as the balance."""
    amount = text("0", 26, INK)
    icon = obj("Icon", [rect((0, 0.5), (0, 0.5), pos=(22, 0), size=(ICON_SIZE, ICON_SIZE)), image(WHITE, "Sprites/Items/Coin")])
    label = obj("Amount", [rect((0, 0), (1, 1), pos=(22, 0), size=(-52, 0)), amount])
    return obj("RunCoinCounter", [
        rect((0, 1), (0, 1), pos=(24, -68), size=(112, 40), pivot=(0, 1)),
        image([1.0, 0.93, 0.72, 0.92]),
        {"id": nid(), "type": "InGameCoinUI", "fields": {"_coinAmountText": ref(amount)}},
    ], [icon, label])


POWER_UPS = [  # row field, name, icon, default price, buy and video methods
    ("tinyDashUI", "TinyDash", "Sprites/Items/TinyDash", 750, "BuyTinyDash", "BuyTinyDashAd"),
    ("superDashUI", "SuperDash", "Sprites/Items/SuperDash", 1500, "BuySuperDash", "BuySuperDashAd"),
    ("bikeBoostUI", "Bike", "Sprites/Items/Bike", 1000, "BuyBike", "BuyBikeAd"),
]
BUTTON_SIZE = (96, 80)
BUTTON_GAP = 8


def power_up_button(bar_id, name, sprite, price, buy, video, right):
    icon = obj("Icon", [rect((0.5, 1), (0.5, 1), pos=(0, -6), size=(40, 40), pivot=(0.5, 1)), image(WHITE, sprite)])
    price_text = text(str(price), 18, INK)
    price_tag = obj("PriceTag", [rect((0, 0), (1, 0), pos=(0, 4), size=(-8, 26), pivot=(0.5, 0))], [
        obj("Coin", [rect((0, 0.5), (0, 0.5), pos=(12, 0), size=(18, 18)), image(WHITE, "Sprites/Items/Coin")]),
        obj("Price", [rect((0, 0), (1, 1), pos=(14, 0), size=(-26, 0)), price_text])])
    owned_text = text("x0", 20, INK, MIDDLE_CENTER)
    owned_tag = obj("OwnedTag", [rect((0, 0), (1, 0), pos=(0, 4), size=(-8, 26), pivot=(0.5, 0)), owned_text],
                    active=False)
    video_button = obj("VideoButton", [
        rect((1, 1), (1, 1), pos=(8, 8), size=(32, 32), pivot=(1, 1)), image(VIDEO, raycast=True),
        {"id": nid(), "type": "engine.Button", "fields": {"onClick": [{"target": bar_id, "method": video}]}},
    ], [obj("Label", [stretch(), text("\u25b6", 20, WHITE, MIDDLE_CENTER)])], active=False)
    button = obj(name + "Button", [
        rect((1, 0), (1, 0), pos=(-right, 0), size=BUTTON_SIZE, pivot=(1, 0)), image([1, 1, 1, 0.9], raycast=True),
        {"id": nid(), "type": "engine.Button", "fields": {"onClick": [{"target": bar_id, "method": buy}]}},
    ], [icon, price_tag, owned_tag, video_button])
    row = {"buttonGO": {"ref": button["id"]}, "videoAdButton": {"ref": video_button["id"]},
           "priceGO": {"ref": price_tag["id"]}, "ownedGO": {"ref": owned_tag["id"]},
           "boostPrice": ref(price_text), "ownedAmount": ref(owned_text)}
    return button, row


def power_up_bar():
    """Bottom right, below the ground line: tiny dash, super dash, bike."""
    bar_id = nid()
    buttons, fields = [], {}
    count = len(POWER_UPS)
    for i, (field, name, sprite, price, buy, video) in enumerate(POWER_UPS):
        right = (count - 1 - i) * (BUTTON_SIZE[0] + BUTTON_GAP)
        button, row = power_up_button(bar_id, name, sprite, price, buy, video, right)
        buttons.append(button)
        fields[field] = row
    width = count * BUTTON_SIZE[0] + (count - 1) * BUTTON_GAP
    return obj("PowerUpBar", [
        rect((1, 0), (1, 0), pos=(-12, 12), size=(width, BUTTON_SIZE[1]), pivot=(1, 0)),
        {"id": bar_id, "type": "BuyPowerUp", "fields": fields},
    ], buttons)


def main():
    roots = [currency_canvas(), coin_fx()]
    hud_children = {"RunCoinCounter": run_coin_counter(), "PowerUpBar": power_up_bar()}
    source = SCENE.read_text()
    objects, close = spans(source)
    pieces, at, placed = [], 0, set()
    for name, start, end in objects:
        column = start - source.rindex("\n", 0, start) - 1
        mine = next((o for o in roots if o["name"] == name), None)
        if name == "HUD":
            # The HUD belongs to the run's content script: only our widgets under it change.
            hud = json.loads(source[start:end])
            kept = [hud_children.get(c["name"], c) for c in hud["children"]]
            names = {c["name"] for c in hud["children"]}
            hud["children"] = [c for c in hud_children.values() if c["name"] not in names] + kept
            mine = hud
        if mine is not None:
            pieces += [source[at:start], dumped(mine, column)]
            at = end
            placed.add(name)
    assert "HUD" in placed, "the run's HUD is not in the scene; run scripts/author_run_content.py first"
    missing = [o for o in roots if o["name"] not in placed]
    if missing:
        pieces.append(source[at:close].rstrip())
        pieces += [",\n    " + dumped(o, 4) for o in missing]
        pieces.append("\n  " + source[close:])
    else:
        pieces.append(source[at:])
    SCENE.write_text("".join(pieces))
    json.loads(SCENE.read_text())  # still one valid scene


if __name__ == "__main__":
    main()
