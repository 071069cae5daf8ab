#!/usr/bin/env python3
"""Writes the ads' and purchases' content: the ads manager, the banner controller and
the SDK driver among the permanent objects (Prefabs/PermanentObjects.json), the coin
offer's and the first-ad reward's screens as children of MainCanvas in
assets/Scenes/Main.json, the offer's settings asset, the "VideoAd" sprite and the
terms of these screens. Only this script's objects (ids 40000 to 44999) are replaced
or added; every other object keeps its text.

    scripts/make_ads_content.py [path/to/Main.json]
"""
import json
import sys
from pathlib import Path

from png_file import write_png_file
import ui_builder
from scene_text import IdBlock, append_missing_terms, dumped, replace_template_children
from palette import INK, BODY, ACCENT

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(40000, 45000)
VIDEO = [0.95, 0.45, 0.35, 1]
STATE_MENU = 5

# The ad units of the publisher's network (made-up configuration of this build): the
# rewarded units in the agent's order (its 14, then energy, calendar and wheel), the
# interstitial and the banner.
REWARDED_TAGS = ["Revive", "DailyLogin", "Gadget1", "Gadget2", "Gadget3", "OfflineReward", "DoubleReward", "Trial",
                 "FreeCoins", "Achievement", "OnlineReward", "FirstReward", "ItemUnlock", "ItemUpgrade", "Energy",
                 "MonthLogin", "FortuneWheel"]


def unit(platform, kind, name):
    return "quillrun-%s-%s-%s" % (platform, kind, name.lower())


def Ids(start, stop):
    """Ids of this script numbered after `start`, below `stop`."""
    return IdBlock(start, stop, IDS)


# --- the permanent objects ------------------------------------------------------------

def permanent_objects():
    nid = Ids(40000, 40100)
    ads = {"id": nid(), "name": "AdsManager", "components": [{"id": nid(), "type": "Tolvane.AdsManager", "fields": {
        "_androidRewardedAdIds": [unit("android", "rewarded", t) for t in REWARDED_TAGS],
        "_otherRewardedAdIds": [unit("ios", "rewarded", t) for t in REWARDED_TAGS],
        "_androidInterstitialAdId": unit("android", "interstitial", "gameover"),
        "_androidBannerAdId": unit("android", "banner", "menu"),
        "_iOSInterstitialAdId": unit("ios", "interstitial", "gameover")}}]}
    banner = {"id": nid(), "name": "BannerAdsController", "components": [
        {"id": nid(), "type": "Tolvane.BannerAdsController",
         "fields": {"_placements": [{"state": STATE_MENU, "placementId": "menu_banner"}]}}]}
    loader = {"id": nid(), "name": "VetriskLoader", "components": [{"id": nid(), "type": "VetriskLoader"}]}
    return [ads, banner, loader]


def write_permanent_objects():
    """Replaces this script's children of the template's root (or adds them at the end)."""
    replace_template_children(RES / "Prefabs/PermanentObjects.json", lambda o: o.get("id") in IDS, permanent_objects())


# --- screens --------------------------------------------------------------------------

class Ui(ui_builder.PanelUi):
    """The shared panel builders, numbering from this script's block."""

    def __init__(self, start, stop):
        super().__init__(Ids(start, stop))


def video_ad_multiplier_panel():
    u = Ui(40100, 41000)
    panel_id = u.nid()
    title, _ = u.label("Title", "Run Rewards", 32, INK, u.at(0, 170, 340, 48), term="Menu/Run Rewards")
    coins, coin_text = u.amount_line("CoinLine", "Sprites/Items/Coin", 100)
    gems, gem_text = u.amount_line("GemLine", "Sprites/Items/Gem", 40, 36)
    offer, offer_text = u.label("Offer", "x2 Rewards", 30, VIDEO, u.at(0, -25, 340, 44))
    watch = u.button("WatchButton", "Watch Video", "Button/Watch Video", VIDEO, panel_id, "OnAdMultiplyClick",
                     0, -95, icon="VideoAd")
    collect = u.button("CollectButton", "Collect", "Button/Collect", ACCENT, panel_id, "OnCollectClick", 0, -175)
    panel = {"id": panel_id, "type": "Tolvane.UI.VideoAdMultiplierPanel", "fields": {
        "_hideOnBackClick": True,
        "_coinAmountText": {"ref": coin_text["id"]}, "_gemAmountText": {"ref": gem_text["id"]},
        "_rewardMultiplierText": {"ref": offer_text["id"]},
        "_adMultiplyButton": {"ref": watch["id"]}, "_collectButton": {"ref": collect["id"]},
        "_multiplierAnimTime": 0.5}}
    return u.obj("VideoAdMultiplierPanel", [u.stretch(), panel],
                 u.card(440, [title, coins, gems, offer, watch, collect]), active=False)


