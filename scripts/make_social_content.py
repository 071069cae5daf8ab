#!/usr/bin/env python3
"""Writes the social side's content: the game-services sign-in, the clip recorder's
controller and the screenshot manager among the permanent objects
(Prefabs/PermanentObjects.json); in assets/Scenes/Main.json the on-device boards with
their rivals, the share-card rig, the clip preview and share button in the menu's replay
panel, and the game-services row and the board screen on the settings screen; the review
settings asset and the terms. Only this script's objects (ids 80000 to 84999) are
replaced or added; every other object keeps its text.

    scripts/make_social_content.py [path/to/Main.json]
"""
import csv
import io
import json
import sys
from pathlib import Path

import ui_builder
from scene_text import IdBlock, dumped, replace_template_children, with_roots
from palette import INK, PAPER, BODY, ACCENT, AMBER, WHITE, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(80000, 85000)
TEAL = [0.16, 0.62, 0.60, 1]
MUTED = [0.55, 0.56, 0.62, 1]
PLAYER_OBJECT = 1071

# The rivals of the on-device boards, best first: invented names.
RIVALS = ["Marla Quint", "Oskar Fenwick", "Tilda Brask", "Juno Pellam", "Ravi Ostrander",
          "Ines Holloway", "Bram Keteler", "Nell Corvan", "Emrik Dalby", "Sunny Ashgrove"]


def Ids(start, stop):
    """Ids of this script numbered after `start`, below `stop`."""
    return IdBlock(start, stop, IDS)


class Ui(ui_builder.PanelUi):
    """The shared panel builders, numbering from this script's block."""

    def __init__(self, start, stop):
        super().__init__(Ids(start, stop))


def mine(o):
    return o.get("id") in IDS


# --- the permanent objects ------------------------------------------------------------

def permanent_objects():
    nid = Ids(80000, 80100)
    sign_in = {"id": nid(), "name": "PlayGameCenterManager", "components": [
        {"id": nid(), "type": "Tolvane.PlayGameCenterManager", "fields": {"loginOnStart": True, "debugMode": False}}]}
    clips = {"id": nid(), "name": "MegacoolController", "components": [
        {"id": nid(), "type": "Tolvane.MegacoolController",
         "fields": {"_rewardAutomatically": False, "_receivedReward": 1000, "_senderReward": 1000}}]}
    shots = {"id": nid(), "name": "ScreenshotManager", "components": [
        {"id": nid(), "type": "Tolvane.ScreenshotManager"}]}
    return [sign_in, clips, shots]


def write_permanent_objects():
    """Replaces this script's children of the template's root (or adds them at the end)."""
    replace_template_children(RES / "Prefabs/PermanentObjects.json", mine, permanent_objects())


# --- scene objects --------------------------------------------------------------------

def leaderboard_manager():
    nid = Ids(80100, 80200)
    infos = [{"id": i, "iOSId": "quillrun.board." + name.lower(), "androidId": "quillrun_board_" + name.lower(),
              "isIncrement": False} for i, name in enumerate(["Levels", "Kills", "Rating"])]
    return {"id": nid(), "name": "LeaderboardManager", "components": [
        {"id": nid(), "type": "Tolvane.LeaderboardManager", "fields": {
            "leaderboardInfos": infos, "hasInGameLeaderboards": True, "shouldLoadTopScores": False,
            "loadTopScoreCount": 10, "shouldLoadMyScores": False, "debugMode": False, "presetNames": RIVALS}}]}


def world_text(nid, name, value, y, size, color):
    text_id = nid()
    return {"id": nid(), "name": name, "transform": {"position": [0, y, 5]}, "components": [
        {"id": text_id, "type": "engine.TextRenderer",
         "fields": {"text": value, "fontSize": size, "characterSize": 2.0, "color": color, "anchor": MIDDLE_CENTER,
                    "sortingOrder": 500}}]}, text_id


