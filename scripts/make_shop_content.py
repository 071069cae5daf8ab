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

from scene_text import dumped, spans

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

# Records 1 to 4 are the money prices of the equippables unlocked with money (their
# unlock cost names the record); the character is the store's product "0452".
ROWS = [
    [1, "Marvel", "Character", 1, 4, "0452", "", "Money", 3.99, 0, "Unlock Marvel for good.",
     "Sprites/Equippables/Characters/Marvel"],
    [2, "Guardian", "Pet", 1, 5, "0453", "", "Money", 3.99, 0, "Unlock Guardian for good.",
     "Sprites/Equippables/Pets/Guardian"],
    [3, "Sea", "PetExtra", 1, 4, "0454", "", "Money", 3.99, 0, "Unlock Sea for good.",
     "Sprites/Equippables/InkPets/Sea"],
    [4, "Rocket", "Weapon", 1, 3, "0455", "", "Money", 3.99, 0, "Unlock Rocket for good.",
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
    [401, "Remove Ads", "RemoveAds", 1, 0, "0446", "", "Money", 2.99, 1, "No more ads between runs.",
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
    """A mound of coins: a flat base under three bumps."""
    pts = [(4, 8), (60, 8)]
    for cx, r in ((48, 12), (32, 16), (16, 12)):
        pts += arc(cx, 20 if r == 12 else 26, r, r, 0, math.pi, 10)
    return pts


def bag():
    """A round bag with a tied neck and two ears."""
    body = arc(32, 24, 24, 22, -math.pi / 2 + 0.9, 3 * math.pi / 2 - 0.9, 24)
    return body + [(22, 46), (14, 58), (26, 54), (32, 60), (38, 54), (50, 58), (42, 46)]


def crate():
    """A chest: a box under an arched lid."""
    return [(6, 6), (58, 6), (58, 36)] + arc(32, 36, 26, 20, 0, math.pi, 16)[1:] + [(6, 36)]


def stack():
    """Three columns of coins, the middle one tallest."""
    return [(4, 6), (60, 6), (60, 34), (44, 34), (44, 50), (20, 50), (20, 40), (4, 40)]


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


ICONS = {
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
    folder = RES / "Sprites/Shop"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (shape, colour) in ICONS.items():
        sprite = {"type": "engine.Sprite", "fields": {
            "shape": "Polygon", "width": 64, "height": 64, "color": colour,
            "outlineColor": [0.12, 0.10, 0.18, 1], "outlineWidth": 3, "pixelsPerUnit": 64,
            "points": [[round(x, 3), round(y, 3)] for x, y in shape()]}}
        (folder / (name + ".json")).write_text(json.dumps(sprite, indent=1) + "\n")


# --- terms ---------------------------------------------------------------------------

TERMS = [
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
    """Adds the terms that are missing, at the end; existing rows keep their text."""
    path = RES / "Localization/Terms.csv"
    source = path.read_text()
    have = {row[0] for row in csv.reader(io.StringIO(source)) if row}
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    for key, de, es, fr in TERMS + TRANSLATED_RECORD_TERMS:
        if key not in have:
            have.add(key)
            writer.writerow([key, "", de, es, fr])
    if out.getvalue():
        path.write_text(source + ("" if source.endswith("\n") else "\n") + out.getvalue())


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
    ("Shop/No more ads between runs.", "Keine Werbung mehr zwischen den Läufen.", "Sin anuncios entre carreras.",
     "Plus de pubs entre les courses."),
]


def write_screens():
    pass


def main():
    write_database()
    write_settings()
    write_icons()
    write_terms()
    write_screens()


if __name__ == "__main__":
    main()
