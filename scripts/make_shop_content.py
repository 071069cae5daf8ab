#!/usr/bin/env python3
"""Writes the shop's and energy's content: the shop table (Resources/ShopDatabase.csv)
and its entry in DatabaseSettings, the settings assets of the shop, the first-purchase
bonus and energy, the shop's icon sprites (Sprites/Shop/), the terms of the categories
Shop and Notification, and the screens in assets/Scenes/Main.json: the shop holder with
a panel per kind, the first-purchase button and panel, the energies panel, the energy
info panel and the energy shop list as children of MainCanvas, and the canvas of the
shop buttons beside the menu's coin and gem counters. Only this script's objects (ids
45000 to 49999) are replaced or added; every other object keeps its text.

    scripts/make_shop_content.py [path/to/Main.json]
"""
import csv
import io
import json
import math
import sys
from pathlib import Path

import ui_builder
from scene_text import IdBlock, append_missing_terms, dumped, put_root

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(45000, 50000)

GOLD = [0.98, 0.74, 0.18, 1]
GOLD_DARK = [0.80, 0.52, 0.10, 1]
GEM_BLUE = [0.30, 0.74, 0.96, 1]
GEM_DEEP = [0.18, 0.45, 0.88, 1]
STOP_RED = [0.90, 0.26, 0.24, 1]
ENERGY = [0.46, 0.86, 0.36, 1]

# --- the shop table ------------------------------------------------------------------

HEADER = ["Id", "Name", "ItemType", "ItemAmount", "ItemId", "ProductId", "AltProductId", "CostType", "CostAmount",
          "NoAds", "Description", "IconResourcePath"]

# Every money record sells on a product of the publisher's catalogue at that
# product's price, so the store charges what the shop shows. Records 1 to 4 are the
# money prices of the equippables unlocked with money (their unlock cost names the
# record): the catalogue has one unlock product, "0452" at 3.99, and each order
# is its own payment, so all four sell on it. The catalogue has no ad-removal
# product: any other id is its catch-all test product at 0.99, the price here.
ROWS = [
    [1, "Marvel", "Character", 1, 4, "0452", "", "Money", 3.99, 0, "Unlock Marvel for good.",
     "Sprites/Equippables/Characters/Marvel"],
    [2, "Guardian", "Pet", 1, 5, "0452", "", "Money", 3.99, 0, "Unlock Guardian for good.",
     "Sprites/Equippables/Pets/Guardian"],
    [3, "Sea", "PetExtra", 1, 4, "0452", "", "Money", 3.99, 0, "Unlock Sea for good.",
     "Sprites/Equippables/InkPets/Sea"],
    [4, "Rocket", "Weapon", 1, 3, "0452", "", "Money", 3.99, 0, "Unlock Rocket for good.",
     "Sprites/Equippables/Mounts/Rocket"],
    # Coin packs: each buys more coins per dollar than the one before.
    [101, "Handful of Coins", "Coin", 1000, 0, "0441", "", "Money", 0.99, 0, "A handful to get going.",
     "Sprites/Shop/CoinPile"],
    [102, "Bag of Coins", "Coin", 4500, 0, "0442", "", "Money", 3.99, 0, "A bag for the road.",
     "Sprites/Shop/CoinBag"],
    [103, "Cargo of Coins", "Coin", 10000, 0, "0443", "", "Money", 7.99, 0, "A whole cargo.",
     "Sprites/Shop/CoinCrate"],
    [104, "Large Cargo of Coins", "Coin", 20000, 0, "0444", "", "Money", 14.99, 0, "More than you can carry.",
     "Sprites/Shop/CoinStack"],
    [105, "Cloud of Coins", "Coin", 40000, 0, "0445", "", "Money", 27.99, 0, "It rains coins.",
     "Sprites/Shop/CoinCloud"],
    # Coin bundles paid with gems.
    [111, "Coin Bundle", "Coin", 1500, 0, "", "", "Gem", 10, 0, "Trade gems for coins.", "Sprites/Shop/CoinPile"],
    [112, "Big Coin Bundle", "Coin", 8000, 0, "", "", "Gem", 50, 0, "A big trade.", "Sprites/Shop/CoinBag"],
    # Free coins for a watched video, three a day.
    [121, "Free Coins", "Coin", 250, 0, "", "", "RewardedVideo", 3, 0, "Watch a video, three times a day.",
     "Sprites/Items/Coin"],
    # Gem packs paid with coins.
    [201, "Handful of Gems", "Gem", 10, 0, "", "", "Coin", 1250, 0, "A few shiny gems.", "Sprites/Shop/Gem"],
    [202, "Pouch of Gems", "Gem", 50, 0, "", "", "Coin", 5500, 0, "A pouch full of gems.", "Sprites/Shop/GemPouch"],
    [203, "Chest of Gems", "Gem", 120, 0, "", "", "Coin", 12500, 0, "A chest of gems.", "Sprites/Shop/GemChest"],
    # The consumables of ConsumableSettings (ids 1 to 3).
    [301, "Tiny Dash", "Consumable", 1, 1, "", "", "Coin", 300, 0, "A short burst of speed.",
     "Sprites/Items/TinyDash"],
    [302, "Super Dash", "Consumable", 1, 2, "", "", "Coin", 600, 0, "A long, unstoppable dash.",
     "Sprites/Items/SuperDash"],
    [303, "Bike", "Consumable", 1, 3, "", "", "Coin", 900, 0, "Ride a bike for a while.", "Sprites/Items/Bike"],
    # Removing forced ads.
    [401, "Remove Ads", "RemoveAds", 1, 0, "0446", "", "Money", 0.99, 1, "Once, for good.",
     "Sprites/Shop/NoAds"],
]
REMOVE_ADS_ID = 401


def number(value):
    return ("%g" % value) if isinstance(value, float) else str(value)


def write_database():
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(HEADER)
    for row in ROWS:
        writer.writerow([number(v) for v in row])
    (RES / "ShopDatabase.csv").write_text(out.getvalue())
    path = RES / "DatabaseSettings.json"
    settings = json.loads(path.read_text())
    names = settings["fields"].setdefault("databaseNames", [])
    if "ShopDatabase" not in names:
        names.append("ShopDatabase")
        path.write_text(json.dumps(settings) + "\n")