def card_rig():
    """The card camera (its own square render texture), framing the character from 5
    units back, with the card's three texts in front of it as world texts."""
    nid = Ids(80200, 80300)
    camera_id = nid()
    rig_id = nid()
    title, title_id = world_text(nid, "Title", "Quillrun", 3.6, 44, INK)
    content, content_id = world_text(nid, "Content", "", -3.1, 40, ACCENT)
    name, name_id = world_text(nid, "PlayerName", "", -3.9, 26, BODY)
    def band(name, y, height):
        return {"id": nid(), "name": name, "transform": {"position": [0, y, 5.5], "scale": [10.5 / 64, height / 64, 1]},
                "components": [{"id": nid(), "type": "engine.SpriteRenderer",
                                "fields": {"sprite": {"asset": "Sprites/UI/Rounded"}, "color": [1, 1, 1, 0.85],
                                           "sortingOrder": 499}}]}
    return {"id": nid(), "name": "ScreenshotCamera", "transform": {"position": [0, 0, -5]}, "components": [
        {"id": camera_id, "type": "engine.Camera",
         "fields": {"orthographic": True, "orthographicSize": 4.5, "clearFlags": 2,
                    "backgroundColor": [0.86, 0.93, 0.98, 1], "depth": -20}},
        {"id": rig_id, "type": "Tolvane.ScreenshotCamera",
         "fields": {"_titleText": {"ref": title_id}, "_contentText": {"ref": content_id},
                    "_playerNameText": {"ref": name_id}, "_targetTF": {"ref": PLAYER_OBJECT}, "_textureSize": 512}}],
        "children": [band("Band", 3.6, 1.3), band("LowerBand", -3.45, 1.75), title, content, name]}


def replay_children():
    """The clip preview (a framed raw image) and the share button, above the replay pill."""
    u = Ui(80300, 80400)
    image_id = u.nid()
    frame = u.obj("ClipFrame", [u.at(-64, 300, 108, 172), u.image(INK)], [
        u.obj("Preview", [u.stretch(4), {"id": image_id, "type": "engine.RawImage",
                                         "fields": {"color": WHITE, "raycastTarget": False}, "enabled": False},
                          {"id": u.nid(), "type": "Tolvane.MegacoolPreviewer",
                           "fields": {"_rawImage": {"ref": image_id}, "_playOnEnable": True}}])])
    share_id = u.nid()
    lbl, _ = u.label("Label", "Share", 24, WHITE, u.stretch(), term="Social/Share")
    share = u.obj("ShareButton", [u.at(70, 330, 132, 52), u.image(TEAL, raycast=True),
                                  {"id": u.nid(), "type": "engine.Button",
                                   "fields": {"onClick": [{"target": share_id, "method": "OnShareClick"}]}},
                                  {"id": share_id, "type": "Tolvane.MegacoolShareButton",
                                   "fields": {"_showShareHints": True}}], [lbl])
    card_id = u.nid()
    card_lbl, _ = u.label("Label", "Card", 24, WHITE, u.stretch(), term="Social/Card")
    card = u.obj("CardButton", [u.at(70, 270, 132, 52), u.image(ACCENT, raycast=True),
                                {"id": u.nid(), "type": "engine.Button",
                                 "fields": {"onClick": [{"target": card_id, "method": "OnClick"}]}},
                                {"id": card_id, "type": "Tolvane.ShareCardButton"}], [card_lbl])
    hint_lbl, _ = u.label("Label", "?", 22, INK, u.stretch())
    hint = u.obj("HintButton", [u.at(162, 330, 40, 40), u.image(PAPER, raycast=True),
                                {"id": u.nid(), "type": "engine.Button",
                                 "fields": {"onClick": [{"target": share_id, "method": "OnHintClick"}]}}], [hint_lbl])
    return [frame, share, card, hint]


