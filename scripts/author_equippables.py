#!/usr/bin/env python3
"""Writes the progression content under assets/Resources: the equippable records of the
four kinds (Equippables/<Kind>/), their databases (SODatabaseSettings.json), their
placeholder models (a shape each, Prefabs/Equippables/), the ability icons
(Images/AbilityIconAtlas/), the achievement groups (AchievementSettings.json) with the
play-time controller template, and the terms of categories Achievement, Inventory and
Game that they use (appended to Localization/Terms.csv when missing; other lines are
left as they stand).

    scripts/author_equippables.py
"""
import json
import math
from pathlib import Path

from png_file import write_png_file
from scene_text import append_missing_terms

RES = Path(__file__).resolve().parent.parent / "assets/Resources"

COIN, GEM, CHARACTER, CONSUMABLE, PET, PET_EXTRA, WEAPON = 1, 2, 7, 16, 24, 25, 14


def write(path, data):
    p = RES / path
    p.parent.mkdir(parents=True, exist_ok=True)
    with open(p, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def item(kind, amount, id_=0):
    return {"id": id_, "type": kind, "amount": amount}


# Terms: key -> (German, Spanish, French); the English text is the key's term.
TERMS = {}


def term(category, text, de, es, fr):
    TERMS[f"{category}/{text}"] = (de, es, fr)
    return text



# --- equippable records -----------------------------------------------------

FREE, COINS, GEMS, MONEY, VIDEO = 0, 1, 2, 3, 4
C, B, A, S, SS = 0, 1, 2, 3, 4

# (id, file, displayName, description (de, es, fr for both), rank, unlock, cost, colour, flags)
CHARACTERS = [
    (0, "Inky", ("Inky", "Inky", "Inky"), "A cheerful scribble who loves fresh ink.",
     ("Ein fröhliches Gekritzel, das frische Tinte liebt.", "Un garabato alegre al que le encanta la tinta fresca.",
      "Un gribouillis joyeux qui adore l'encre fraîche."), C, FREE, 0, [0.20, 0.22, 0.32], {"slopeClimbing": True}),
    (1, "Scout", ("Späher", "Explorador", "Éclaireur"), "Quick on the draw and quicker on the ramp.",
     ("Schnell am Stift und noch schneller auf der Rampe.", "Rápido con el lápiz y más rápido en la rampa.",
      "Rapide au crayon et encore plus sur la rampe."), C, COINS, 2500, [0.25, 0.55, 0.85],
     {"magnetBoost": True, "dashBoost": True}),
    (2, "Tumble", ("Purzel", "Voltereta", "Culbute"), "Round, heavy and hard to stop.",
     ("Rund, schwer und kaum aufzuhalten.", "Redondo, pesado y difícil de parar.",
      "Rond, lourd et difficile à arrêter."), B, COINS, 5000, [0.90, 0.55, 0.25],
     {"fatBoost": True, "slopeClimbing": True}),
    (3, "Sprinter", ("Sprinterin", "Velocista", "Sprinteuse"), "Never met a dash she did not like.",
     ("Sie liebt jeden Sprint.", "Nunca ha rechazado un sprint.", "Elle n'a jamais refusé un sprint."), A, GEMS, 50,
     [0.85, 0.25, 0.45], {"dashBoost": True, "magnetBoost": True, "fatBoost": True}),
    (4, "Marvel", ("Wunder", "Maravilla", "Merveille"), "Good at everything, and knows it.",
     ("In allem gut und weiß es auch.", "Bueno en todo, y lo sabe.", "Doué en tout, et il le sait."), S, MONEY, 1,
     [0.55, 0.30, 0.85], {"slopeClimbing": True, "fatBoost": True, "magnetBoost": True, "dashBoost": True}),
    (5, "Ghost", ("Geist", "Fantasma", "Fantôme"), "Drifts after every coin in sight.",
     ("Schwebt jeder Münze hinterher.", "Flota tras cada moneda a la vista.",
      "Flotte après chaque pièce en vue."), B, VIDEO, 5, [0.80, 0.85, 0.90], {"magnetBoost": True}),
    (6, "Legend", ("Legende", "Leyenda", "Légende"), "The one the others tell stories about.",
     ("Die, von der alle erzählen.", "De quien todos cuentan historias.", "Celle dont tout le monde parle."), SS,
     GEMS, 200, [0.95, 0.80, 0.25],
     {"slopeClimbing": True, "fatBoost": True, "magnetBoost": True, "dashBoost": True}),
]

PETS = [
    (0, "Buddy", ("Kumpel", "Colega", "Copain"), "Barks at anything in the way.",
     ("Bellt alles an, was im Weg ist.", "Ladra a todo lo que estorba.", "Aboie sur tout ce qui gêne."), C, FREE, 0,
     [0.75, 0.55, 0.35], {"destroyPropChance": True}),
    (1, "CoinCat", ("Münzkatze", "Gato moneda", "Chat doré"), "Doubles what it sees shine.",
     ("Verdoppelt, was glänzt.", "Duplica lo que brilla.", "Double ce qui brille."), C, COINS, 3000,
     [0.95, 0.80, 0.25], {"coinDoubler": True}),
    (2, "Bubbles", ("Blubber", "Burbujas", "Bulles"), "Blows a bubble just in time.",
     ("Pustet rechtzeitig eine Blase.", "Sopla una burbuja justo a tiempo.", "Souffle une bulle juste à temps."), B,
     COINS, 6000, [0.45, 0.80, 0.95], {"bubbleShield": True}),
    (3, "Phoenix", ("Phönix", "Fénix", "Phénix"), "Rises again, and takes you along.",
     ("Steht wieder auf und nimmt dich mit.", "Resurge y te lleva consigo.", "Renaît et t'emmène avec lui."), A, GEMS,
     80, [0.95, 0.40, 0.20], {"deathBoost": True, "freeRevive": True}),
    (4, "Racer", ("Flitzer", "Corredor", "Bolide"), "Keeps the engine running longer.",
     ("Hält den Motor länger am Laufen.", "Mantiene el motor en marcha más tiempo.",
      "Garde le moteur allumé plus longtemps."), B, VIDEO, 3, [0.35, 0.75, 0.40], {"bikeBoost": True}),
    (5, "Guardian", ("Wächter", "Guardián", "Gardien"), "Shields, saves and pays.",
     ("Schützt, rettet und zahlt.", "Protege, salva y paga.", "Protège, sauve et paie."), S, MONEY, 2,
     [0.40, 0.45, 0.90], {"bubbleShield": True, "freeRevive": True, "coinDoubler": True}),
    (6, "Wyrm", ("Lindwurm", "Sierpe", "Guivre"), "Hoards coins and lives alike.",
     ("Hortet Münzen und Leben.", "Acumula monedas y vidas.", "Amasse pièces et vies."), SS, GEMS, 250,
     [0.30, 0.70, 0.55], {"coinDoubler": True, "freeRevive": True}),
]

INK_PETS = [
    (0, "Drop", ("Tropfen", "Gota", "Goutte"), "A plain drop of ink.",
     ("Ein einfacher Tintentropfen.", "Una simple gota de tinta.", "Une simple goutte d'encre."), C, FREE, 0,
     [0.15, 0.15, 0.25], {}),
    (1, "Well", ("Brunnen", "Pozo", "Puits"), "Holds more ink than it looks.",
     ("Fasst mehr Tinte, als man denkt.", "Guarda más tinta de lo que parece.", "Contient plus d'encre qu'on croit."),
     B, COINS, 3000, [0.25, 0.35, 0.75], {"maxLvlInkMultiplier": 1.5}),
    (2, "Spring", ("Quelle", "Manantial", "Source"), "Ink comes back faster.",
     ("Tinte kommt schneller zurück.", "La tinta vuelve más rápido.", "L'encre revient plus vite."), A, GEMS, 60,
     [0.30, 0.70, 0.80], {"maxLvlInkRegenMultiplier": 2.0}),
    (3, "Fountain", ("Springbrunnen", "Fuente", "Fontaine"), "Always full, always flowing.",
     ("Immer voll, immer fließend.", "Siempre llena, siempre fluyendo.", "Toujours pleine, toujours vive."), S, VIDEO,
     4, [0.55, 0.35, 0.80],
     {"baseMaxInkMultiplier": 1.5, "maxLvlInkMultiplier": 1.5, "baseInkRegenMultiplier": 1.2,
      "maxLvlInkRegenMultiplier": 2.0}),
    (4, "Sea", ("Meer", "Mar", "Mer"), "An ocean of ink on a leash.",
     ("Ein Ozean aus Tinte an der Leine.", "Un océano de tinta con correa.", "Un océan d'encre en laisse."), SS,
     MONEY, 3, [0.10, 0.35, 0.60],
     {"baseMaxInkMultiplier": 1.2, "maxLvlInkMultiplier": 2.0, "baseInkRegenMultiplier": 1.2,
      "maxLvlInkRegenMultiplier": 1.8}),
]

MOUNTS = [
    (0, "Board", ("Brett", "Tabla", "Planche"), "A trusty plank.",
     ("Ein treues Brett.", "Una tabla de confianza.", "Une planche fidèle."), C, FREE, 0, [0.60, 0.45, 0.30], {}),
    (1, "Scooter", ("Roller", "Patinete", "Trottinette"), "Two wheels and a bell.",
     ("Zwei Räder und eine Klingel.", "Dos ruedas y un timbre.", "Deux roues et une sonnette."), B, COINS, 2000,
     [0.85, 0.30, 0.30], {}),
    (2, "Bike", ("Fahrrad", "Bici", "Vélo"), "Pedal power.",
     ("Muskelkraft.", "Fuerza de pedal.", "La force du pédalage."), A, GEMS, 100, [0.30, 0.60, 0.85], {}),
    (3, "Rocket", ("Rakete", "Cohete", "Fusée"), "Hold on tight.",
     ("Gut festhalten.", "Agárrate fuerte.", "Accroche-toi bien."), S, MONEY, 4, [0.90, 0.60, 0.20], {}),
]

KINDS = [("CharacterData", "Characters", CHARACTERS, "Circle", 64, 80),
         ("PetData", "Pets", PETS, "Circle", 48, 48),
         ("InkPetData", "InkPets", INK_PETS, "Circle", 40, 48),
         ("MountData", "Mounts", MOUNTS, "Rectangle", 96, 24)]


def records():
    for cls, folder, rows, shape, w, h in KINDS:
        for id_, file, names, desc, descs, rank, unlock, cost, colour, flags in rows:
            sprite = f"Sprites/Equippables/{folder}/{file}"
            write(sprite + ".json", {"type": "engine.Sprite", "fields": {
                "shape": shape, "width": w, "height": h, "color": colour + [1], "outlineColor": [0.1, 0.1, 0.15, 1],
                "outlineWidth": 3, "pixelsPerUnit": 32}})
            model = f"Prefabs/Equippables/{folder}/{file}"
            write(model + ".json", {"root": {"id": 1, "name": file, "components": [
                {"id": 2, "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": sprite}}}]}})
            name = term("Inventory", english_name(file), *names)
            description = term("Inventory", desc, *descs)
            fields = {"id": id_, "load": True, "displayName": name, "description": description, "rank": rank,
                      "unlockRequirement": unlock, "unlockCost": cost, "prefab": {"asset": model}}
            fields.update(flags)
            write(f"Equippables/{folder}/{file}.json", {"type": cls, "fields": fields})
    write("SODatabaseSettings.json", {"type": "Tolvane.SODatabaseSettings", "fields": {
        "databaseNames": ["CharacterDatabase", "PetDatabase", "InkPetDatabase", "MountDatabase"],
        "debugMode": False}})