# --- settings ------------------------------------------------------------------------

def write_settings():
    assets = {
        "ShopSettings": {"conversionGemToCoin": 125, "conversionRealMoneyToGem": 125},
        "FirstPurchaseSettings": {"rewards": [{"type": 1, "amount": 2000}, {"type": 2, "amount": 20},
                                              {"id": 2, "type": 16, "amount": 2}],
                                  "hidePanelAfterCollect": True},
        "EnergySettings": {"maxEnergies": 10, "startingEnergies": -1, "regenSeconds": 600,
                           "notifivationText": "Energy refilled, come back for battles!", "buyEnergiesAmount": 6,
                           "buyEnergiesGems": 4, "fullEnergiesGems": 6, "videoAdEnergiesAmount": 2},
    }
    for name, fields in assets.items():
        (RES / (name + ".json")).write_text(json.dumps({"type": "Tolvane." + name, "fields": fields}, indent=1) + "\n")


# --- icons ---------------------------------------------------------------------------

def ring(cx, cy, rx, ry, count, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / count), cy + ry * math.sin(start + 2 * math.pi * i / count))
            for i in range(count)]


def arc(cx, cy, rx, ry, a0, a1, count):
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / count), cy + ry * math.sin(a0 + (a1 - a0) * i / count))
            for i in range(count + 1)]


def coin_pile():
    """A mound of coins: a flat base under a scalloped dome."""
    pts = []
    for i in range(49):
        t = math.pi * i / 48
        r = 1 + 0.07 * abs(math.sin(5 * t))
        pts.append((32 + 28 * r * math.cos(t), 8 + 40 * r * math.sin(t)))
    return pts


def bag():
    """A round bag with a tied neck and two ears."""
    body = arc(32, 24, 24, 22, math.pi / 2 + 0.7, 5 * math.pi / 2 - 0.7, 28)
    return body + [(42, 46), (50, 58), (38, 55), (32, 61), (26, 55), (14, 58), (22, 46)]


def crate():
    """A treasure chest: a box under a wider domed lid."""
    return [(8, 4), (56, 4), (56, 32), (60, 32)] + arc(32, 32, 28, 26, 0, math.pi, 16)[1:-1] + [(4, 32), (8, 32)]


def stack():
    """A tall stack of coins seen from the side: a cylinder with rounded ends."""
    return arc(32, 12, 22, 8, math.pi, 2 * math.pi, 16) + arc(32, 52, 22, 8, 0, math.pi, 16)


def cloud():
    pts = [(8, 14), (56, 14)]
    pts += arc(52, 26, 10, 12, -math.pi / 2, math.pi / 2, 8)
    pts += arc(36, 36, 14, 16, 0.2, math.pi - 0.2, 10)
    pts += arc(16, 28, 12, 14, math.pi / 2, 3 * math.pi / 2, 8)
    return pts


def gem():
    """A cut gem: a flat table over a pointed pavilion."""
    return [(32, 4), (60, 38), (48, 54), (16, 54), (4, 38)]


def bolt():
    return [(36, 62), (12, 30), (28, 30), (22, 2), (52, 36), (35, 36), (44, 62)]


def octagon():
    return ring(32, 32, 30, 30, 8, math.pi / 8)


def gift():
    """A wrapped box with a bow."""
    return [(8, 4), (56, 4), (56, 40), (60, 40), (60, 50), (40, 50), (50, 62), (36, 60), (32, 52), (28, 60), (14, 62),
            (24, 50), (4, 50), (4, 40), (8, 40)]


ICONS = {
    "Gift": (gift, [0.93, 0.36, 0.52, 1]),
    "CoinPile": (coin_pile, GOLD),
    "CoinBag": (bag, GOLD),
    "CoinCrate": (crate, GOLD_DARK),
    "CoinStack": (stack, GOLD),
    "CoinCloud": (cloud, GOLD),
    "Gem": (gem, GEM_BLUE),
    "GemPouch": (bag, GEM_BLUE),
    "GemChest": (crate, GEM_DEEP),
    "NoAds": (octagon, STOP_RED),
    "Energy": (bolt, ENERGY),
}


def write_icons():
    ui_builder.write_icon_sprites(RES / "Sprites/Shop", ICONS)


# --- terms ---------------------------------------------------------------------------

