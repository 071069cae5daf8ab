#!/usr/bin/env python3
"""Writes the retention rewards' content: the settings assets of the daily login, the
login calendar, the period rewards, the fortune wheel, the idle reward and the idle
missions, their icon sprites (Sprites/Retention/), their row templates
(Prefabs/Retention/), their terms, and in assets/Scenes/Main.json the reward tab holder
(with the daily login, calendar and achievement screens), the wheel, the idle reward and
idle missions panels as children of MainCanvas, and the canvas of their menu buttons.
Only this script's objects (ids 70000 to 74999) are replaced or added; every other
object keeps its text.

    scripts/make_retention_content.py [path/to/Main.json]
"""
import json
import math
import sys
from pathlib import Path

import make_shop_content as shop
import ui_builder
from scene_text import IdBlock, append_missing_terms, dumped, spans

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(70000, 75000)

from palette import ACCENT, AMBER, BODY, INK, MIDDLE_CENTER, MIDDLE_LEFT, MIDDLE_RIGHT, PAPER, WHITE

CARD, VIDEO, GREEN, MUTED, TAB_OFF = shop.CARD, shop.VIDEO, shop.GREEN, shop.MUTED, shop.TAB_OFF
STATE_MENU, STATE_GAME = shop.STATE_MENU, shop.STATE_GAME
SHADE = [0.10, 0.10, 0.16, 0.55]
GOLD = shop.GOLD

COIN, GEM, CHARACTER, CONSUMABLE, WEAPON, PET, PET_EXTRA = 1, 2, 7, 16, 14, 24, 25
KIND_NAMES = {COIN: "Coin", GEM: "Gem", CHARACTER: "Character", CONSUMABLE: "Consumable", WEAPON: "Weapon",
              PET: "Pet", PET_EXTRA: "PetExtra"}


def Ids(start, stop):
    """Ids of this script numbered from `start` on, below `stop`."""
    return IdBlock(start - 1, stop, IDS)


class Ui(ui_builder.Ui):
    """The shared scene builders, numbering from this script's block."""

    def __init__(self, start, stop):
        super().__init__(Ids(start, stop))


def item(kind, amount, id_=0):
    return {"id": id_, "type": kind, "amount": amount, "floatAmount": amount}


def reward(*items):
    return {"items": list(items)}


# --- settings ------------------------------------------------------------------------

# The first week rises to a character (Ghost) on its seventh day; later weeks pay more.
DAILY_FIRST = [reward(item(COIN, 100)), reward(item(COIN, 150)), reward(item(GEM, 5)), reward(item(COIN, 250)),
               reward(item(COIN, 300), item(GEM, 5)), reward(item(GEM, 10)),
               reward(item(CHARACTER, 1, 5), item(COIN, 500))]
DAILY_LATER = [reward(item(COIN, 150)), reward(item(COIN, 200)), reward(item(GEM, 8)), reward(item(COIN, 300)),
               reward(item(COIN, 400), item(GEM, 8)), reward(item(GEM, 12)),
               reward(item(COIN, 800), item(GEM, 15))]