def english_name(file):
    return {"CoinCat": "Coin Cat"}.get(file, file)


# --- ability icons and texts ----------------------------------------------------

def write_png(path, width, height, pixel):
    write_png_file(RES / (path + ".png"), width, height, pixel)


def ring(r0, r1, cx=0.0, cy=0.0):
    return lambda x, y: r0 <= math.hypot(x - cx, y - cy) <= r1


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def any_of(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def but(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def triangle(a, b, c):
    def inside(x, y):
        def side(p, q):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
        s1, s2, s3 = side(a, b), side(b, c), side(c, a)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def star(points, r0, r1):
    def inside(x, y):
        ang = math.atan2(y, x) % (2 * math.pi / points) - math.pi / points
        r = math.hypot(x, y)
        limit = r1 + (r0 - r1) * abs(ang) / (math.pi / points)
        return r <= limit
    return inside


def heart(x, y):
    x, y = x / 0.62, (y - 0.08) / 0.62
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


DROP = any_of(disc(0, -0.18, 0.42), triangle((-0.36, -0.02), (0.36, -0.02), (0, 0.62)))

# (icon sprite name, badge colour, glyph inside the unit square)
ICONS = [
    ("Icon_SlopeClimbing", [0.30, 0.65, 0.35], triangle((-0.6, -0.45), (0.6, -0.45), (0.6, 0.45))),
    ("Icon_FatBoost", [0.90, 0.55, 0.25], disc(0, 0, 0.52)),
    ("Icon_MagnetBoost", [0.85, 0.25, 0.30],
     any_of(but(ring(0.22, 0.52), box(-1, 0, 1, 1)), box(-0.52, 0, -0.22, 0.5), box(0.22, 0, 0.52, 0.5))),
    ("Icon_DashBoost", [0.25, 0.55, 0.90],
     any_of(triangle((-0.6, 0.45), (-0.6, -0.45), (0.0, 0)), triangle((0.0, 0.45), (0.0, -0.45), (0.6, 0)))),
    ("Icon_CoinDoubler", [0.95, 0.75, 0.20], any_of(ring(0.16, 0.36, -0.2, 0.1), ring(0.16, 0.36, 0.2, -0.1))),
    ("Icon_DeathBoost", [0.55, 0.30, 0.80],
     any_of(triangle((-0.5, 0.05), (0.5, 0.05), (0, 0.6)), box(-0.18, -0.55, 0.18, 0.1))),
    ("Icon_PropDestroy", [0.85, 0.45, 0.20], star(8, 0.6, 0.25)),
    ("Icon_BubbleShield", [0.35, 0.75, 0.90], any_of(ring(0.42, 0.55), disc(-0.18, 0.2, 0.1))),
    ("Icon_BikeBoost", [0.35, 0.60, 0.45],
     any_of(ring(0.12, 0.26, -0.34, -0.1), ring(0.12, 0.26, 0.34, -0.1),
            triangle((-0.34, -0.1), (0.05, 0.3), (0.1, -0.1)))),
    ("Icon_FreeRevive", [0.90, 0.30, 0.40], heart),
    ("Icon_BlackholeBoost", [0.20, 0.15, 0.35], any_of(ring(0.36, 0.56), ring(0.12, 0.22))),
    ("Icon_MaxInkBoost", [0.20, 0.30, 0.70], DROP),
    ("Icon_InkRegenBoost", [0.20, 0.55, 0.65],
     any_of(but(DROP, any_of(box(-0.05, -0.42, 0.05, 0.05), box(-0.23, -0.23, 0.23, -0.13))))),
]

ABILITY_TEXTS = [
    ("Slope Climbing", ("Hangklettern", "Escalada", "Escalade"),
     "Increases speed at which you will be able to climb up slopes and ramps.",
     ("Erhöht das Tempo, mit dem du Hänge und Rampen hinaufkommst.",
      "Aumenta la velocidad a la que subes pendientes y rampas.",
      "Augmente la vitesse à laquelle tu grimpes les pentes et les rampes.")),
    ("Fat Boost", ("Dick-Bonus", "Bonus gordo", "Bonus costaud"), "Increases the duration of the Fat mode powerup.",
     ("Verlängert das Extra „Dick-Modus“.", "Aumenta la duración del potenciador modo gordo.",
      "Prolonge le bonus mode costaud.")),
    ("Magnet Boost", ("Magnet-Bonus", "Bonus imán", "Bonus aimant"), "Increases the duration of the magnet powerup.",
     ("Verlängert das Magnet-Extra.", "Aumenta la duración del potenciador imán.", "Prolonge le bonus aimant.")),
    ("Dash Boost", ("Sprint-Bonus", "Bonus sprint", "Bonus sprint"), "Increases the distance of the dash powerup.",
     ("Verlängert die Strecke des Sprint-Extras.", "Aumenta la distancia del potenciador sprint.",
      "Allonge la distance du bonus sprint.")),
    ("Coin Multiplier", ("Münzvervielfacher", "Multiplicador de monedas", "Multiplicateur de pièces"),
     "Multiplies the coins recieved by the player for a short period of time.",
     ("Vervielfacht kurzzeitig die gesammelten Münzen.", "Multiplica las monedas recibidas durante un rato.",
      "Multiplie les pièces reçues pendant un court moment.")),
    ("Swansong", ("Schwanengesang", "Canto del cisne", "Chant du cygne"),
     "Gives an extra distance boost to the player on death.",
     ("Gibt beim Scheitern einen letzten Schub nach vorn.", "Da un impulso extra de distancia al morir.",
      "Donne un dernier élan en cas de chute.")),
    ("Prop Destroyer", ("Hindernisbrecher", "Rompeobstáculos", "Brise-obstacles"),
     "Occasionally will destroy props which get too close to the player.",
     ("Zerstört ab und zu Hindernisse, die zu nahe kommen.", "A veces destruye obstáculos que se acercan demasiado.",
      "Détruit parfois les obstacles trop proches.")),
    ("Bubble Shield", ("Blasenschild", "Escudo burbuja", "Bouclier bulle"),
     "Grants temporary invincibility against a single hit after a recharge time.",
     ("Schützt nach einer Ladezeit vor einem Treffer.", "Tras recargarse, te protege de un golpe.",
      "Après recharge, protège d'un coup.")),
    ("Vehicle Boost", ("Fahrzeug-Bonus", "Bonus vehículo", "Bonus véhicule"),
     "Increases the duration of the vehicle powerup.",
     ("Verlängert das Fahrzeug-Extra.", "Aumenta la duración del potenciador vehículo.",
      "Prolonge le bonus véhicule.")),
    ("Extra Life", ("Extraleben", "Vida extra", "Vie bonus"),
     "Gives the user extra lives, to protect from death during a run.",
     ("Gibt dir zusätzliche Leben für den Lauf.", "Te da vidas extra durante la carrera.",
      "Te donne des vies en plus pendant la course.")),
    ("Blackhole Boost", ("Schwarzloch-Bonus", "Bonus agujero negro", "Bonus trou noir"),
     "Increases the distance travelled with the Blackhole powerup.",
     ("Verlängert die Strecke des Schwarzes-Loch-Extras.", "Aumenta la distancia del potenciador agujero negro.",
      "Allonge la distance du bonus trou noir.")),
    ("Max Ink Boost", ("Tintenvorrat", "Tinta máxima", "Encre max"),
     "Increases the max amount of ink the brush will have.",
     ("Vergrößert den Tintenvorrat des Pinsels.", "Aumenta la tinta máxima del pincel.",
      "Augmente la réserve d'encre du pinceau.")),
    ("Ink Regen Boost", ("Tintennachschub", "Recarga de tinta", "Recharge d'encre"),
     "Increases the speed at which ink will regenerate.",
     ("Tinte füllt sich schneller nach.", "La tinta se recarga más rápido.", "L'encre se recharge plus vite.")),
]


def icons():
    size, samples = 64, 4
    for file, colour, glyph in ICONS:
        def pixel(px, py, colour=colour, glyph=glyph):
            badge = glyph_cover = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / samples) / size) * 2
                    if math.hypot(x, y) <= 0.96:
                        badge += 1
                        if glyph(x / 0.8, y / 0.8):
                            glyph_cover += 1
            n = samples * samples
            badge, glyph_cover = badge / n, glyph_cover / n
            shade = 1.0 - 0.25 * (py / size)
            base = [c * shade for c in colour]
            mix = glyph_cover / badge if badge else 0
            rgb = [b * (1 - mix) + 1.0 * mix for b in base]
            return rgb + [badge]
        write_png(f"Images/AbilityIconAtlas/{file}", size, size, pixel)
    for name, names, desc, descs in ABILITY_TEXTS:
        term("Inventory", name, *names)
        term("Inventory", desc, *descs)
    term("Game", "1 life", "1 Leben", "1 vida", "1 vie")
    term("Game", "{0} lives", "{0} Leben", "{0} vidas", "{0} vies")