def leaderboard_panel():
    u = Ui(80400, 81000)
    pid = u.nid()
    title, _ = u.label("Title", "Leaderboard", 30, INK, u.at(0, 255, 340, 44), term="Social/Leaderboard")
    rows, ranks, names, scores, images = [], [], [], [], []
    for i in range(11):
        y = 200 - i * 38 - (8 if i == 10 else 0)
        rank, rank_text = u.label("Rank", "", 20, BODY, u.at(-150, 0, 40, 32), MIDDLE_CENTER)
        name, name_text = u.label("Name", "", 20, INK, u.at(-20, 0, 200, 32), MIDDLE_LEFT)
        score, score_text = u.label("Score", "", 20, INK, u.at(140, 0, 80, 32), MIDDLE_RIGHT)
        background = u.image([0.93, 0.91, 0.85, 1])
        rows.append(u.obj("Row%d" % i, [u.at(0, y, 360, 34), background], [rank, name, score]))
        ranks.append({"ref": rank_text["id"]})
        names.append({"ref": name_text["id"]})
        scores.append({"ref": score_text["id"]})
        images.append({"ref": background["id"]})
    name_button = u.button("NameButton", "Your Name", "Social/Your Name", ACCENT, pid, "OnNameClick", -90, -250,
                           w=170, h=50)
    close = u.button("CloseButton", "Close", "Button/Close", MUTED, pid, "OnCloseClick", 90, -250, w=170, h=50)
    panel = {"id": pid, "type": "Tolvane.UI.LeaderboardPanel", "fields": {
        "_hideOnBackClick": True, "_rankTexts": ranks, "_nameTexts": names, "_scoreTexts": scores,
        "_rowImages": images}}
    card = u.card(600, [title] + rows + [name_button, close])
    return u.obj("LeaderboardPanel", [u.stretch(), panel], card, active=False), pid


def game_services_row(board_panel_id):
    """Below the settings card: the board, the game services' screens and score, and the store page."""
    u = Ui(81000, 81100)
    controller_id = u.nid()
    score_text = {"id": u.nid(), "type": "engine.Text",
                  "fields": {"text": "", "fontSize": 18, "color": WHITE, "alignment": MIDDLE_CENTER,
                             "raycastTarget": False}}
    score = u.obj("Score", [u.at(0, -44, 420, 28), score_text])
    board = u.button("BoardButton", "Board", "Social/Board", ACCENT, board_panel_id, "Show", -158, 0, w=100, h=48)
    awards = u.button("AchievementsButton", "Awards", "Social/Awards", TEAL, controller_id, "ShowAchievements",
                      -53, 0, w=100, h=48)
    mine_score = u.button("ScoreButton", "Score", "Social/Score", TEAL, controller_id, "LoadLocalUserScore",
                          53, 0, w=100, h=48)
    rate = u.button("RateButton", "Rate", "Social/Rate", AMBER, controller_id, "UnlockAchievement", 158, 0, w=100, h=48)
    # The rate button opens the store page through its own component, not a bound call.
    rate["components"][2]["fields"]["onClick"] = []
    rate["components"].append({"id": u.nid(), "type": "Tolvane.StoreReviewButton"})
    for b in (board, awards, mine_score, rate):
        for child in b["children"]:
            child["components"][1]["fields"]["fontSize"] = 20
    fields = {"userScore": {"ref": score_text["id"]}}
    return u.obj("GameServicesRow", [u.at(0, -306, 440, 60), {"id": controller_id, "type": "GameServicesController",
                                                               "fields": fields}],
                 [board, awards, mine_score, rate, score])


def find_object(source, name):
    """(start, end, column, object) of the first object named `name`."""
    marker = source.index('"name": "%s"' % name)
    start = source.rindex("{", 0, marker)
    o, end = json.JSONDecoder().raw_decode(source, start)
    return start, end, start - source.rindex("\n", 0, start) - 1, o


def with_children(source, name, children, before_others=False):
    start, end, column, o = find_object(source, name)
    others = [c for c in o.get("children", []) if not mine(c)]
    o["children"] = (children + others) if before_others else (others + children)
    return source[:start] + dumped(o, column) + source[end:]