def first_ad_rewards_panel():
    u = Ui(41000, 42000)
    panel_id = u.nid()
    title, _ = u.label("Title", "A Gift for You", 32, INK, u.at(0, 150, 340, 48), term="Menu/A Gift for You")
    body, _ = u.label("Body", "Watch one video and these are yours.", 22, BODY, u.at(0, 105, 340, 40),
                      term="Menu/Watch one video and these are yours.")
    coins, coin_text = u.amount_line("CoinLine", "Sprites/Items/Coin", 40)
    coin_text["fields"]["text"] = "500"
    gems, gem_text = u.amount_line("GemLine", "Sprites/Items/Gem", -20, 36)
    gem_text["fields"]["text"] = "5"
    watch = u.button("WatchButton", "Watch Video", "Button/Watch Video", VIDEO, panel_id, "OnAdClick", 0, -95,
                     icon="VideoAd")
    later = u.button("LaterButton", "Later", "Button/Later", [0.55, 0.56, 0.62, 1], panel_id, "OnCloseClick",
                     0, -170, w=200, h=52)
    panel = {"id": panel_id, "type": "FirstAdRewardsPanel", "fields": {
        "_hideOnBackClick": True,
        "_reward": {"items": [{"type": 1, "amount": 500}, {"type": 2, "amount": 5}]}}}
    return u.obj("FirstAdRewardsPanel", [u.stretch(), panel],
                 u.card(400, [title, body, coins, gems, watch, later]), active=False)


# The ids of scripts/make_main_canvas.py, whose children of the canvas come after the
# other scripts' screens.
CANVAS_SCRIPT_IDS = range(5000, 6000)


def write_screens():
    """Puts this script's screens among MainCanvas's children, which the canvas script
    keeps when it rewrites the canvas, and rewrites only the canvas's text."""
    source = SCENE.read_text()
    marker = source.index('"name": "MainCanvas"')
    start = source.rindex("{", 0, marker)
    canvas, end = json.JSONDecoder().raw_decode(source, start)
    column = start - source.rindex("\n", 0, start) - 1
    others = [c for c in canvas["children"] if c.get("id") not in IDS]
    # Over the run's screens (the game-over view opens the offer), under the canvas
    # script's own shells and overlays (dialogs, loading).
    at = next((i for i, c in enumerate(others) if c.get("id") in CANVAS_SCRIPT_IDS), len(others))
    canvas["children"] = others[:at] + [video_ad_multiplier_panel(), first_ad_rewards_panel()] + others[at:]
    SCENE.write_text(source[:start] + dumped(canvas, column) + source[end:])
    json.loads(SCENE.read_text())


# --- assets ---------------------------------------------------------------------------

def write_settings():
    (RES / "VideoAdMultiplierSettings.json").write_text(json.dumps(
        {"type": "Tolvane.VideoAdMultiplierSettings", "fields": {"raiseCoinThreshold": 500}}, indent=1) + "\n")


def video_ad_pixel(x, y):
    """A white play mark on a coral rounded square, edges smoothed over one pixel."""
    size, r = 64.0, 14.0
    cx, cy = x + 0.5, y + 0.5
    dx = max(r - cx, 0, cx - (size - r))
    dy = max(r - cy, 0, cy - (size - r))
    inside = max(0.0, min(1.0, r + 0.5 - (dx * dx + dy * dy) ** 0.5))
    # Play triangle: left edge x = 24, apex at x = 46, y from 18 to 46.
    tri = 0.0
    if 24 <= cx <= 46:
        half = 14.0 * (46 - cx) / 22.0
        tri = max(0.0, min(1.0, half - abs(cy - 32) + 0.5))
    base = VIDEO[:3]
    colour = [b + (1 - b) * tri for b in base]
    return colour + [inside]


def write_sprite():
    write_png_file(RES / "VideoAd.png", 64, 64, video_ad_pixel)


TERMS = [
    ("Menu/x{0} Rewards", "x{0} Belohnungen", "x{0} recompensas", "x{0} récompenses"),
    ("Menu/Get {0} Coins", "{0} Münzen holen", "Consigue {0} monedas", "Obtiens {0} pièces"),
    ("Menu/Run Rewards", "Lauf-Belohnung", "Recompensa de la carrera", "Récompense de la course"),
    ("Menu/A Gift for You", "Ein Geschenk für dich", "Un regalo para ti", "Un cadeau pour toi"),
    ("Menu/Watch one video and these are yours.", "Sieh dir ein Video an und sie gehören dir.",
     "Mira un vídeo y serán tuyos.", "Regarde une vidéo et ils sont à toi."),
    ("Button/Watch Video", "Video ansehen", "Ver vídeo", "Voir la vidéo"),
    ("Button/Collect", "Einsammeln", "Recoger", "Récupérer"),
    ("Button/Later", "Später", "Más tarde", "Plus tard"),
    ("Shop/Free", "Gratis", "Gratis", "Gratuit"),
    ("Shop/Watch {0} Ads to Obtain", "{0} Videos ansehen zum Freischalten", "Mira {0} anuncios para obtenerlo",
     "Regarde {0} pubs pour l'obtenir"),
    ("Shop/Ad Not Available", "Keine Werbung verfügbar", "Anuncio no disponible", "Pub indisponible"),
    ("Message/Please check your Internet connection and try again.",
     "Bitte prüfe deine Internetverbindung und versuche es erneut.",
     "Comprueba tu conexión a Internet e inténtalo de nuevo.",
     "Vérifie ta connexion Internet et réessaie."),
]


def write_terms():
    append_missing_terms(RES / "Localization/Terms.csv", TERMS)


def main():
    write_permanent_objects()
    write_screens()
    write_settings()
    write_sprite()
    write_terms()


if __name__ == "__main__":
    main()