TERMS = [
    ("Button/Turn On", "Einschalten", "Activar", "Activer"),
    ("Shop/Owned", "Gekauft", "Comprado", "Acheté"),
    ("Shop/Super Dash x2", "Super-Sprint x2", "Súper sprint x2", "Super sprint x2"),
    ("Shop/{0} Energies", "{0} Energie", "{0} de energía", "{0} énergies"),
    ("Shop/Watch a video, once a day.", "Sieh ein Video, einmal am Tag.", "Mira un vídeo, una vez al día.",
     "Regarde une vidéo, une fois par jour."),
    ("Shop/A quick top-up.", "Schnell nachgefüllt.", "Una recarga rápida.", "Une petite recharge."),
    ("Shop/A full refill.", "Ganz aufgefüllt.", "Una recarga completa.", "Une recharge complète."),
    ("Shop/Money", "Geld", "Dinero", "Argent"),
    ("Shop/Not Enough {0}!", "Nicht genug {0}!", "¡No hay suficiente {0}!", "Pas assez de {0} !"),
    ("Shop/Buy some now?", "Jetzt welche kaufen?", "¿Comprar ahora?", "En acheter maintenant ?"),
    ("Shop/No More Claims", "Keine weiteren Abholungen", "No hay más recompensas", "Plus de réclamations"),
    ("Shop/Come back tomorrow to claim again.", "Komm morgen wieder, um erneut abzuholen.",
     "Vuelve mañana para reclamar otra vez.", "Reviens demain pour réclamer à nouveau."),
    ("Shop/Thanks For Watching", "Danke fürs Zuschauen", "Gracias por mirar", "Merci d'avoir regardé"),
    ("Shop/Purchase Succeed", "Kauf erfolgreich", "Compra realizada", "Achat réussi"),
    ("Shop/Purchase Failed", "Kauf fehlgeschlagen", "Compra fallida", "Échec de l'achat"),
    ("Shop/Please try again later, or contact us for assistance.",
     "Bitte versuche es später erneut oder kontaktiere uns.",
     "Inténtalo más tarde o contáctanos para recibir ayuda.",
     "Réessaie plus tard ou contacte-nous pour obtenir de l'aide."),
    ("Shop/No Forced Ads", "Keine erzwungene Werbung", "Sin anuncios forzados", "Sans pubs forcées"),
    ("Shop/Shop", "Laden", "Tienda", "Boutique"),
    ("Shop/Consumable", "Extra", "Extra", "Bonus"),
    ("Shop/Consumables", "Extras", "Extras", "Bonus"),
    ("Shop/Other", "Sonstiges", "Otros", "Autres"),
    ("Shop/First Purchase Bonus", "Erstkauf-Bonus", "Bonus de primera compra", "Bonus du premier achat"),
    ("Shop/Make any purchase and collect all of this, once.",
     "Kaufe irgendetwas und hol dir das alles, einmalig.",
     "Haz cualquier compra y llévate todo esto, una vez.",
     "Fais un achat et récupère tout ceci, une fois."),
    ("Shop/Go to Shop", "Zum Laden", "Ir a la tienda", "Aller à la boutique"),
    ("Shop/Energy", "Energie", "Energía", "Énergie"),
    ("Shop/Energies", "Energien", "Energías", "Énergies"),
    ("Shop/Next energy in", "Nächste Energie in", "Siguiente energía en", "Prochaine énergie dans"),
    ("Shop/Refill Energy", "Energie auffüllen", "Recargar energía", "Recharger l'énergie"),
    ("Shop/Watch a video for 3 energies.", "Sieh ein Video für 3 Energien.", "Mira un vídeo por 3 energías.",
     "Regarde une vidéo pour 3 énergies."),
    ("Shop/Energy Shop", "Energie-Laden", "Tienda de energía", "Boutique d'énergie"),
    ("Shop/Bonus", "Bonus", "Bonus", "Bonus"),
    ("Shop/Coins, gems and extras for your runs.", "Münzen, Juwelen und Extras für deine Läufe.",
     "Monedas, gemas y extras para tus carreras.", "Pièces, gemmes et bonus pour tes courses."),
    ("Shop/No Ads", "Werbefrei", "Sin anuncios", "Sans pubs"),
    ("Shop/Extras", "Extras", "Extras", "Bonus"),
    ("Notification/Enable Notification?", "Benachrichtigungen aktivieren?", "¿Activar notificaciones?",
     "Activer les notifications ?"),
    ("Notification/We will notify you when your energy is refilled.",
     "Wir benachrichtigen dich, wenn deine Energie aufgefüllt ist.",
     "Te avisaremos cuando tu energía se haya recargado.",
     "Nous te préviendrons quand ton énergie sera rechargée."),
    ("Notification/Energy refilled, come back for battles!", "Energie aufgefüllt, komm zurück zum Kampf!",
     "¡Energía recargada, vuelve a la batalla!", "Énergie rechargée, reviens te battre !"),
    ("Default/${0}", "${0}", "${0}", "${0}"),
]


def write_terms():
    append_missing_terms(RES / "Localization/Terms.csv", TERMS + TRANSLATED_RECORD_TERMS)