def write_scene():
    source = SCENE.read_text()
    source = with_roots(source, [leaderboard_manager(), card_rig()], mine)
    source = with_children(source, "ReplayPanel", replay_children())
    panel, panel_id = leaderboard_panel()
    source = with_children(source, "SettingPanel", [game_services_row(panel_id)])
    # The board opens over the settings screen: after it among the canvas's children.
    start, end, column, canvas = find_object(source, "MainCanvas")
    children = [c for c in canvas["children"] if not mine(c)]
    at = next((i + 1 for i, c in enumerate(children) if c.get("name") == "SettingPanel"), len(children))
    canvas["children"] = children[:at] + [panel] + children[at:]
    source = source[:start] + dumped(canvas, column) + source[end:]
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


# --- assets ---------------------------------------------------------------------------

def write_settings():
    (RES / "EtceteraComboSettings.json").write_text(json.dumps(
        {"type": "Tolvane.EtceteraComboSettings", "fields": {
            "askReviewTitle": "Enjoying {0}?", "askReviewContext": "Let us know what you like about the game.",
            "appIdIOS": "6400000000", "scheduleAskReview": True, "launchesUntilAskReview": 10,
            "hoursUntilFirstAskReview": 24, "hoursBetweenAskReview": 72}}, indent=1) + "\n")


TERMS = [
    ("Message/Login Failed", "Anmeldung fehlgeschlagen", "Error al iniciar sesión", "Échec de la connexion"),
    ("Message/Signing in to the game services failed. Please check that they are installed and up to date, and try again.",
     "Die Anmeldung bei den Spieldiensten ist fehlgeschlagen. Bitte prüfe, ob sie installiert und aktuell sind, und versuche es erneut.",
     "No se pudo iniciar sesión en los servicios de juego. Comprueba que estén instalados y actualizados e inténtalo de nuevo.",
     "La connexion aux services de jeu a échoué. Vérifie qu'ils sont installés et à jour, puis réessaie."),
    ("Message/Name", "Name", "Nombre", "Nom"),
    ("Social/Quillrun", "Quillrun", "Quillrun", "Quillrun"),
    ("Social/Friends Referral Detected", "Freundeseinladung erkannt", "Invitación de un amigo detectada",
     "Parrainage détecté"),
    ("Social/Thank you for downloading our game. You got {0} coins through Friends Referral!",
     "Danke, dass du unser Spiel geladen hast. Du bekommst {0} Münzen durch die Einladung eines Freundes!",
     "¡Gracias por descargar nuestro juego! Recibes {0} monedas por la invitación de un amigo.",
     "Merci d'avoir téléchargé notre jeu ! Tu reçois {0} pièces grâce au parrainage d'un ami."),
    ("Social/Thank you for referring your friends. Here's {0} coins for you!",
     "Danke, dass du Freunde eingeladen hast. Hier sind {0} Münzen für dich!",
     "Gracias por invitar a tus amigos. ¡Aquí tienes {0} monedas!",
     "Merci d'avoir parrainé tes amis. Voici {0} pièces pour toi !"),
    ("Social/Refer A Friend", "Freunde einladen", "Invita a un amigo", "Parraine un ami"),
    ("Social/TEXT_SHARE_REWARD_HINT",
     "Each friend who first opens {1} through your link earns you both {0} coins.",
     "Jeder Freund, der {1} zuerst über deinen Link öffnet, bringt euch beiden {0} Münzen.",
     "Cada amigo que abra {1} por primera vez con tu enlace os da {0} monedas a los dos.",
     "Chaque ami qui ouvre {1} via ton lien vous rapporte {0} pièces à tous les deux."),
    ("Social/Share Succeed", "Geteilt!", "¡Compartido!", "Partagé !"),
    ("Social/Awesome! Now make sure your friends who never installed {0} open the game, so you both get {1} coins.",
     "Super! Sorge jetzt dafür, dass Freunde, die {0} noch nie installiert haben, das Spiel öffnen, dann bekommt ihr beide {1} Münzen.",
     "¡Genial! Ahora haz que tus amigos que nunca instalaron {0} abran el juego y los dos recibiréis {1} monedas.",
     "Génial ! Fais maintenant ouvrir le jeu à tes amis qui n'ont jamais installé {0}, et vous recevrez tous les deux {1} pièces."),
    ("Social/Share", "Teilen", "Compartir", "Partager"),
    ("Social/Card", "Karte", "Tarjeta", "Carte"),
    ("Social/Leaderboard", "Bestenliste", "Clasificación", "Classement"),
    ("Social/Your Name", "Dein Name", "Tu nombre", "Ton nom"),
    ("Social/Choose the name the boards show for you.", "Wähle den Namen, den die Bestenliste für dich zeigt.",
     "Elige el nombre que muestra la clasificación.", "Choisis le nom affiché dans le classement."),
    ("Social/Board", "Liste", "Tabla", "Tableau"),
    ("Social/Awards", "Erfolge", "Logros", "Succès"),
    ("Social/Score", "Punkte", "Puntos", "Points"),
    ("Social/Rate", "Bewerten", "Valorar", "Noter"),
    ("Review/Loving {0}?", "Gefällt dir {0}?", "¿Te encanta {0}?", "Tu aimes {0} ?"),
    ("Review/How would you rate {0}?", "Wie würdest du {0} bewerten?", "¿Cómo valorarías {0}?",
     "Quelle note donnerais-tu à {0} ?"),
    ("Review/That was bad. Would you like to give us some feedback instead?",
     "Das war nicht gut. Möchtest du uns stattdessen eine Rückmeldung geben?",
     "Vaya. ¿Quieres enviarnos tus comentarios?", "Dommage. Veux-tu plutôt nous donner ton avis ?"),
    ("Review/Awesome! Let's do it!", "Super! Los geht's!", "¡Genial! ¡Vamos!", "Génial ! Allons-y !"),
    ("Button/Not Now", "Nicht jetzt", "Ahora no", "Pas maintenant"),
    ("Button/Don't Ask Again", "Nicht mehr fragen", "No volver a preguntar", "Ne plus demander"),
    ("Button/Rate Now!", "Jetzt bewerten!", "¡Valorar ahora!", "Noter maintenant !"),
    ("Button/Cancel", "Abbrechen", "Cancelar", "Annuler"),
    ("Button/Send Feedback", "Feedback senden", "Enviar comentarios", "Envoyer un avis"),
    ("Button/Close", "Schließen", "Cerrar", "Fermer"),
]