def month_rewards():
    """Thirty days: coins rising each day, gems every fifth day, and an equippable on days
    10 (a pet), 20 (an ink pet) and 30 (a mount)."""
    out = []
    for day in range(1, 31):
        if day == 10:
            out.append(reward(item(PET, 1, 4), item(COIN, 300)))
        elif day == 20:
            out.append(reward(item(PET_EXTRA, 1, 3), item(COIN, 500)))
        elif day == 30:
            out.append(reward(item(WEAPON, 1, 2), item(GEM, 30)))
        elif day % 5 == 0:
            out.append(reward(item(GEM, 5 + day // 5)))
        else:
            out.append(reward(item(COIN, 100 + 20 * day)))
    return out


PERIOD_REWARDS = [reward(item(COIN, 50)), reward(item(COIN, 100)), reward(item(GEM, 3)),
                  reward(item(COIN, 150), item(GEM, 3)), reward(item(COIN, 200), item(GEM, 5))]

# The wheel's sectors, counter-clockwise from the top, with their draw weights.
WHEEL = [(item(COIN, 100), 30), (item(COIN, 250), 20), (item(GEM, 5), 15), (item(COIN, 500), 10),
         (item(CONSUMABLE, 1, 1), 10), (item(GEM, 10), 8), (item(COIN, 1000), 5), (item(GEM, 25), 2)]

MISSIONS = [
    (1, ["Fetch fresh ink", "Sharpen the quills", "Sweep the page"], 5, reward(item(COIN, 50))),
    (2, ["Scout the next hill", "Map the ramps"], 30, reward(item(COIN, 150), item(GEM, 2))),
    (3, ["Gather lost coins", "Chase the paper kite", "Polish the bike"], 120, reward(item(COIN, 400))),
    (4, ["Cross the inkwell sea", "Climb the tallest page", "Visit the old scribe"], 480,
     reward(item(COIN, 1000), item(GEM, 10))),
]


def write_settings():
    assets = {
        "Tolvane.DailyLoginSettings": {
            "promptOnMenuAutomatically": True, "promptAfterSceneLoadCount": 3, "cycleDays": 7, "oneCycleOnly": False,
            "differentFirstCycle": True, "missRewardIfNotLogin": False, "disableDoubling": False,
            "firstCycleRewards": DAILY_FIRST, "rewards": DAILY_LATER, "debugMode": False},
        "Tolvane.MonthLoginSettings": {"rewards": month_rewards()},
        "Quillrun.PeriodRewardsSettings": {
            "cooldownMinutes": [0, 5, 5, 10, 10], "rewards": PERIOD_REWARDS, "allowRepeatingLastReward": False,
            "countLaunchingPeriodOnly": True, "requireAdToClaim": False, "adMultiplier": 5},
        "Tolvane.FortuneWheelSettings": {
            "rewards": [r for r, _ in WHEEL], "weights": [w for _, w in WHEEL], "cost": item(COIN, 200),
            "adsCooldownSeconds": 300, "adsDailyLimit": 5},
        "Quillrun.IdleLoginSettings": {"autoEnable": True, "minIdleMinutes": 10, "maxIdleMinutes": 1440,
                                       "maxIdleReward": reward(item(COIN, 1000), item(GEM, 10))},
        "Quillrun.IdleMissions.IdleMissionSettings": {
            "idleMissionInfos": [{"id": i, "possibleMissionNames": names, "durationMins": minutes, "reward": r}
                                 for i, names, minutes, r in MISSIONS],
            "debugMode": False},
    }
    for type_name, fields in assets.items():
        name = type_name.rsplit(".", 1)[1]
        (RES / (name + ".json")).write_text(json.dumps({"type": type_name, "fields": fields}, indent=1) + "\n")


# --- icons ---------------------------------------------------------------------------

def ring(cx, cy, r, count, start=0.0):
    return [(cx + r * math.cos(start + 2 * math.pi * i / count), cy + r * math.sin(start + 2 * math.pi * i / count))
            for i in range(count)]


def chest():
    return [(6, 6), (58, 6), (58, 34), (62, 34), (62, 44), (54, 56), (10, 56), (2, 44), (2, 34), (6, 34)]


def clock():
    """A round clock face with a hand cut in as a notch."""
    pts = ring(32, 32, 28, 28, math.pi / 2)
    return pts[:1] + [(32, 32), (33, 58)] + pts[1:]


def wheel_icon():
    pts = []
    for i in range(16):
        a = math.pi / 2 + 2 * math.pi * i / 16
        r = 30 if i % 2 == 0 else 24
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    return pts


def calendar():
    return [(6, 4), (58, 4), (58, 52), (46, 52), (46, 60), (40, 60), (40, 52), (24, 52), (24, 60), (18, 60),
            (18, 52), (6, 52)]


def trophy():
    return [(22, 4), (42, 4), (42, 10), (36, 12), (35, 24), (46, 32), (56, 56), (46, 58), (44, 44), (38, 52),
            (26, 52), (20, 44), (18, 58), (8, 56), (18, 32), (29, 24), (28, 12), (22, 10)]


def flag():
    return [(10, 2), (16, 2), (16, 34), (58, 42), (16, 58), (16, 60), (10, 60)]


def check():
    return [(6, 34), (16, 44), (26, 34), (48, 58), (58, 48), (26, 14)]


def wedge():
    """One eighth of the wheel: from the centre up to the rim, 45 degrees wide."""
    pts = [(32, 32)]
    for i in range(9):
        a = math.pi / 2 - math.pi / 8 + (math.pi / 4) * i / 8
        pts.append((32 + 32 * math.cos(a), 32 + 32 * math.sin(a)))
    return pts


def pointer():
    return [(32, 4), (56, 60), (8, 60)]


def disc():
    return ring(32, 32, 32, 40)


ICONS = {
    "Chest": (chest, GOLD), "Clock": (clock, [0.45, 0.75, 0.95, 1]), "Wheel": (wheel_icon, [0.93, 0.36, 0.52, 1]),
    "Calendar": (calendar, [0.95, 0.55, 0.30, 1]), "Trophy": (trophy, GOLD), "Flag": (flag, GREEN),
    "Check": (check, GREEN), "Wedge": (wedge, WHITE), "Pointer": (pointer, INK), "Hub": (disc, INK),
}


def write_icons():
    ui_builder.write_icon_sprites(RES / "Sprites/Retention", ICONS, flat=("Wedge", "Hub"))


# --- terms ---------------------------------------------------------------------------

TERMS = [
    ("Button/Grab", "Holen", "Coger", "Prendre"),
    ("Menu/Come back tomorrow for more coins!", "Komm morgen für mehr Münzen wieder!",
     "¡Vuelve mañana a por más monedas!", "Reviens demain pour plus de pièces !"),
    ("Menu/Claim coins now?", "Münzen jetzt holen?", "¿Reclamar monedas ahora?", "Récupérer les pièces maintenant ?"),
    ("Menu/Today", "Heute", "Hoy", "Aujourd'hui"),
    ("Menu/Day {0}", "Tag {0}", "Día {0}", "Jour {0}"),
    ("Menu/Free Rewards", "Gratis-Belohnungen", "Recompensas gratis", "Récompenses gratuites"),
    ("Menu/Sorry!", "Schade!", "¡Lo siento!", "Désolé !"),
    ("Menu/Come back later for free rewards!", "Komm später für Gratis-Belohnungen wieder!",
     "¡Vuelve más tarde a por recompensas gratis!", "Reviens plus tard pour des récompenses gratuites !"),
    ("Menu/Come Back Tomorrow", "Komm morgen wieder", "Vuelve mañana", "Reviens demain"),
    ("Menu/Daily", "Täglich", "Diario", "Quotidien"),
    ("Menu/Calendar", "Kalender", "Calendario", "Calendrier"),
    ("Menu/Achievements", "Erfolge", "Logros", "Succès"),
    ("Menu/Bonus", "Bonus", "Bonus", "Bonus"),
    ("Menu/Rewards", "Belohnungen", "Recompensas", "Récompenses"),
    ("Menu/Come back every day: each day pays more.", "Komm jeden Tag wieder: Jeder Tag bringt mehr.",
     "Vuelve cada día: cada día paga más.", "Reviens chaque jour : chaque jour rapporte plus."),
    ("Menu/One reward for each day you come by.", "Eine Belohnung für jeden Tag, an dem du vorbeischaust.",
     "Una recompensa por cada día que vengas.", "Une récompense pour chaque jour où tu passes."),
    ("Menu/Fortune Wheel", "Glücksrad", "Rueda de la fortuna", "Roue de la fortune"),
    ("Menu/Spin", "Drehen", "Girar", "Tourner"),
    ("Menu/Free Spin", "Gratis drehen", "Giro gratis", "Tour gratuit"),
    ("Menu/Idle Rewards", "Belohnung fürs Warten", "Recompensa por ausencia", "Récompense d'absence"),
    ("Menu/While you were away:", "Während du weg warst:", "Mientras no estabas:", "Pendant ton absence :"),
    ("Menu/Idle Missions", "Aufträge", "Misiones", "Missions"),
    ("Menu/Send your runner off on an errand and come back for the reward.",
     "Schick deinen Läufer los und hol dir später die Belohnung.",
     "Envía a tu corredor a un recado y vuelve a por la recompensa.",
     "Envoie ton coureur en mission et reviens chercher la récompense."),
    ("Menu/Accept", "Annehmen", "Aceptar", "Accepter"),
    ("Menu/Complete", "Abschließen", "Completar", "Terminer"),
    ("Menu/Coin Box", "Münzkiste", "Cofre", "Coffre"),
    ("Menu/Free", "Gratis", "Gratis", "Gratuit"),
    ("Menu/Wheel", "Rad", "Rueda", "Roue"),
    ("Menu/Missions", "Aufträge", "Misiones", "Missions"),
    ("Menu/x2", "x2", "x2", "x2"),
    ("Message/Enable Notification?", "Benachrichtigungen aktivieren?", "¿Activar notificaciones?",
     "Activer les notifications ?"),
    ("Message/Set reminder for free coins when it's available?",
     "Erinnerung an Gratis-Münzen einstellen, sobald sie bereit sind?",
     "¿Recordarte las monedas gratis cuando estén listas?",
     "Te rappeler les pièces gratuites quand elles sont prêtes ?"),
    ("Message/Set reminder for idle rewards when it's available?",
     "Erinnerung an die Belohnung fürs Warten einstellen, sobald sie bereit ist?",
     "¿Recordarte la recompensa por ausencia cuando esté lista?",
     "Te rappeler la récompense d'absence quand elle est prête ?"),
    ("Notification/Free coins is available, come back to collect!", "Gratis-Münzen warten, komm und hol sie dir!",
     "¡Hay monedas gratis, vuelve a recogerlas!", "Des pièces gratuites t'attendent, reviens les prendre !"),
    ("Notification/Idle rewards are full, come back to collect them!",
     "Deine Belohnung fürs Warten ist voll, hol sie dir!", "¡Tu recompensa por ausencia está llena, recógela!",
     "Ta récompense d'absence est pleine, viens la prendre !"),
]

# A term whose English text is not its key.
CLAIM_HINT = ("Menu/TEXT_CLAIM_COINS_HINT", "Watch a video to open the box now instead of waiting {0}?",
              "Sieh ein Video, um die Kiste jetzt zu öffnen, statt {0} zu warten?",
              "¿Ver un vídeo para abrir el cofre ahora en lugar de esperar {0}?",
              "Regarder une vidéo pour ouvrir le coffre maintenant au lieu d'attendre {0} ?")


def write_terms():
    append_missing_terms(RES / "Localization/Terms.csv", TERMS + [CLAIM_HINT])


# --- reward views ----------------------------------------------------------------------

def reward_views(u, name, transform, view_size=56, amount_size=16):
    """A holder with one view per item kind, side by side; a slot shows those of its reward."""
    views = []
    for kind in (COIN, GEM, CHARACTER, PET, PET_EXTRA, WEAPON, CONSUMABLE):
        kname = KIND_NAMES[kind]
        sprite = {COIN: "Sprites/Items/Coin", GEM: "Sprites/Items/Gem"}.get(kind)
        children = []
        if sprite:
            children.append(u.icon("Art", sprite, u.rect((0.5, 1), (0.5, 1), pos=(0, -4), size=(view_size - 22,
                                                                                                 view_size - 22),
                                                        pivot=(0.5, 1))))
        else:
            # Clear until a row gives it the item's icon.
            children.append(u.obj("ImageIcon", [u.rect((0.5, 1), (0.5, 1), pos=(0, -2), size=(view_size - 18,
                                                                                                view_size - 18),
                                                       pivot=(0.5, 1)), u.image([1, 1, 1, 0])]))
            children.append(u.obj("PrefabIcon", [u.rect((0.5, 1), (0.5, 1), pos=(0, -2), size=(view_size - 18,
                                                                                                 view_size - 18),
                                                        pivot=(0.5, 1))]))
        amount, _ = u.label("Amount", "", amount_size, INK, u.rect((0, 0), (1, 0), pos=(0, 10), size=(0, 20)))
        children.append(amount)
        views.append(u.obj(kname, [u.rect(size=(view_size, view_size)),
                                   {"id": u.nid(), "type": "engine.LayoutElement",
                                    "fields": {"preferredWidth": view_size, "preferredHeight": view_size}}],
                           children, active=False))
    layout = {"id": u.nid(), "type": "engine.HorizontalLayoutGroup",
              "fields": {"spacing": 2, "childForceExpandWidth": False, "childControlWidth": False,
                         "childControlHeight": False, "childAlignment": MIDDLE_CENTER}}
    return u.obj(name, [transform, layout], views)


def ready_glow(u, transform, colour=AMBER):
    """The "ready to claim" look: a frame that pulses while it is on."""
    return u.obj("ReadyAnim", [transform, u.image([colour[0], colour[1], colour[2], 0.45]),
                               {"id": u.nid(), "type": "Tolvane.TweenScaleOnEnable",
                                "fields": {"_duration": 0.5, "_loopType": 2, "_tweenType": 13,
                                           "_startScaler": [0.97, 0.9, 1]}}], active=False)


# --- row templates ---------------------------------------------------------------------

def login_slot(slot_type, name, start):
    """One day of a login reward: its day, its items, the looks of a claimed, claimable and
    later day, and the video that doubles a claim."""
    u = Ui(start, start + 200)
    root_id = u.nid()
    slot_id = u.nid()
    glow = ready_glow(u, u.stretch())
    day, day_text = u.label("Day", "Day 1", 18, INK, u.rect((0, 0.5), (0, 0.5), pos=(54, 0), size=(96, 30)),
                            MIDDLE_LEFT)
    holder = reward_views(u, "Reward", u.rect((0, 0.5), (1, 0.5), pos=(-12, 0), size=(-220, 60)))
    bonus = reward_views(u, "Bonus", u.rect((1, 0.5), (1, 0.5), pos=(-60, 0), size=(100, 40), pivot=(1, 0.5)),
                         view_size=38, amount_size=12)
    bonus["active"] = False
    effect = u.obj("Effect", [u.stretch(), u.image([1, 1, 1, 0.35]),
                              {"id": u.nid(), "type": "Tolvane.TweenScaleOnEnable",
                               "fields": {"_duration": 0.35, "_startScaler": [0.8, 0.8, 1], "_tweenType": 1}}],
                   active=False)
    obtained = u.obj("Obtained", [u.rect((1, 0.5), (1, 0.5), pos=(-14, 0), size=(40, 40), pivot=(1, 0.5)),
                                  u.image(WHITE, "Sprites/Retention/Check")], active=False)
    mask = u.obj("Mask", [u.stretch(), u.image([0.98, 0.96, 0.91, 0.6])], active=False)
    double = u.button("DoubleButton", "x2", "Menu/x2", VIDEO, [(slot_id, "OnClick")],
                      u.rect((1, 0.5), (1, 0.5), pos=(-12, 0), size=(84, 44), pivot=(1, 0.5)), size=18,
                      icon="VideoAd")
    double["active"] = False
    fields = {"_rewardHolderTF": {"ref": holder["components"][0]["id"]},
              "_bonusRewardHolderTF": {"ref": bonus["components"][0]["id"]},
              "_rewardReadyAnim": {"ref": glow["id"]}, "_rewardEffectGO": {"ref": effect["id"]},
              "_obtainedGO": {"ref": obtained["id"]}, "_maskGO": {"ref": mask["id"]},
              "_doubleRewardGO": {"ref": double["id"]}, "_dayText": {"ref": day_text["id"]},
              "_closePanelOnClaim": False}
    root = {"id": root_id, "name": name, "layer": 5, "components": [
        u.rect((0, 1), (1, 1), size=(0, 68), pivot=(0.5, 1)), u.image(CARD, raycast=True),
        {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 68}},
        {"id": u.nid(), "type": "engine.Button", "fields": {"onClick": [{"target": slot_id, "method": "OnClick"}]}},
        {"id": slot_id, "type": slot_type, "fields": fields}],
        "children": [glow, day, holder, bonus, obtained, mask, double, effect]}
    return {"root": root}


def achievement_slot():
    u = Ui(70400, 70600)
    root_id = u.nid()
    slot_id = u.nid()
    glow = ready_glow(u, u.stretch())
    name, name_text = u.label("Name", "", 19, INK, u.rect((0, 1), (1, 1), pos=(-60, -8), size=(-140, 26),
                                                          pivot=(0.5, 1)), MIDDLE_LEFT)
    desc, desc_text = u.label("Description", "", 14, BODY, u.rect((0, 1), (1, 1), pos=(-60, -34), size=(-140, 22),
                                                                  pivot=(0.5, 1)), MIDDLE_LEFT)
    fill = u.obj("Fill", [u.rect((0, 0), (1, 1)), u.image(GREEN)])
    bar = u.obj("Progress", [u.rect((0, 0), (1, 0), pos=(-60, 14), size=(-140, 12), pivot=(0.5, 0)),
                             u.image([0.13, 0.14, 0.20, 0.15])], [fill])
    bar["components"].append({"id": u.nid(), "type": "engine.Slider",
                              "fields": {"minValue": 0, "maxValue": 1, "value": 0.1, "interactable": False,
                                         "fillRect": {"ref": fill["components"][0]["id"]}}})
    progress_text, _ = u.label("ProgressText", "", 12, BODY, u.rect((0, 0), (1, 0), pos=(-60, 14),
                                                                    size=(-140, 12), pivot=(0.5, 0)))
    holder = reward_views(u, "Reward", u.rect((1, 0.5), (1, 0.5), pos=(-8, 8), size=(112, 58), pivot=(1, 0.5)),
                          view_size=52)
    collect = u.button("CollectButton", "Collect", "Button/Collect", GREEN, [(slot_id, "OnCollectClick")],
                       u.rect((1, 0), (1, 0), pos=(-66, 6), size=(60, 30), pivot=(1, 0)), size=13)
    collect["active"] = False
    double = u.button("DoubleButton", "x2", "Menu/x2", VIDEO, [(slot_id, "OnRewardDoubleClick")],
                      u.rect((1, 0), (1, 0), pos=(-6, 6), size=(56, 30), pivot=(1, 0)), size=13)
    double["active"] = False
    done = u.obj("Completed", [u.rect((1, 0.5), (1, 0.5), pos=(-36, 0), size=(40, 40), pivot=(0.5, 0.5)),
                               u.image(WHITE, "Sprites/Retention/Check")], active=False)
    effect = u.obj("Effect", [u.stretch(), u.image([1, 1, 1, 0.35])], active=False)
    fields = {"_completedGO": {"ref": done["id"]}, "_nameText": {"ref": name_text["id"]},
              "_descriptionText": {"ref": desc_text["id"]}, "_progressSlider": {"ref": bar["components"][-1]["id"]},
              "_progressText": {"ref": progress_text["components"][1]["id"]},
              "_rewardHolderTF": {"ref": holder["components"][0]["id"]},
              "_rewardCollectButtonGO": {"ref": collect["id"]}, "_rewardCollectDoubleButtonGO": {"ref": double["id"]},
              "_rewardReadyAnim": {"ref": glow["id"]}, "_rewardEffectGO": {"ref": effect["id"]}}
    root = {"id": root_id, "name": "AchievementSlot", "layer": 5, "components": [
        u.rect((0, 1), (1, 1), size=(0, 86), pivot=(0.5, 1)), u.image(CARD),
        {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 86}},
        {"id": slot_id, "type": "Tolvane.UI.AchievementSlot", "fields": fields}],
        "children": [glow, name, desc, bar, progress_text, holder, collect, double, done, effect]}
    return {"root": root}


def mission_slot():
    u = Ui(70600, 70800)
    root_id = u.nid()
    slot_id = u.nid()
    glow = ready_glow(u, u.stretch(), GREEN)
    name, name_text = u.label("Name", "", 19, INK, u.rect((0, 1), (1, 1), pos=(-70, -8), size=(-160, 26),
                                                          pivot=(0.5, 1)), MIDDLE_LEFT)
    duration, duration_text = u.label("Duration", "", 14, BODY, u.rect((0, 1), (1, 1), pos=(-70, -34),
                                                                       size=(-160, 20), pivot=(0.5, 1)), MIDDLE_LEFT)
    coin = u.icon("RewardIcon", "Sprites/Items/Coin", u.rect((0, 0), (0, 0), pos=(22, 20), size=(24, 24)))
    amount, amount_text = u.label("RewardAmount", "", 16, INK, u.rect((0, 0), (0, 0), pos=(76, 20), size=(80, 24)),
                                  MIDDLE_LEFT)
    accept = u.button("AcceptButton", "Accept", "Menu/Accept", ACCENT, [(slot_id, "OnAcceptMissionClick")],
                      u.rect((1, 0.5), (1, 0.5), pos=(-10, 0), size=(116, 48), pivot=(1, 0.5)), size=18)
    fill = u.obj("Fill", [u.rect((0, 0), (0, 1), size=(0, 0), pivot=(0, 0.5)), u.image(GREEN)])
    track = u.obj("Bar", [u.rect((0, 0.5), (1, 0.5), pos=(0, 10), size=(0, 14)),
                          u.image([0.13, 0.14, 0.20, 0.15])], [fill])
    label, label_text = u.label("Label", "", 15, INK, u.rect((0, 0.5), (1, 0.5), pos=(0, -12), size=(0, 22)))
    progress = u.obj("InProgress", [u.rect((1, 0.5), (1, 0.5), pos=(-10, 0), size=(130, 56), pivot=(1, 0.5))],
                     [track, label], active=False)
    complete = u.button("CompleteButton", "Complete", "Menu/Complete", GREEN, [(slot_id, "OnCompleteMissionClick")],
                        u.rect((1, 0.5), (1, 0.5), pos=(-10, 0), size=(116, 48), pivot=(1, 0.5)), size=18)
    complete["active"] = False
    fields = {"_acceptMissionGO": {"ref": accept["id"]}, "_inProgressMissionGO": {"ref": progress["id"]},
              "_awaitingCompleteGO": {"ref": complete["id"]}, "_missionNameText": {"ref": name_text["id"]},
              "_missionDurationText": {"ref": duration_text["id"]},
              "_rewardIconImage": {"ref": coin["components"][1]["id"]}, "_rewardAmountText": {"ref": amount_text["id"]},
              "_progressFill": {"ref": fill["components"][0]["id"]}, "_progressLabel": {"ref": label_text["id"]},
              "_rewardReadyAnimation": {"ref": glow["id"]}}
    root = {"id": root_id, "name": "IdleMissionSlot", "layer": 5, "components": [
        u.rect((0, 1), (1, 1), size=(0, 84), pivot=(0.5, 1)), u.image(CARD),
        {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 84}},
        {"id": slot_id, "type": "Quillrun.IdleMissions.IdleMissionSlot", "fields": fields}],
        "children": [glow, name, duration, coin, amount, accept, progress, complete]}
    return {"root": root}