# The record names and descriptions in the four languages.
TRANSLATED_RECORD_TERMS = [
    ("Shop/Marvel", "Marvel", "Marvel", "Marvel"),
    ("Shop/Unlock Marvel for good.", "Schalte Marvel für immer frei.", "Desbloquea a Marvel para siempre.",
     "Débloque Marvel pour de bon."),
    ("Shop/Guardian", "Wächter", "Guardián", "Gardien"),
    ("Shop/Unlock Guardian for good.", "Schalte den Wächter für immer frei.", "Desbloquea al Guardián para siempre.",
     "Débloque le Gardien pour de bon."),
    ("Shop/Sea", "Meer", "Mar", "Mer"),
    ("Shop/Unlock Sea for good.", "Schalte Meer für immer frei.", "Desbloquea a Mar para siempre.",
     "Débloque Mer pour de bon."),
    ("Shop/Rocket", "Rakete", "Cohete", "Fusée"),
    ("Shop/Unlock Rocket for good.", "Schalte die Rakete für immer frei.", "Desbloquea el Cohete para siempre.",
     "Débloque la Fusée pour de bon."),
    ("Shop/Handful of Coins", "Eine Handvoll Münzen", "Puñado de monedas", "Poignée de pièces"),
    ("Shop/A handful to get going.", "Eine Handvoll für den Anfang.", "Un puñado para empezar.",
     "Une poignée pour commencer."),
    ("Shop/Bag of Coins", "Münzbeutel", "Bolsa de monedas", "Sac de pièces"),
    ("Shop/A bag for the road.", "Ein Beutel für unterwegs.", "Una bolsa para el camino.", "Un sac pour la route."),
    ("Shop/Cargo of Coins", "Münzladung", "Cargamento de monedas", "Cargaison de pièces"),
    ("Shop/A whole cargo.", "Eine ganze Ladung.", "Un cargamento entero.", "Une cargaison entière."),
    ("Shop/Large Cargo of Coins", "Große Münzladung", "Gran cargamento de monedas", "Grande cargaison de pièces"),
    ("Shop/More than you can carry.", "Mehr, als du tragen kannst.", "Más de lo que puedes cargar.",
     "Plus que tu ne peux porter."),
    ("Shop/Cloud of Coins", "Münzwolke", "Nube de monedas", "Nuage de pièces"),
    ("Shop/It rains coins.", "Es regnet Münzen.", "Llueven monedas.", "Il pleut des pièces."),
    ("Shop/Coin Bundle", "Münzbündel", "Lote de monedas", "Lot de pièces"),
    ("Shop/Trade gems for coins.", "Tausche Juwelen gegen Münzen.", "Cambia gemas por monedas.",
     "Échange des gemmes contre des pièces."),
    ("Shop/Big Coin Bundle", "Großes Münzbündel", "Gran lote de monedas", "Gros lot de pièces"),
    ("Shop/A big trade.", "Ein großer Tausch.", "Un gran cambio.", "Un gros échange."),
    ("Shop/Free Coins", "Gratis-Münzen", "Monedas gratis", "Pièces gratuites"),
    ("Shop/Watch a video, three times a day.", "Sieh ein Video, dreimal am Tag.", "Mira un vídeo, tres veces al día.",
     "Regarde une vidéo, trois fois par jour."),
    ("Shop/Handful of Gems", "Eine Handvoll Juwelen", "Puñado de gemas", "Poignée de gemmes"),
    ("Shop/A few shiny gems.", "Ein paar glänzende Juwelen.", "Unas gemas brillantes.", "Quelques gemmes brillantes."),
    ("Shop/Pouch of Gems", "Juwelenbeutel", "Bolsita de gemas", "Bourse de gemmes"),
    ("Shop/A pouch full of gems.", "Ein Beutel voller Juwelen.", "Una bolsita llena de gemas.",
     "Une bourse pleine de gemmes."),
    ("Shop/Chest of Gems", "Juwelentruhe", "Cofre de gemas", "Coffre de gemmes"),
    ("Shop/A chest of gems.", "Eine Truhe voller Juwelen.", "Un cofre de gemas.", "Un coffre de gemmes."),
    ("Shop/Tiny Dash", "Mini-Sprint", "Mini sprint", "Mini sprint"),
    ("Shop/A short burst of speed.", "Ein kurzer Geschwindigkeitsschub.", "Un breve acelerón.",
     "Une courte pointe de vitesse."),
    ("Shop/Super Dash", "Super-Sprint", "Súper sprint", "Super sprint"),
    ("Shop/A long, unstoppable dash.", "Ein langer, unaufhaltsamer Sprint.", "Un sprint largo e imparable.",
     "Un long sprint inarrêtable."),
    ("Shop/Bike", "Fahrrad", "Bici", "Vélo"),
    ("Shop/Ride a bike for a while.", "Fahr eine Weile Fahrrad.", "Monta en bici un rato.",
     "Roule à vélo un moment."),
    ("Shop/Remove Ads", "Werbung entfernen", "Quitar anuncios", "Supprimer les pubs"),
    ("Shop/Once, for good.", "Einmal, für immer.", "Una vez y para siempre.", "Une fois pour toutes."),
]


INK = [0.13, 0.14, 0.20, 1]
PAPER = [0.98, 0.96, 0.91, 1]
CARD = [1, 1, 1, 0.94]
BODY = [0.36, 0.37, 0.43, 1]
ACCENT = [0.20, 0.50, 0.90, 1]
VIDEO = [0.95, 0.45, 0.35, 1]
AMBER = [0.96, 0.66, 0.20, 1]
GREEN = [0.22, 0.66, 0.40, 1]
TAB_OFF = [0.86, 0.84, 0.78, 1]
MUTED = [0.80, 0.80, 0.84, 1]
WHITE = [1, 1, 1, 1]
UPPER_LEFT = 0
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
MIDDLE_RIGHT = 5
STATE_MENU = 5
STATE_GAME = 9
KIND = {"Money": 0, "Coin": 1, "Gem": 2, "ExtraCurrency": 3, "RemoveAds": 4, "Energy": 10, "Consumable": 16,
        "None": 999}


def Ids(start, stop):
    """Ids of this script numbered from `start` on, below `stop`."""
    return IdBlock(start - 1, stop, IDS)


class Ui(ui_builder.Ui):
    """The shared scene builders, numbering from this script's block."""

    def __init__(self, start, stop):
        super().__init__(Ids(start, stop))

    def markers(self, x, y, size=24):
        """The price's currency and video markers, all hidden until a slot sets one."""
        out = {}
        for key, sprite in (("coin", "Sprites/Items/Coin"), ("gem", "Sprites/Items/Gem"),
                            ("extra", "Sprites/Items/ExtraCurrency"), ("video", "VideoAd")):
            out[key] = self.icon(key.capitalize() + "Marker", sprite, self.rect((0, 0.5), (0, 0.5), pos=(x, y),
                                                                                 size=(size, size)), active=False)
        return out


# --- slot templates ------------------------------------------------------------------