# Terms other screens had before this script: added only when missing, never rewritten.
SHARED_TERMS = {"Button/Cancel", "Button/Close"}


def write_terms():
    """This script's rows are rewritten in place (or added at the end); the others keep their text."""
    path = RES / "Localization/Terms.csv"
    source = path.read_text()
    mine_rows = {}
    for row in TERMS:
        # A term whose key is not its English text carries the English text too.
        key, en, de, es, fr = row if len(row) == 5 else (row[0], "") + tuple(row[1:])
        mine_rows[key] = [key, en, de, es, fr]

    def line(cells):
        out = io.StringIO()
        csv.writer(out, lineterminator="\n").writerow(cells)
        return out.getvalue()

    lines, seen = [], set()
    for text in source.splitlines(keepends=True):
        cells = next(csv.reader([text]), [])
        key = cells[0] if cells else None
        if key in mine_rows:
            seen.add(key)
            if key not in SHARED_TERMS:
                text = line(mine_rows[key])
        lines.append(text)
    body = "".join(lines)
    if body and not body.endswith("\n"):
        body += "\n"
    body += "".join(line(cells) for key, cells in mine_rows.items() if key not in seen)
    path.write_text(body)


def main():
    write_permanent_objects()
    write_scene()
    write_settings()
    write_terms()


if __name__ == "__main__":
    main()