def idle_item_slot():
    """One item of the idle reward: the icon of its kind over its amount."""
    u = Ui(70800, 70900)
    icons = []
    for kind, sprite in ((COIN, "Sprites/Items/Coin"), (GEM, "Sprites/Items/Gem")):
        icons.append(u.icon(KIND_NAMES[kind], sprite, u.rect((0.5, 1), (0.5, 1), pos=(0, -6), size=(52, 52),
                                                             pivot=(0.5, 1)), active=False))
    holders = u.obj("Icons", [u.stretch()], icons)
    amount, amount_text = u.label("Amount", "", 22, INK, u.rect((0, 0), (1, 0), pos=(0, 16), size=(0, 28)))
    root = {"id": u.nid(), "name": "IdleRewardItemSlot", "layer": 5, "components": [
        u.rect((0, 1), (0, 1), size=(100, 100), pivot=(0, 1)), u.image(CARD),
        {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredWidth": 100, "preferredHeight": 100}},
        {"id": u.nid(), "type": "SerializedItemSlot",
         "fields": {"_itemHolders": {"ref": holders["id"]}, "_amountText": {"ref": amount_text["id"]}}}],
        "children": [holders, amount]}
    return {"root": root}


def write_templates():
    folder = RES / "Prefabs/Retention"
    folder.mkdir(parents=True, exist_ok=True)
    templates = {"DailyLoginSlot": login_slot("Tolvane.UI.DailyLoginSlot", "DailyLoginSlot", 70000),
                 "MonthLoginSlot": login_slot("Tolvane.UI.MonthLoginSlot", "MonthLoginSlot", 70200),
                 "AchievementSlot": achievement_slot(), "IdleMissionSlot": mission_slot(),
                 "IdleRewardItemSlot": idle_item_slot()}
    for name, template in templates.items():
        (folder / (name + ".json")).write_text(json.dumps(template, indent=1) + "\n")


# --- screens on the main canvas --------------------------------------------------------

def scroll_list(u, name, transform, spacing=6, horizontal=False):
    """A clipped scroll view whose content grows with its rows; returns the view and the
    ids of its scroll rect and content."""
    content_id = u.nid()
    if horizontal:
        layout = {"id": u.nid(), "type": "engine.HorizontalLayoutGroup",
                  "fields": {"spacing": spacing, "childForceExpandWidth": False, "childControlWidth": True,
                             "childControlHeight": False, "childAlignment": MIDDLE_CENTER}}
        content_rect = {"id": content_id, "type": "engine.RectTransform", "fields": {
            "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]}}
        fitter = {"id": u.nid(), "type": "engine.ContentSizeFitter", "fields": {"horizontalFit": 2}}
    else:
        layout = {"id": u.nid(), "type": "engine.VerticalLayoutGroup",
                  "fields": {"spacing": spacing, "childForceExpandHeight": False, "childControlHeight": True,
                             "childControlWidth": True}}
        content_rect = {"id": content_id, "type": "engine.RectTransform", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}
        fitter = {"id": u.nid(), "type": "engine.ContentSizeFitter", "fields": {"verticalFit": 2}}
    content = u.obj("Content", [content_rect, layout, fitter])
    scroll_id = u.nid()
    view = u.obj(name, [transform, u.image([1, 1, 1, 0], raycast=True),
                        {"id": u.nid(), "type": "engine.Mask", "fields": {"showMaskGraphic": False}},
                        {"id": scroll_id, "type": "engine.ScrollRect",
                         "fields": {"content": {"ref": content_id}, "horizontal": horizontal,
                                    "vertical": not horizontal, "movementType": 2}}], [content])
    return view, scroll_id


def login_panel(u, name, panel_type, slot, hint, hint_term, extra_children=(), extra_fields=None):
    pid = u.nid()
    text, _ = u.label("Hint", hint, 16, BODY, u.top(6, 26, 16), MIDDLE_CENTER, term=hint_term)
    view, scroll_id = scroll_list(u, "Days", u.rect((0, 0), (1, 1), pos=(0, -14), size=(-24, -44)))
    fields = {"_hideOnBackClick": False, "_slotPrefab": {"asset": "Prefabs/Retention/" + slot},
              "_scrollRect": {"ref": scroll_id}}
    fields.update(extra_fields or {})
    return u.obj(name, [u.rect((0, 0), (1, 1), pos=(0, -60), size=(0, -124)),
                        {"id": pid, "type": panel_type, "fields": fields}],
                 [text, view] + list(extra_children), active=False), pid


# The reward holder's card leaves the top bar (counters, settings gear) above it.
TOP_GAP, SIDE = 180, 6


def reward_sub_panel():
    u = Ui(71000, 71600)
    holder_id = u.nid()
    # The daily panel's two hidden buttons of the reset gesture (a debug setting arms them).
    daily_pid_slot = []
    hidden = []
    for side, method, x in (("A", "OnDebugSetCanObtainAClick", 0), ("B", "OnDebugSetCanObtainBClick", 1)):
        b = u.obj("HiddenButton" + side, [u.rect((x, 0), (x, 0), pos=(0, 0), size=(48, 48), pivot=(x, 0)),
                                          u.image([1, 1, 1, 0], raycast=True),
                                          {"id": u.nid(), "type": "engine.Button", "fields": {}}])
        hidden.append((b, method))
        daily_pid_slot.append(b)
    daily, daily_pid = login_panel(u, "DailyLoginPanel", "Tolvane.UI.DailyLoginPanel", "DailyLoginSlot",
                                   "Come back every day: each day pays more.",
                                   "Menu/Come back every day: each day pays more.", [b for b, _ in hidden],
                                   {"_showOnSecondSceneLoad": False})
    for b, method in hidden:
        b["components"][2]["fields"]["onClick"] = [{"target": daily_pid, "method": method}]
    month, _ = login_panel(u, "MonthLoginPanel", "Tolvane.UI.MonthLoginPanel", "MonthLoginSlot",
                           "One reward for each day you come by.", "Menu/One reward for each day you come by.")
    ach_pid = u.nid()
    ach_view, ach_scroll = scroll_list(u, "Rows", u.rect((0, 0), (1, 1), pos=(0, 0), size=(-24, -12)))
    achievements = u.obj("AchievementPanel", [u.rect((0, 0), (1, 1), pos=(0, -60), size=(0, -124)),
                                              {"id": ach_pid, "type": "Tolvane.UI.AchievementPanel", "fields": {
                                                  "_hideOnBackClick": False,
                                                  "_slotPrefab": {"asset": "Prefabs/Retention/AchievementSlot"},
                                                  "_scrollRect": {"ref": ach_scroll}}}], [ach_view], active=False)
    group_id = u.nid()
    tabs, toggle_ids = [], []
    for i, (tab_name, caption, term) in enumerate((("DailyTab", "Daily", "Menu/Daily"),
                                                   ("CalendarTab", "Calendar", "Menu/Calendar"),
                                                   ("AchievementTab", "Achievements", "Menu/Achievements"),
                                                   ("BonusTab", "Bonus", "Menu/Bonus"))):
        on = u.obj("On", [u.stretch(), u.image(ACCENT)])
        lbl, _ = u.label("Label", caption, 16, INK, u.stretch(), term=term)
        toggle = {"id": u.nid(), "type": "engine.Toggle",
                  "fields": {"graphic": {"ref": on["components"][1]["id"]}, "group": {"ref": group_id}}}
        toggle_ids.append(toggle["id"])
        tabs.append(u.obj(tab_name, [u.rect((0, 1), (0, 1), pos=(10 + 112 * i, -70), size=(106, 44), pivot=(0, 1)),
                                     u.image(TAB_OFF, raycast=True), toggle], [on, lbl]))
    tab_bar = u.obj("Tabs", [u.stretch(), {"id": group_id, "type": "engine.ToggleGroup",
                                           "fields": {"allowSwitchOff": False}}], tabs)
    title, _ = u.label("Title", "Rewards", 28, INK, u.rect((0, 1), (0, 1), pos=(72, -14), size=(240, 40),
                                                           pivot=(0, 1)), MIDDLE_LEFT, term="Menu/Rewards")
    close = u.button("CloseButton", "X", None, INK, [(holder_id, "OnCloseClick")],
                     u.rect((0, 1), (0, 1), pos=(12, -12), size=(48, 44), pivot=(0, 1)), size=24)
    # The holder is a card below the top bar: a shade over the whole screen, then the card.
    shade = u.obj("Dim", [u.rect((0, 0), (1, 1), pos=(0, (TOP_GAP - SIDE) / 2), size=(2 * SIDE, TOP_GAP + SIDE)),
                          u.image([0.05, 0.05, 0.1, 0.6], raycast=True)])
    background = u.obj("Background", [u.stretch(), u.image(PAPER, raycast=True)],
                       [u.obj("Frame", [u.stretch(), u.image(INK)], [u.obj("Paper", [u.stretch(3), u.image(PAPER)])])])
    fields = {"_hideOnBackClick": True, "_dailyLoginToggle": {"ref": toggle_ids[0]},
              "_monthlyLoginToggle": {"ref": toggle_ids[1]}, "_achievementToggle": {"ref": toggle_ids[2]},
              "_firstPurchaseToggle": {"ref": toggle_ids[3]}}
    card_rect = u.rect((0, 0), (1, 1), pos=(0, -(TOP_GAP - SIDE) / 2), size=(-2 * SIDE, -(TOP_GAP + SIDE)))
    return {"id": u.nid(), "name": "RewardSubPanel", "layer": 5, "active": False,
            "components": [card_rect, {"id": holder_id, "type": "RewardSubPanel", "fields": fields}],
            "children": [shade, background, title, close, tab_bar, daily, month, achievements]}


def sector_view(u, reward_item, index):
    kind = reward_item["type"]
    sprite = {COIN: "Sprites/Items/Coin", GEM: "Sprites/Items/Gem", CONSUMABLE: "Sprites/Items/TinyDash"}[kind]
    amount = str(reward_item["amount"]) if kind != CONSUMABLE else "Dash"
    colour = [[0.98, 0.83, 0.35, 1], [0.55, 0.80, 0.98, 1]][index % 2]
    wedge = u.obj("Wedge", [u.at(0, 0, 300, 300), u.image(colour, "Sprites/Retention/Wedge")])
    icon = u.icon("Icon", sprite, u.at(0, 106, 36, 36))
    text, _ = u.label("Amount", amount, 17, INK, u.at(0, 78, 80, 22))
    return u.obj("Sector%d" % index, [{"id": u.nid(), "type": "engine.RectTransform", "fields": {
        "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
        "rotation": [0, 0, 45 * index]}], [wedge, icon, text])


def fortune_wheel_panel():
    u = Ui(71600, 72000)
    pid = u.nid()
    sectors = [sector_view(u, r, i) for i, (r, _) in enumerate(WHEEL)]
    # A sector's rotation is its transform's; the loader reads it from the object's transform.
    for s in sectors:
        rotation = s["components"][0].pop("rotation")
        s["transform"] = {"rotation": rotation}
    rim = u.obj("Rim", [u.at(0, 0, 312, 312), u.image(INK, "Sprites/Retention/Hub")])
    wheel = u.obj("Wheel", [u.at(0, 40, 0, 0)], sectors)
    hub = u.obj("Hub", [u.at(0, 40, 44, 44), u.image(WHITE, "Sprites/Retention/Hub")])
    rim["components"][0]["fields"]["anchoredPosition"] = [0, 40]
    arrow = u.obj("Pointer", [u.at(0, 204, 34, 34), u.image(INK, "Sprites/Retention/Pointer")])
    arrow["transform"] = {"rotation": [0, 0, 180]}
    title, _ = u.label("Title", "Fortune Wheel", 30, INK, u.at(0, 262, 360, 44), term="Menu/Fortune Wheel")
    turn = u.button("TurnButton", "Free Spin", "Menu/Free Spin", VIDEO, [(pid, "OnWatchAdToPlayClick")],
                    u.at(-96, -176, 176, 56), size=19, icon="VideoAd")
    cooldown_text = u.text_component("", 18, INK)
    cooldown = u.obj("Cooldown", [u.at(-96, -176, 176, 56), u.image(MUTED)],
                     [u.obj("Label", [u.stretch(), cooldown_text])], active=False)
    pay = u.button("PayButton", "Spin 200", None, AMBER, [(pid, "OnPayToPlayClick")], u.at(96, -176, 176, 56),
                   size=19, icon="Sprites/Items/Coin")
    close = u.button("CloseButton", "Close", "Button/Close", MUTED, [(pid, "OnCloseClick")], u.at(0, -240, 180, 44),
                     text_color=INK, size=20)
    fields = {"_hideOnBackClick": True, "_turnButtonGO": {"ref": turn["id"]}, "_cooldownGO": {"ref": cooldown["id"]},
              "_closeButtonGO": {"ref": close["id"]}, "_payButtonGO": {"ref": pay["id"]},
              "_cooldownText": {"ref": cooldown_text["id"]}, "_wheelTF": {"ref": wheel["components"][0]["id"]},
              "_rewardTFs": [{"ref": s["components"][0]["id"]} for s in sectors]}
    card = u.card("Card", 440, 580, [title, rim, wheel, hub, arrow, turn, cooldown, pay, close], y=-86)
    return u.obj("FortuneWheelPanel", [u.stretch(), {"id": pid, "type": "Tolvane.UI.FortuneWheelPanel",
                                                     "fields": fields}], [u.dim(), card], active=False)


def idle_login_panel():
    u = Ui(72000, 72300)
    pid = u.nid()
    title, _ = u.label("Title", "Idle Rewards", 30, INK, u.at(0, 140, 360, 44), term="Menu/Idle Rewards")
    body, _ = u.label("Body", "While you were away:", 18, BODY, u.at(0, 100, 360, 30), term="Menu/While you were away:")
    view, scroll_id = scroll_list(u, "Items", u.at(0, 10, 340, 110), spacing=10, horizontal=True)
    collect = u.button("CollectButton", "Collect", "Button/Collect", GREEN, [(pid, "OnCollectClick")],
                       u.at(-86, -90, 156, 56), size=20)
    double = u.button("DoubleButton", "x2", "Menu/x2", VIDEO, [(pid, "OnCollectDoubleClick")], u.at(86, -90, 156, 56),
                      size=20, icon="VideoAd")
    fields = {"_hideOnBackClick": False, "_slotPrefab": {"asset": "Prefabs/Retention/IdleRewardItemSlot"},
              "_scrollRect": {"ref": scroll_id}}
    card = u.card("Card", 400, 360, [title, body, view, collect, double])
    return u.obj("IdleLoginPanel", [u.stretch(), {"id": pid, "type": "Quillrun.IdleLoginPanel", "fields": fields}],
                 [u.dim(), card], active=False)


def idle_mission_panel():
    u = Ui(72300, 72600)
    pid = u.nid()
    title, _ = u.label("Title", "Idle Missions", 30, INK, u.top(18, 40), term="Menu/Idle Missions")
    body, _ = u.label("Body", "Send your runner off on an errand and come back for the reward.", 15, BODY,
                      u.top(60, 40, 24), term="Menu/Send your runner off on an errand and come back for the reward.")
    view, scroll_id = scroll_list(u, "Rows", u.rect((0, 0), (1, 1), pos=(0, -10), size=(-32, -200)))
    close = u.button("CloseButton", "Close", "Button/Close", MUTED, [(pid, "OnCloseClick")],
                     u.rect((0.5, 0), (0.5, 0), pos=(0, 36), size=(180, 44)), text_color=INK, size=20)
    fields = {"_hideOnBackClick": True, "_slotPrefab": {"asset": "Prefabs/Retention/IdleMissionSlot"},
              "_scrollRect": {"ref": scroll_id}}
    card = u.card("Card", 456, 580, [title, body, view, close], y=-100)
    return u.obj("IdleMissionPanel", [u.stretch(), {"id": pid, "type": "Quillrun.IdleMissions.IdleMissionPanel",
                                                    "fields": fields}], [u.dim(), card], active=False)


# --- the menu's buttons ------------------------------------------------------------------

def side_button(u, name, caption, term, sprite, y, component, badge=True, text_child=None):
    """A round icon button of the menu's right column, its caption (or countdown) under it."""
    kids = [u.icon("Icon", sprite, u.at(0, 2, 40, 40))]
    # Captions sit a little inward on a light plate, so the longest stays on the screen and
    # every one reads over the sky and the ground alike.
    lbl, lbl_text = u.label("Label", caption, 13, INK, u.stretch(), term=term)
    kids.append(u.obj("Caption", [u.rect((0.5, 0), (0.5, 0), pos=(-8, -12), size=(100, 20)),
                                  u.image([1, 1, 1, 0.8], "Sprites/UI/Rounded")], [lbl]))
    badge_obj = None
    if badge:
        badge_obj = u.icon("Badge", "Sprites/UI/Disc", u.rect((1, 1), (1, 1), pos=(2, 2), size=(20, 20),
                                                              pivot=(1, 1)), color=VIDEO, active=False)
        kids.append(badge_obj)
    b = u.obj(name, [u.rect((1, 1), (1, 1), pos=(-16, -y), size=(64, 64), pivot=(1, 1)),
                     u.image(CARD, "Sprites/UI/Disc", raycast=True),
                     {"id": u.nid(), "type": "engine.Button", "fields": {}},
                     {"id": u.nid(), "type": "engine.BouncyButton", "fields": {}}, component], kids)
    return b, lbl_text, badge_obj


def pulse(u):
    return {"id": u.nid(), "type": "Tolvane.TweenScaleOnEnable", "enabled": False,
            "fields": {"_duration": 0.45, "_loopType": 2, "_tweenType": 13, "_startScaler": [1.12, 1.12, 1]}}


def retention_menu_canvas():
    u = Ui(72600, 73000)
    # Below the settings gear at the top right.
    rows = [184, 274, 364, 454, 544, 634]
    # The coin box: "Grab" or its countdown under it, the icon pulsing while a box waits.
    box_tween = pulse(u)
    box_comp = {"id": u.nid(), "type": "CoinLootboxButton", "fields": {}}
    box, box_text, _ = side_button(u, "CoinLootboxButton", "Grab", None, "Sprites/Retention/Chest", rows[0], box_comp,
                                   badge=False)
    box["components"].append(box_tween)
    box_comp["fields"] = {"_timeRemainingText": {"ref": box_text["id"]}, "_tween": {"ref": box_tween["id"]}}
    period_tween = pulse(u)
    period_comp = {"id": u.nid(), "type": "PeriodRewardsButton", "fields": {}}
    period, period_text, _ = side_button(u, "PeriodRewardsButton", "Free Rewards", None, "Sprites/Retention/Clock",
                                         rows[1], period_comp, badge=False)
    period["components"].append(period_tween)
    period_comp["fields"] = {"_rewardsText": {"ref": period_text["id"]}, "_rewardsTween": {"ref": period_tween["id"]}}
    out = [box, period]
    for name, caption, term, sprite, y, type_name in (
            ("FortuneWheelButton", "Wheel", "Menu/Wheel", "Sprites/Retention/Wheel", rows[2],
             "Tolvane.UI.FortuneWheelButton"),
            ("MonthLoginButton", "Calendar", "Menu/Calendar", "Sprites/Retention/Calendar", rows[3],
             "Tolvane.UI.MonthLoginButton"),
            ("AchievementButton", "Achievements", "Menu/Achievements", "Sprites/Retention/Trophy", rows[4],
             "Tolvane.UI.AchievementButton"),
            ("IdleMissionButton", "Missions", "Menu/Missions", "Sprites/Retention/Flag", rows[5],
             "Quillrun.IdleMissions.IdleMissionButton")):
        comp = {"id": u.nid(), "type": type_name, "fields": {}}
        b, _, badge = side_button(u, name, caption, term, sprite, y, comp)
        comp["fields"] = {"_notificationIconGO": {"ref": badge["id"]}}
        out.append(b)
    # Over the counters and the shop's buttons, under the main canvas's screens and dialogs (20).
    return u.obj("RetentionMenuCanvas", [
        {"id": u.nid(), "type": "engine.RectTransform", "fields": {}},
        {"id": u.nid(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 17}},
        {"id": u.nid(), "type": "engine.GraphicRaycaster"},
        {"id": u.nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_GAME,
                                                                                   "_active": False}},
        {"id": u.nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_MENU,
                                                                                   "_active": True}},
    ], out)


# The shells these screens replace, written by scripts/make_main_canvas.py before it knew them.
SHELLS = {"RewardSubPanel", "DailyLoginPanel", "MonthLoginPanel", "IdleLoginPanel", "IdleMissionPanel",
          "AchievementPanel", "FortuneWheelPanel"}
# Screens of other scripts that draw over these: the coin offer (a claim here opens it), the
# shop's (its first-purchase bonus is a tab of the holder) and the main canvas script's
# shells and overlays.
ABOVE_NAMES = {"VideoAdMultiplierPanel"}
ABOVE_IDS = [range(45000, 50000), range(5000, 6000)]


def write_screens():
    write_templates()
    source = SCENE.read_text()
    marker = source.index('"name": "MainCanvas"')
    start = source.rindex("{", 0, marker)
    canvas, end = json.JSONDecoder().raw_decode(source, start)
    column = start - source.rindex("\n", 0, start) - 1
    others = [c for c in canvas["children"] if c.get("id") not in IDS and c.get("name") not in SHELLS]
    at = next((i for i, c in enumerate(others)
               if c.get("name") in ABOVE_NAMES or any(c.get("id") in r for r in ABOVE_IDS)), len(others))
    mine = [reward_sub_panel(), fortune_wheel_panel(), idle_login_panel(), idle_mission_panel()]
    canvas["children"] = others[:at] + mine + others[at:]
    source = source[:start] + dumped(canvas, column) + source[end:]
    objects, close = spans(source)
    menu = retention_menu_canvas()
    found = [(a, b) for name, a, b in objects if name == menu["name"]]
    if found:
        a, b = found[0]
        source = source[:a] + dumped(menu, a - source.rindex("\n", 0, a) - 1) + source[b:]
    else:
        source = source[:close].rstrip() + ",\n    " + dumped(menu, 4) + "\n  " + source[close:]
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


def main():
    write_settings()
    write_icons()
    write_terms()
    write_screens()


if __name__ == "__main__":
    main()