def shop_item_slot():
    """One record as a row: icon, name and description, and the price button."""
    u = Ui(45000, 45100)
    root_id = u.nid()
    slot_id = u.nid()
    icon = u.icon("Icon", None, u.rect((0, 0.5), (0, 0.5), pos=(36, 0), size=(48, 48)))
    # The texts run from beside the icon (72) to 8 short of the price button (132 wide, 6 in).
    text_left, text_right = 72, 132 + 6 + 8
    text_pos, text_size = (text_left - text_right) / 2, -(text_left + text_right)
    name, name_text = u.label("Name", "", 20, INK, u.rect((0, 0.5), (1, 0.5), pos=(text_pos, 12), size=(text_size, 26)),
                              MIDDLE_LEFT)
    # Room for two lines: a long description (with the no-ads note) wraps instead of going missing.
    desc, desc_text = u.label("Description", "", 13, BODY,
                              u.rect((0, 0.5), (1, 0.5), pos=(text_pos, -15), size=(text_size, 32)), MIDDLE_LEFT)
    desc_text["fields"]["lineSpacing"] = 0.9
    # A currency marker sits at the price's left end, its text beside it.
    m = u.markers(20, 0, 22)
    cost, cost_text = u.label("Cost", "", 15, WHITE, u.rect((0, 0), (1, 1), pos=(16, 0), size=(-36, 0)))
    free, _ = u.label("Free", "Free", 18, WHITE, u.rect((0, 0.5), (0, 0.5), pos=(60, 0), size=(60, 30)),
                      term="Shop/Free")
    m["video"]["children"].append(free)
    price = u.button("PriceButton", None, None, ACCENT, [(slot_id, "OnPurchaseClick")],
                     u.rect((1, 0.5), (1, 0.5), pos=(-72, 0), size=(132, 48)),
                     children=list(m.values()) + [cost])
    # The cover of a record owned for good: it takes the clicks and says why.
    owned = u.obj("Owned", [u.rect((1, 0.5), (1, 0.5), pos=(-72, 0), size=(132, 48)), u.image(GREEN)],
                  [u.label("Label", "Owned", 18, WHITE, u.stretch(), term="Shop/Owned")[0]])
    lock = u.obj("Lock", [u.stretch(), u.image([0.1, 0.1, 0.1, 0.45], raycast=True)], [owned], active=False)
    fields = {"_iconImage": {"ref": icon["components"][1]["id"]}, "_productNameText": {"ref": name_text["id"]},
              "_costAmountText": {"ref": cost_text["id"]}, "_videoAdGO": {"ref": m["video"]["id"]},
              "_coinIconGO": {"ref": m["coin"]["id"]}, "_gemIconGO": {"ref": m["gem"]["id"]},
              "_extraCurrencyIconGO": {"ref": m["extra"]["id"]}, "_descriptionLabel": {"ref": desc_text["id"]},
              "_lockMaskGO": {"ref": lock["id"]}}
    root = {"id": root_id, "name": "ShopItemSlot", "layer": 5, "components": [
        u.rect((0, 1), (1, 1), size=(0, 64), pivot=(0.5, 1)), u.image(CARD),
        {"id": u.nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 64}},
        {"id": slot_id, "type": "Tolvane.ShopItemSlot", "fields": fields}],
        "children": [icon, name, desc, price, lock]}
    return {"root": root}


def quick_shop_slot():
    """One offer of the quick shop as a tile: icon, amount, name and its buy or video button."""
    u = Ui(45100, 45200)
    root_id = u.nid()
    slot_id = u.nid()
    icon = u.icon("Icon", None, u.top(8, 52))
    icon["components"][0]["fields"]["sizeDelta"] = [52, 52]
    icon["components"][0]["fields"]["anchorMin"] = [0.5, 1]
    icon["components"][0]["fields"]["anchorMax"] = [0.5, 1]
    amount, amount_text = u.label("Amount", "", 22, INK, u.top(62, 26))
    # Two lines, so a long name ("Handful of Coins") wraps instead of going missing.
    name, name_text = u.label("Name", "", 14, BODY, u.top(88, 38, 4))
    name_text["fields"]["lineSpacing"] = 0.9
    m = u.markers(16, 0, 18)
    cost, cost_text = u.label("Cost", "", 15, WHITE, u.rect((0, 0), (1, 1), pos=(14, 0), size=(-30, 0)))
    buy = u.button("BuyButton", None, None, ACCENT, [(slot_id, "OnClick")],
                   u.rect((0.5, 0), (0.5, 0), pos=(0, 28), size=(120, 40)), children=[m["coin"], m["gem"], m["extra"],
                                                                                     cost])
    watch = u.button("WatchButton", "Free", "Shop/Free", VIDEO, [(slot_id, "OnClick")],
                     u.rect((0.5, 0), (0.5, 0), pos=(0, 28), size=(120, 40)), size=18, icon="VideoAd",
                     children=[m["video"]])
    watch["active"] = False
    fields = {"_iconImage": {"ref": icon["components"][1]["id"]}, "_productNameText": {"ref": name_text["id"]},
              "_costAmountText": {"ref": cost_text["id"]}, "_videoAdGO": {"ref": m["video"]["id"]},
              "_coinIconGO": {"ref": m["coin"]["id"]}, "_gemIconGO": {"ref": m["gem"]["id"]},
              "_extraCurrencyIconGO": {"ref": m["extra"]["id"]}, "_amountLabel": {"ref": amount_text["id"]},
              "_buyButtonGO": {"ref": buy["id"]}, "_watchVideoButtonGO": {"ref": watch["id"]}}
    root = {"id": root_id, "name": "QuickShopSlot", "layer": 5, "components": [
        u.rect((0, 1), (0, 1), size=(128, 176), pivot=(0, 1)), u.image(CARD),
        {"id": slot_id, "type": "Tolvane.UI.QuickShopSlot", "fields": fields}],
        "children": [icon, amount, name, buy, watch]}
    return {"root": root}


# --- screens on the main canvas --------------------------------------------------------

TABS = [("CoinTab", "Coins", "Shop/Coins", "Coin"), ("GemTab", "Gems", "Shop/Gems", "Gem"),
        ("ExtraTab", "Extras", "Shop/Extras", "Consumable"), ("OtherTab", "Other", "Shop/Other", "RemoveAds")]


def balance(u, name, x, sprite, display):
    amount_text = u.text_component("0", 22, INK, MIDDLE_LEFT)
    amount = u.obj("Amount", [u.rect((0, 0), (1, 1), pos=(18, 0), size=(-44, 0)), amount_text,
                              {"id": u.nid(), "type": display}])
    icon = u.icon("Icon", sprite, u.rect((0, 0.5), (0, 0.5), pos=(20, 0), size=(26, 26)))
    return u.obj(name, [u.rect((1, 1), (1, 1), pos=(x, -22), size=(112, 36), pivot=(1, 1)), u.image(CARD)],
                 [icon, amount])