# --- achievements ---------------------------------------------------------

# (member, name, description, isIncrement, isInGame, tiers [(requirement, [items])])
GROUPS = [
    ("TotalDistance",
     term("Achievement", "Marathon", "Marathon", "Maratón", "Marathon"),
     term("Achievement", "Travel {0} m in total.", "Lege insgesamt {0} m zurück.",
          "Recorre {0} m en total.", "Parcours {0} m au total."),
     True, True, [(1000, [item(COIN, 100)]), (5000, [item(COIN, 250)]), (20000, [item(GEM, 5)]),
                  (50000, [item(COIN, 1000), item(CONSUMABLE, 1, 1)]), (100000, [item(GEM, 20)])]),
    ("Coins",
     term("Achievement", "Treasure Hunter", "Schatzsucher", "Cazatesoros", "Chasseur de trésors"),
     term("Achievement", "Collect {0} coins.", "Sammle {0} Münzen.", "Recoge {0} monedas.", "Ramasse {0} pièces."),
     True, True, [(100, [item(COIN, 50)]), (1000, [item(COIN, 200)]), (5000, [item(GEM, 5)]),
                  (20000, [item(COIN, 1500)]), (50000, [item(GEM, 25)])]),
    ("Death",
     term("Achievement", "Never Give Up", "Gib niemals auf", "Nunca te rindas", "Ne jamais abandonner"),
     term("Achievement", "Fall {0} times.", "Scheitere {0}-mal.", "Cae {0} veces.", "Tombe {0} fois."),
     True, True, [(1, [item(COIN, 50)]), (10, [item(COIN, 150)]), (50, [item(GEM, 5)]),
                  (200, [item(COIN, 1000)])]),
    ("DailyLogin",
     term("Achievement", "Regular", "Stammgast", "Habitual", "Habitué"),
     term("Achievement", "Log in on {0} days.", "Melde dich an {0} Tagen an.", "Entra {0} días.",
          "Connecte-toi {0} jours."),
     True, True, [(1, [item(COIN, 100)]), (7, [item(GEM, 5)]), (30, [item(GEM, 20)])]),
    ("FreeCoins",
     term("Achievement", "Free Stuff", "Gratis", "Regalos", "Cadeaux"),
     term("Achievement", "Claim free coins {0} times.", "Hol dir {0}-mal Gratis-Münzen.",
          "Reclama monedas gratis {0} veces.", "Récupère des pièces gratuites {0} fois."),
     True, True, [(1, [item(COIN, 50)]), (10, [item(COIN, 300)]), (50, [item(GEM, 10)])]),
    ("Distance",
     term("Achievement", "Far Away", "Weit weg", "Muy lejos", "Très loin"),
     term("Achievement", "Reach {0} m in one run.", "Erreiche {0} m in einem Lauf.",
          "Llega a {0} m en una carrera.", "Atteins {0} m en une course."),
     False, True, [(250, [item(COIN, 100)]), (500, [item(COIN, 250)]), (1000, [item(GEM, 5)]),
                   (2500, [item(PET, 1, 2)]), (5000, [item(GEM, 30)])]),
    ("WatchAds",
     term("Achievement", "Supporter", "Unterstützer", "Seguidor", "Supporter"),
     term("Achievement", "Watch {0} videos.", "Sieh dir {0} Videos an.", "Mira {0} vídeos.",
          "Regarde {0} vidéos."),
     True, True, [(1, [item(COIN, 100)]), (10, [item(GEM, 5)]), (50, [item(GEM, 15)])]),
    ("DeathDistance",
     term("Achievement", "Long Haul", "Langstrecke", "Larga distancia", "Longue route"),
     term("Achievement", "End runs {0} m away in total.", "Beende Läufe nach insgesamt {0} m.",
          "Termina carreras a {0} m en total.", "Termine des courses à {0} m au total."),
     True, True, [(2000, [item(COIN, 150)]), (10000, [item(COIN, 500)]), (50000, [item(GEM, 10)])]),
    ("Characters",
     term("Achievement", "Crew", "Mannschaft", "Equipo", "Équipe"),
     term("Achievement", "Own {0} characters.", "Besitze {0} Figuren.", "Ten {0} personajes.",
          "Possède {0} personnages."),
     False, True, [(2, [item(COIN, 500)]), (4, [item(GEM, 10)]), (6, [item(GEM, 30)])]),
    ("Pets",
     term("Achievement", "Pet Friend", "Tierfreund", "Amigo de mascotas", "Ami des bêtes"),
     term("Achievement", "Own {0} pets.", "Besitze {0} Haustiere.", "Ten {0} mascotas.",
          "Possède {0} compagnons."),
     False, True, [(2, [item(COIN, 500)]), (4, [item(GEM, 10)]), (6, [item(GEM, 30)])]),
    ("Mounts",
     term("Achievement", "Rider", "Reiter", "Jinete", "Cavalier"),
     term("Achievement", "Own {0} mounts.", "Besitze {0} Reittiere.", "Ten {0} monturas.",
          "Possède {0} montures."),
     False, True, [(2, [item(COIN, 500)]), (3, [item(GEM, 10)]), (4, [item(GEM, 25)])]),
    ("InkPets",
     term("Achievement", "Ink Keeper", "Tintenhüter", "Guardián de tinta", "Gardien de l'encre"),
     term("Achievement", "Own {0} ink pets.", "Besitze {0} Tintentiere.", "Ten {0} mascotas de tinta.",
          "Possède {0} compagnons d'encre."),
     False, True, [(2, [item(COIN, 500)]), (3, [item(GEM, 10)]), (4, [item(GEM, 25)])]),
    ("StayInGame",
     term("Achievement", "Devoted", "Hingebungsvoll", "Dedicado", "Dévoué"),
     term("Achievement", "Play for {0} seconds.", "Spiele {0} Sekunden lang.", "Juega {0} segundos.",
          "Joue pendant {0} secondes."),
     True, False, [(600, [item(COIN, 100)]), (3600, [item(COIN, 500)]), (18000, [item(GEM, 15)]),
                   (72000, [item(CHARACTER, 1, 3)])]),
    ("IdleRewards",
     term("Achievement", "Patience", "Geduld", "Paciencia", "Patience"),
     term("Achievement", "Collect idle rewards {0} times.", "Hole {0}-mal Ruhebelohnungen ab.",
          "Recoge recompensas en reposo {0} veces.", "Récupère les récompenses d'attente {0} fois."),
     True, True, [(1, [item(COIN, 100)]), (10, [item(COIN, 500)]), (50, [item(GEM, 10)])]),
    ("Shares",
     term("Achievement", "Show Off", "Angeber", "Presumido", "Frimeur"),
     term("Achievement", "Share {0} clips.", "Teile {0} Clips.", "Comparte {0} clips.", "Partage {0} clips."),
     True, True, [(1, [item(GEM, 3)]), (5, [item(GEM, 10)]), (20, [item(GEM, 25)])]),
    ("CoinsNotMissed",
     term("Achievement", "Sharp Eye", "Adlerauge", "Buen ojo", "Œil de lynx"),
     term("Achievement", "Collect {0} coins without missing one.", "Sammle {0} Münzen, ohne eine zu verpassen.",
          "Recoge {0} monedas sin fallar ninguna.", "Ramasse {0} pièces sans en rater une."),
     True, True, [(20, [item(COIN, 100)]), (100, [item(COIN, 300)]), (500, [item(GEM, 10)]),
                  (2000, [item(CONSUMABLE, 2, 0)])]),
    ("Level",
     term("Achievement", "Explorer", "Entdecker", "Explorador", "Explorateur"),
     term("Achievement", "Reach level {0}.", "Erreiche Level {0}.", "Llega al nivel {0}.", "Atteins le niveau {0}."),
     False, True, [(5, [item(COIN, 200)]), (10, [item(GEM, 5)]), (20, [item(PET_EXTRA, 1, 2)]),
                   (50, [item(GEM, 30)])]),
    ("Games",
     term("Achievement", "Veteran", "Veteran", "Veterano", "Vétéran"),
     term("Achievement", "Play {0} games.", "Spiele {0} Partien.", "Juega {0} partidas.", "Joue {0} parties."),
     False, True, [(10, [item(COIN, 200)]), (50, [item(GEM, 5)]), (100, [item(WEAPON, 1, 2)]),
                   (500, [item(GEM, 30)])]),
]

