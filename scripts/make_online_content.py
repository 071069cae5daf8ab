#!/usr/bin/env python3
"""Writes the online side's content: the server player, the version check, the server
leaderboard and the cloud-save check among the permanent objects
(Prefabs/PermanentObjects.json); in assets/Scenes/Main.json a hidden redeem-code button
over the settings screen's title (three quick taps open the code dialog); the server
settings asset (game id 5, no server address: the shipped game is offline and sends
nothing; a development server is named in the data folder's server-settings.json); and
the terms of the online dialogs. Only this script's objects (ids 75000 to 79999) are
replaced or added; every other object keeps its text.

    scripts/make_online_content.py [path/to/Main.json]
"""
import json
import sys
from pathlib import Path

import make_ads_content
from scene_text import IdBlock, append_missing_terms, dumped, replace_template_children

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(75000, 80000)


class Ui(make_ads_content.Ui):
    """The ads screens' builders, numbering from this script's block."""

    def __init__(self, start, stop):
        self.nid = IdBlock(start, stop, IDS)


def mine(o):
    return o.get("id") in IDS


# --- the permanent objects ------------------------------------------------------------

def permanent_objects():
    u = Ui(75000, 75100)

    def single(name, type_name, fields=None):
        component = {"id": u.nid(), "type": type_name}
        if fields:
            component["fields"] = fields
        return {"id": u.nid(), "name": name, "components": [component]}

    return [
        single("ServerPlayerManager", "Tolvane.ServerPlayerManager"),
        single("InitializeCheckManager", "Tolvane.InitializeCheckManager"),
        single("ServerLeaderboardManager", "Tolvane.ServerLeaderboardManager"),
        single("GameSaveSync", "Tolvane.GameSaveSync", {
            "_replaceWithServerSaveContent": "Do you want to load previous progress with level {0}?",
            "_replaceServerSaveContentKey": "level", "_debugMode": False}),
    ]


def write_permanent_objects():
    replace_template_children(RES / "Prefabs/PermanentObjects.json", mine, permanent_objects())


# --- the settings screen ----------------------------------------------------------------

def redeem_button():
    """An invisible button over the settings card's title: taps count towards the gesture."""
    u = Ui(75100, 75200)
    title_rect = u.rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-48, 48],
                        anchoredPosition=[0, -22])
    return u.obj("RedeemCodeButton", [title_rect, u.image([1, 1, 1, 0], raycast=True),
                                      {"id": u.nid(), "type": "engine.Button"},
                                      {"id": u.nid(), "type": "Tolvane.UI.RedeemCodeButton",
                                       "fields": {"_isHidden": True}}])


def write_scene():
    source = SCENE.read_text()
    marker = source.index('"name": "SettingPanel"')
    start = source.rindex("{", 0, marker)
    panel, end = json.JSONDecoder().raw_decode(source, start)
    column = start - source.rindex("\n", 0, start) - 1
    box = next(c for c in panel["children"] if c.get("name") == "Box")
    # Last among the card's children, so it lies over the title and takes its taps.
    box["children"] = [c for c in box.get("children", []) if not mine(c)] + [redeem_button()]
    SCENE.write_text(source[:start] + dumped(panel, column) + source[end:])
    json.loads(SCENE.read_text())


# --- assets ---------------------------------------------------------------------------

def write_settings():
    (RES / "ServerSettings.json").write_text(json.dumps(
        {"type": "Tolvane.ServerSettings", "fields": {
            "domain": "", "gameId": 5, "getTimeFromServer": False, "offlineMode": False, "debugMode": False}},
        indent=1) + "\n")


# (key, German, Spanish, French); the key is the English text.
TERMS = [
    ("Message/Game Progress", "Spielstand", "Progreso del juego", "Progression"),
    ("Message/Do you want to load previous progress with level {0}?",
     "Möchtest du den früheren Spielstand mit Level {0} laden?",
     "¿Quieres cargar el progreso anterior con el nivel {0}?",
     "Veux-tu charger la progression précédente au niveau {0} ?"),
    ("Message/(Saved at {0})", "(Gespeichert am {0})", "(Guardado el {0})", "(Enregistré le {0})"),
    ("Message/Override Progress", "Spielstand überschreiben", "Sobrescribir progreso", "Écraser la progression"),
    ("Message/Sure to continue playing and overwrite the previous progress?",
     "Wirklich weiterspielen und den früheren Spielstand überschreiben?",
     "¿Seguro que quieres seguir jugando y sobrescribir el progreso anterior?",
     "Continuer à jouer et écraser la progression précédente ?"),
    ("Message/Update is available!", "Ein Update ist verfügbar!", "¡Hay una actualización!", "Une mise à jour est disponible !"),
    ("Leaderboard/Collect Rewards: Tier {0}", "Belohnungen abholen: Stufe {0}", "Recoger recompensas: nivel {0}",
     "Récupérer les récompenses : palier {0}"),
    ("Leaderboard/Collect Ranking Rewards: #{0}", "Ranglistenbelohnungen abholen: Platz {0}",
     "Recoger recompensas de clasificación: puesto {0}", "Récupérer les récompenses de classement : n° {0}"),
    ("Leaderboard/Wave Ranking Rewards: #{0}", "Bestwert-Ranglistenbelohnungen: Platz {0}",
     "Recompensas de clasificación de récords: puesto {0}", "Récompenses du classement des records : n° {0}"),
    ("Redeem", "Einlösen", "Canjear", "Échanger"),
    ("Code:", "Code:", "Código:", "Code :"),
    ("Enter Your Redeem Code", "Gib deinen Code ein", "Introduce tu código", "Saisis ton code"),
    ("Redeem Failed", "Einlösen fehlgeschlagen", "Error al canjear", "Échec de l'échange"),
    ("No redeem code found.", "Dieser Code wurde nicht gefunden.", "No se encontró el código.", "Code introuvable."),
    ("Please make sure you have Internet connection and try again later.",
     "Bitte prüfe deine Internetverbindung und versuche es später erneut.",
     "Comprueba tu conexión a Internet e inténtalo más tarde.",
     "Vérifie ta connexion Internet et réessaie plus tard."),
]

# Keys whose English text differs from the key: (key, English, German, Spanish, French).
TERMS_WITH_ENGLISH = [
    ("Message/Good news! A new version of the game is avilable.",
     "Good news! A new version of the game is available.",
     "Gute Neuigkeiten! Eine neue Version des Spiels ist verfügbar.",
     "¡Buenas noticias! Hay una nueva versión del juego.",
     "Bonne nouvelle ! Une nouvelle version du jeu est disponible."),
    ("Redeem code has already redeemed.", "This code has already been redeemed on this device.",
     "Dieser Code wurde auf diesem Gerät schon eingelöst.",
     "Este código ya se canjeó en este dispositivo.",
     "Ce code a déjà été échangé sur cet appareil."),
]


def write_terms():
    append_missing_terms(RES / "Localization/Terms.csv", TERMS + TERMS_WITH_ENGLISH)


def main():
    write_permanent_objects()
    write_scene()
    write_settings()
    write_terms()


if __name__ == "__main__":
    main()