def shop_holder_panel():
    u = Ui(45200, 46000)
    holder_id = u.nid()
    panels, panel_ids, tabs = [], [], []
    for tab_name, caption, term, kind in TABS:
        pid = u.nid()
        rows = u.obj("Rows", [u.rect((0, 1), (1, 1), pos=(0, -236), size=(-24, 556), pivot=(0.5, 1)),
                              {"id": u.nid(), "type": "engine.VerticalLayoutGroup",
                               "fields": {"spacing": 4, "childForceExpandHeight": False,
                                          "childControlHeight": True, "childControlWidth": True}}])
        panel = u.obj(kind + "ShopPanel", [u.stretch(), {"id": pid, "type": "Tolvane.UI.ShopPanel", "fields": {
            "_hideOnBackClick": True, "_itemType": KIND[kind],
            "_slotPrefab": {"asset": "Prefabs/Shop/ShopItemSlot"}, "_slotHolder": {"ref": rows["components"][0]["id"]}}}],
            [rows], active=False)
        panels.append(panel)
        panel_ids.append(pid)
    for i, (tab_name, caption, term, kind) in enumerate(TABS):
        on = u.obj("On", [u.stretch(), u.image(ACCENT)])
        lbl, _ = u.label("Label", caption, 20, INK, u.stretch(), term=term)
        toggle = {"id": u.nid(), "type": "engine.Toggle", "fields": {"graphic": {"ref": on["components"][1]["id"]}}}
        tabs.append(u.obj(tab_name, [u.rect((0, 1), (0, 1), pos=(12 + 116 * i, -176), size=(108, 48), pivot=(0, 1)),
                                     u.image(TAB_OFF, raycast=True), toggle,
                                     {"id": u.nid(), "type": "Tolvane.UI.ShopShowToggle",
                                      "fields": {"_itemType": KIND[kind]}}], [on, lbl]))
    title, _ = u.label("Title", "Shop", 34, INK, u.rect((0, 1), (0, 1), pos=(76, -22), size=(160, 40), pivot=(0, 1)),
                       MIDDLE_LEFT, term="Shop/Shop")
    close = u.button("CloseButton", "X", None, INK, [(holder_id, "OnCloseClick")],
                     u.rect((0, 1), (0, 1), pos=(14, -20), size=(48, 44), pivot=(0, 1)), size=24)
    coins = balance(u, "Coins", -132, "Sprites/Items/Coin", "CoinText")
    gems = balance(u, "Gems", -12, "Sprites/Items/Gem", "GemText")
    rule = u.obj("Rule", [u.top(88, 3, 12), u.image([0.13, 0.14, 0.20, 0.2])])
    hint, _ = u.label("Hint", "Coins, gems and extras for your runs.", 16, BODY,
                      u.rect((0, 1), (1, 1), pos=(0, -122), size=(-24, 44), pivot=(0.5, 1)), MIDDLE_LEFT,
                      term="Shop/Coins, gems and extras for your runs.")
    background = u.obj("Background", [u.stretch(), u.image(PAPER, raycast=True)])
    fields = {"_hideOnBackClick": False, "_tabToggles": [{"ref": t["components"][2]["id"]} for t in tabs],
              "_shopPanels": [{"ref": p} for p in panel_ids]}
    return {"id": u.nid(), "name": "ShopHolderPanel", "layer": 5, "active": False,
            "components": [u.stretch(), {"id": holder_id, "type": "Tolvane.UI.ShopHolderPanel", "fields": fields}],
            "children": [background, title, close, coins, gems, rule, hint] + tabs + panels}


def bonus_line(u, sprite, text, y, term=None):
    return u.obj("Line", [u.at(0, y, 260, 44)], [
        u.icon("Icon", sprite, u.rect((0, 0.5), (0, 0.5), pos=(24, 0), size=(40, 40))),
        u.label("Amount", text, 24, INK, u.rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)), MIDDLE_LEFT, term=term)[0]])


def first_purchase_panel():
    u = Ui(46000, 46400)
    pid = u.nid()
    title, _ = u.label("Title", "First Purchase Bonus", 28, INK, u.at(0, 170, 360, 44),
                       term="Shop/First Purchase Bonus")
    body, _ = u.label("Body", "Make any purchase and collect all of this, once.", 17, BODY, u.at(0, 122, 340, 52),
                      term="Shop/Make any purchase and collect all of this, once.")
    lines = [bonus_line(u, "Sprites/Items/Coin", "2000", 70), bonus_line(u, "Sprites/Items/Gem", "20", 22),
             bonus_line(u, "Sprites/Items/SuperDash", "Super Dash x2", -26, "Shop/Super Dash x2")]
    go = u.button("GoPurchaseButton", "Go to Shop", "Shop/Go to Shop", ACCENT, [(pid, "OnGoPurchaseClick")],
                  u.at(0, -100, 280, 60))
    collect = u.button("CollectButton", "Collect", "Button/Collect", GREEN, [(pid, "OnCollectClick")],
                       u.at(0, -100, 280, 60))
    collect["active"] = False
    later = u.button("CloseButton", "Later", "Button/Later", MUTED, [(pid, "OnCloseClick")], u.at(0, -168, 180, 44),
                     text_color=INK, size=20)
    fields = {"_hideOnBackClick": True, "_shopItemType": KIND["Coin"], "_goPurchaseButtonGO": {"ref": go["id"]},
              "_collectButtonGO": {"ref": collect["id"]}}
    return u.obj("FirstPurchasePanel", [u.stretch(), {"id": pid, "type": "Tolvane.UI.FirstPurchasePanel",
                                                      "fields": fields}],
                 [u.dim(), u.card("Card", 400, 420, [title, body] + lines + [go, collect, later])], active=False)


def energy_info_panel():
    u = Ui(46400, 46700)
    pid = u.nid()
    title, _ = u.label("Title", "Refill Energy", 30, INK, u.at(0, 130, 340, 44), term="Shop/Refill Energy")
    bolt = u.icon("Bolt", "Sprites/Shop/Energy", u.at(-120, 70, 48, 48))
    next_label, _ = u.label("Next", "Next energy in", 20, BODY, u.at(20, 84, 240, 28), MIDDLE_LEFT,
                            term="Shop/Next energy in")
    regen, regen_text = u.label("Regen", "", 26, INK, u.at(20, 56, 240, 32), MIDDLE_LEFT)
    watch = u.button("WatchButton", "Watch a video for 3 energies.", "Shop/Watch a video for 3 energies.", VIDEO,
                     [(pid, "OnVideoAdClick")], u.at(0, -10, 320, 56), size=18, icon="VideoAd")
    shop = u.button("ShopButton", "Energy Shop", "Shop/Energy Shop", ACCENT, [(pid, "OnShopClick")],
                    u.at(0, -76, 320, 56))
    close = u.button("CloseButton", "Close", "Button/Close", MUTED, [(pid, "OnCloseClick")], u.at(0, -140, 180, 44),
                     text_color=INK, size=20)
    fields = {"_hideOnBackClick": False, "_regenTimeText": {"ref": regen_text["id"]}}
    return u.obj("EnergyInfoPanel", [u.stretch(), {"id": pid, "type": "Tolvane.UI.EnergyInfoPanel", "fields": fields}],
                 [u.dim(), u.card("Card", 400, 340, [title, bolt, next_label, regen, watch, shop, close])],
                 active=False)