CONTROLLERS = {"StayInGame": "Prefabs/Achievements/StayInGameController"}


def achievements():
    groups = []
    for value, (member, name, description, increment, in_game, tiers) in enumerate(GROUPS):
        controller = CONTROLLERS.get(member)
        groups.append({
            "id": value,
            "name": name,
            "description": description,
            "isIncrement": increment,
            "isInGame": in_game,
            "controller": {"asset": controller} if controller else None,
            "achievementInfos": [{"name": name, "description": "", "requirement": requirement, "iOSId": "",
                                  "androidId": "", "reward": {"items": items}}
                                 for requirement, items in tiers],
        })
    for g in groups:
        if g["controller"] is None:
            del g["controller"]
    write("AchievementSettings.json", {"type": "Tolvane.AchievementSettings", "fields": {
        "achievementGroupInfos": groups, "loadAchievementsOnStart": True, "debugMode": False}})
    write("Prefabs/Achievements/StayInGameController.json", {"root": {
        "id": 1, "name": "AchievementStayInGameController",
        "components": [{"id": 2, "type": "Tolvane.AchievementStayInGameController", "fields": {}}]}})


# --- terms ----------------------------------------------------------------

def write_terms():
    append_missing_terms(RES / "Localization/Terms.csv", ((key, *texts) for key, texts in TERMS.items()))


records()
icons()
achievements()
write_terms()