def energy_shop_panel():
    u = Ui(46700, 47000)
    pid = u.nid()
    title, _ = u.label("Title", "Energy Shop", 30, INK, u.at(0, 150, 360, 44), term="Shop/Energy Shop")
    rows = u.obj("Rows", [u.rect((0, 1), (1, 1), pos=(0, -70), size=(-28, 230), pivot=(0.5, 1)),
                          {"id": u.nid(), "type": "engine.VerticalLayoutGroup",
                           "fields": {"spacing": 6, "childForceExpandHeight": False, "childControlHeight": True,
                                      "childControlWidth": True}}])
    close = u.button("CloseButton", "Close", "Button/Close", MUTED, [(pid, "OnCloseClick")], u.at(0, -156, 180, 44),
                     text_color=INK, size=20)
    fields = {"_hideOnBackClick": True, "_slotPrefab": {"asset": "Prefabs/Shop/ShopItemSlot"},
              "_slotHolder": {"ref": rows["components"][0]["id"]}, "_energyIcon": {"asset": "Sprites/Shop/Energy"}}
    return u.obj("EnergyShopPanel", [u.stretch(), {"id": pid, "type": "Tolvane.UI.EnergyShopPanel", "fields": fields}],
                 [u.dim(), u.card("Card", 460, 380, [title, rows, close])], active=False)


def quick_shop_panel():
    u = Ui(47000, 47300)
    pid = u.nid()
    title, title_text = u.label("Title", "", 28, INK, u.at(0, 132, 380, 40))
    rows = u.obj("Tiles", [u.at(0, -6, 404, 176),
                           {"id": u.nid(), "type": "engine.HorizontalLayoutGroup",
                            "fields": {"spacing": 10, "childForceExpandWidth": False, "childControlWidth": False,
                                       "childControlHeight": False}}])
    close = u.button("CloseButton", "Close", "Button/Close", MUTED, [(pid, "OnCloseClick")], u.at(0, -128, 180, 44),
                     text_color=INK, size=20)
    content = u.obj("Content", [u.stretch()], [u.dim(), u.card("Card", 440, 340, [title, rows, close])], active=False)
    fields = {"_hideOnBackClick": False, "_slotPrefab": {"asset": "Prefabs/Shop/QuickShopSlot"},
              "_slotHolder": {"ref": rows["components"][0]["id"]}, "_titleLabel": {"ref": title_text["id"]},
              "_contentGO": {"ref": content["id"]}}
    return u.obj("QuickShopPanel", [u.stretch(), {"id": pid, "type": "Tolvane.UI.QuickShopPanel", "fields": fields}],
                 [content])


# --- the menu's shop buttons -----------------------------------------------------------

# The counters of scripts/make_currency_ui.py: 120 x 40, 64 below the top, the gem one 12
# from the right edge and the coin one 8 to its left.
COUNTER_W, COUNTER_H, COUNTER_TOP, GEM_RIGHT = 120, 40, 64, 12
COIN_RIGHT = GEM_RIGHT + COUNTER_W + 8


def counter_button(u, name, right, kind):
    """An open-the-shop tap area over a counter, with a "+" badge at its right end."""
    plus = u.obj("Plus", [u.rect((1, 0), (1, 0), pos=(2, 2), size=(22, 22), pivot=(0.5, 0.5)),
                          u.image(GREEN, "Sprites/UI/Disc")],
                 [u.label("Label", "+", 18, WHITE, u.stretch())[0]])
    return u.obj(name, [u.rect((1, 1), (1, 1), pos=(-right, -COUNTER_TOP), size=(COUNTER_W, COUNTER_H), pivot=(1, 1)),
                        u.image([1, 1, 1, 0], raycast=True),
                        {"id": u.nid(), "type": "engine.Button", "fields": {}},
                        {"id": u.nid(), "type": "Tolvane.UI.ShopShowButton", "fields": {"_itemType": KIND[kind]}}],
                 [plus])


def side_button(u, name, caption, term, sprite, y, components, children=()):
    """A round icon button of the menu's left column, its caption under it."""
    # No wider than the column (the button sits 16 from the screen's edge), so no language is cut.
    lbl, _ = u.label("Label", caption, 13, INK, u.rect((0.5, 0), (0.5, 0), pos=(0, -14), size=(94, 22)), term=term)
    return u.obj(name, [u.rect((0, 1), (0, 1), pos=(16, -y), size=(64, 64), pivot=(0, 1)),
                        u.image(CARD, "Sprites/UI/Disc", raycast=True),
                        {"id": u.nid(), "type": "engine.Button", "fields": {}},
                        {"id": u.nid(), "type": "engine.BouncyButton", "fields": {}}] + components,
                 [u.icon("Icon", sprite, u.at(0, 2, 40, 40)), lbl] + list(children))


def shop_menu_canvas():
    u = Ui(47300, 47900)
    coins = counter_button(u, "CoinShopButton", COIN_RIGHT, "Coin")
    gems = counter_button(u, "GemShopButton", GEM_RIGHT, "Gem")
    shop = side_button(u, "ShopButton", "Shop", "Shop/Shop", "Sprites/Shop/CoinBag", 130,
                       [{"id": u.nid(), "type": "Tolvane.UI.ShopShowButton",
                         "fields": {"_itemType": KIND["None"], "_lastOpenedShopType": KIND["Coin"]}}])
    badge = u.icon("Badge", "Sprites/UI/Disc", u.rect((1, 1), (1, 1), pos=(2, 2), size=(20, 20), pivot=(1, 1)),
                   color=VIDEO, active=False)
    hint = u.obj("Hint", [u.rect((1, 0.5), (1, 0.5), pos=(8, 0), size=(132, 34), pivot=(0, 0.5)), u.image(AMBER)],
                 [u.label("Label", "First Purchase Bonus", 13, INK, u.stretch(), term="Shop/First Purchase Bonus")[0]],
                 active=False)
    bonus = side_button(u, "FirstPurchaseButton", "Bonus", "Shop/Bonus", "Sprites/Shop/Gift", 224,
                        [{"id": u.nid(), "type": "Tolvane.UI.FirstPurchaseButton", "fields": {}}], [badge, hint])
    bonus["components"][4]["fields"] = {"_notificationIconGO": {"ref": badge["id"]}, "_hintGO": {"ref": hint["id"]},
                                        "_hintChance": 0.1}
    no_ads = side_button(u, "RemoveAdsButton", "No Ads", "Shop/No Ads", "Sprites/Shop/NoAds", 318,
                         [{"id": u.nid(), "type": "Tolvane.UI.ShopBuyButton",
                           "fields": {"_shopDataId": REMOVE_ADS_ID, "_item": {"type": KIND["RemoveAds"], "amount": 1},
                                      "_closeShopOnPurchaseSucceed": False}},
                          {"id": u.nid(), "type": "Tolvane.UI.HideWhenAdsRemoved"}])
    # The energies: a bolt, a bar and the count (or the time to the next energy when empty).
    energies_id = u.nid()
    fill = u.obj("Fill", [u.rect((0, 0), (1, 1), pos=(0, 0), size=(0, 0)),
                          {"id": u.nid(), "type": "engine.Image",
                           "fields": {"color": ENERGY, "raycastTarget": False, "type": 3, "fillMethod": 0,
                                      "fillAmount": 1}}])
    bar = u.obj("Bar", [u.rect((0, 0.5), (0, 0.5), pos=(42, 0), size=(84, 14), pivot=(0, 0.5)),
                        u.image([0.13, 0.14, 0.20, 0.25])], [fill])
    count, count_text = u.label("Count", "10/10", 18, INK, u.rect((1, 0.5), (1, 0.5), pos=(-6, 0), size=(60, 30),
                                                                 pivot=(1, 0.5)), MIDDLE_RIGHT)
    regen, regen_text = u.label("Regen", "", 16, INK, u.rect((1, 0.5), (1, 0.5), pos=(-6, 0), size=(60, 30),
                                                             pivot=(1, 0.5)), MIDDLE_RIGHT)
    regen["active"] = False
    energies = u.obj("EnergiesPanel", [
        u.rect((0, 1), (0, 1), pos=(12, -COUNTER_TOP), size=(196, COUNTER_H), pivot=(0, 1)), u.image(CARD, raycast=True),
        {"id": u.nid(), "type": "engine.Button", "fields": {"onClick": [{"target": energies_id,
                                                                          "method": "OnEnergyClick"}]}},
        {"id": energies_id, "type": "Tolvane.UI.EnergiesPanel", "fields": {
            "_energyBar": {"ref": fill["components"][1]["id"]}, "_energyLabel": {"ref": count_text["id"]},
            "_regenTimeLabel": {"ref": regen_text["id"]}}}],
        [u.icon("Bolt", "Sprites/Shop/Energy", u.rect((0, 0.5), (0, 0.5), pos=(22, 0), size=(30, 30))), bar, count,
         regen])
    # Over the counters (15), under the main canvas's screens and dialogs (20); like the
    # counters it belongs to the menu.
    return u.obj("ShopMenuCanvas", [
        {"id": u.nid(), "type": "engine.RectTransform", "fields": {}},
        {"id": u.nid(), "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 16}},
        {"id": u.nid(), "type": "engine.GraphicRaycaster"},
        {"id": u.nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_GAME, "_active": False}},
        {"id": u.nid(), "type": "Tolvane.StateManagement.ToggleOnState", "fields": {"_state": STATE_MENU, "_active": True}},
    ], [energies, coins, gems, shop, bonus, no_ads])


# The ids of scripts/make_main_canvas.py, whose children of the canvas come after the
# other scripts' screens.
CANVAS_SCRIPT_IDS = range(5000, 6000)


def write_templates():
    folder = RES / "Prefabs/Shop"
    folder.mkdir(parents=True, exist_ok=True)
    for name, build in (("ShopItemSlot", shop_item_slot), ("QuickShopSlot", quick_shop_slot)):
        (folder / (name + ".json")).write_text(json.dumps(build(), indent=1) + "\n")


def write_screens():
    write_templates()
    source = SCENE.read_text()
    marker = source.index('"name": "MainCanvas"')
    start = source.rindex("{", 0, marker)
    canvas, end = json.JSONDecoder().raw_decode(source, start)
    column = start - source.rindex("\n", 0, start) - 1
    others = [c for c in canvas["children"] if c.get("id") not in IDS]
    # The shop: over the menu and the run's screens, under the canvas script's shells and
    # overlays. The menu's pop-ups (and the quick shop, which follows the dialogs) also cover
    # the settings gear, which the menu shows, and stay under the settings and the dialogs.
    at = next((i for i, c in enumerate(others) if c.get("id") in CANVAS_SCRIPT_IDS), len(others))
    gear = next((i + 1 for i, c in enumerate(others) if c.get("name") == "SettingButton"), at)
    popups = [first_purchase_panel(), energy_info_panel(), energy_shop_panel(), quick_shop_panel()]
    canvas["children"] = others[:at] + [shop_holder_panel()] + others[at:gear] + popups + others[gear:]
    source = source[:start] + dumped(canvas, column) + source[end:]
    # The menu's shop buttons: a canvas of their own among the scene's root objects.
    source = put_root(source, shop_menu_canvas())
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


def main():
    write_database()
    write_settings()
    write_icons()
    write_terms()
    write_screens()


if __name__ == "__main__":
    main()
