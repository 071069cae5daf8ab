#!/usr/bin/env python3
"""Writes the menu tutorials' content: the overlay panel's template (Resources/TutorialPanel.json:
mask, hand with its clips, text box and the talking character), the two tutorial templates under
Prefabs/Tutorials/, the hand's and the character's clips under Animations/Tutorial/, the tutorial
settings asset, the trigger object and the validators among the roots of assets/Scenes/Main.json,
and the terms of category Tutorial. Only this script's objects (ids 50000 to 54999) are replaced
or added; every other object keeps its text.

    scripts/make_tutorial_content.py [path/to/Main.json]
"""
import json
import sys
from pathlib import Path

import make_ads_content
from palette import AMBER, INK, MIDDLE_CENTER, MIDDLE_LEFT, PAPER
from scene_text import IdBlock, append_missing_terms, with_roots

ROOT = Path(__file__).resolve().parent.parent
SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/Scenes/Main.json"
RES = SCENE.resolve().parent.parent / "Resources"

IDS = range(50000, 55000)
SKIN = [1.0, 0.93, 0.84, 1]
ROUNDED = "Sprites/UI/Rounded"
DISC = "Sprites/UI/Disc"
CHARACTER = "Prefabs/Equippables/Characters/Inky"
STATE_MENU, STATE_GAME = 5, 9
OVERLAY_SORTING_ORDER = 30
PLAY_BUTTON = "MainCanvas/MainMenuPanel/PlayButton"
MODE_BUTTON = "MainCanvas/MainMenuPanel/ModeButton"
SETTING_BUTTON = "MainCanvas/SettingButton"
# The validators' registered names (the run's classes).
LEVEL_VALIDATOR = "TutorialLevelValidator"
ENDLESS_VALIDATOR = "EndlessModeTutorialValidator"


def Ids(start, stop):
    """Ids of this script numbered after `start`, below `stop`."""
    return IdBlock(start, stop, IDS)


class Ui(make_ads_content.Ui):
    """The ads screens' builders, numbering from this script's block."""

    def __init__(self, start, stop):
        self.nid = Ids(start, stop)

    def comp(self, type_name, **fields):
        return {"id": self.nid(), "type": type_name, "fields": fields}

    def sliced(self, color, raycast=False):
        c = self.image(color, ROUNDED, raycast)
        c["fields"].update(type=1, border=[16, 16, 16, 16])
        return c


def ref(component):
    return {"ref": component["id"]}


# --- clips ------------------------------------------------------------------------------

def curve(prop, keys, path=""):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


CLIPS = {
    # The hand rests with a slow breath, taps, slides up and to the left, and pinches.
    "HandIdle": (1.6, [curve("scale.x", [(0, 1), (0.8, 1.06), (1.6, 1)]),
                       curve("scale.y", [(0, 1), (0.8, 1.06), (1.6, 1)])]),
    "HandClick": (0.9, [curve("position.y", [(0, 0), (0.3, -16), (0.45, -16), (0.9, 0)]),
                        curve("scale.x", [(0, 1), (0.3, 0.88), (0.45, 0.88), (0.9, 1)]),
                        curve("scale.y", [(0, 1), (0.3, 0.88), (0.45, 0.88), (0.9, 1)])]),
    "HandDrag": (1.4, [curve("position.x", [(0, 0), (1.0, -90), (1.4, -90)]),
                       curve("position.y", [(0, 0), (1.0, 90), (1.4, 90)])]),
    "HandDragDouble": (1.4, [curve("position.x", [(0, 0), (1.0, -90), (1.4, -90)]),
                             curve("position.y", [(0, 0), (1.0, 90), (1.4, 90)]),
                             curve("scale.x", [(0, 1.15), (1.4, 1.15)])]),
    "HandPinch": (1.2, [curve("scale.x", [(0, 1), (0.6, 0.78), (1.2, 1)]),
                        curve("rotation.z", [(0, 0), (0.6, 18), (1.2, 0)])]),
    # The character's portrait nods while it talks.
    "CharacterIdle": (2.0, [curve("position.y", [(0, 0), (1.0, 3), (2.0, 0)], "Portrait")]),
    "CharacterTalk": (0.5, [curve("scale.y", [(0, 1), (0.25, 1.06), (0.5, 1)], "Portrait"),
                            curve("rotation.z", [(0, -3), (0.25, 3), (0.5, -3)], "Portrait")]),
}


def write_clips():
    folder = RES / "Animations/Tutorial"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (length, curves) in CLIPS.items():
        (folder / (name + ".anim")).write_text(json.dumps(
            {"name": name, "length": length, "wrapMode": "Loop", "curves": curves}, indent=1) + "\n")


def clip(name):
    return {"asset": "Animations/Tutorial/" + name}


# --- the overlay panel ---------------------------------------------------------------------

def hand(ui):
    """A pointing hand drawn from rounded pieces; its fingertip is at the holder's origin."""
    def piece(name, x, y, w, h, color):
        return ui.obj(name, [ui.at(x, y, w, h), ui.sliced(color)])
    parts = [piece("FingerEdge", 0, -26, 26, 58, INK), piece("PalmEdge", 8, -72, 58, 52, INK),
             piece("ThumbEdge", -20, -62, 24, 36, INK),
             piece("Finger", 0, -26, 20, 52, SKIN), piece("Palm", 8, -72, 52, 46, SKIN),
             piece("Thumb", -20, -62, 18, 30, SKIN), piece("Nail", 0, -10, 12, 14, [1, 1, 1, 0.9])]
    anim = ui.comp("Animation", clip=clip("HandIdle"),
                   animations=[clip(n) for n in ("HandIdle", "HandClick", "HandDrag", "HandDragDouble", "HandPinch")],
                   playAutomatically=False)
    holder_rect = ui.at(0, 0, 0, 0)
    shape = ui.obj("Hand", [ui.at(0, 0, 0, 0), anim], parts, active=False)
    holder = ui.obj("HandHolder", [holder_rect], [shape])
    return holder, holder_rect, shape, anim


def text_box(ui):
    rect = ui.at(0, 0, 200, 100)
    label, text = ui.label("Text", "", 26, INK, ui.stretch(14), alignment=MIDDLE_CENTER)
    box = ui.obj("TextBox", [rect, ui.sliced(PAPER)], [
        ui.obj("Edge", [ui.rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], sizeDelta=[6, 6],
                                anchoredPosition=[0, 0]), ui.sliced(AMBER)]),
        ui.obj("Paper", [ui.stretch(), ui.sliced(PAPER)]),
        label], active=False)
    return box, rect, text


def character(ui):
    portrait = ui.obj("Portrait", [ui.at(-150, 10, 150, 150), ui.image([1, 1, 1, 1]),
                                   # Framed from the model's front (its -z side): the rig's own
                                   # camera stands where the copy does and sees nothing.
                                   ui.comp("Tolvane.PrefabToImageOnEnable", prefab={"asset": CHARACTER},
                                           spriteWidth=192, spriteHeight=192,
                                           isOrthographic={"overrideState": True, "value": True},
                                           cameraAngle={"overrideState": True, "value": [0, 180, 0]})])
    ground = ui.obj("Shadow", [ui.at(-150, -62, 110, 16), ui.image([0, 0, 0, 0.35], DISC)])
    speech_label, speech = ui.label("Speech", "", 24, INK, ui.stretch(18), alignment=MIDDLE_LEFT)
    bubble = ui.obj("Bubble", [ui.at(70, 20, 290, 150)], [
        ui.obj("Edge", [ui.rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], sizeDelta=[6, 6],
                                anchoredPosition=[0, 0]), ui.sliced(AMBER)]),
        ui.obj("Paper", [ui.stretch(), ui.sliced(PAPER)]),
        ui.obj("Tail", [ui.at(-148, -30, 26, 26), ui.sliced(PAPER)]),
        speech_label,
        ui.obj("Hint", [ui.rect(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], sizeDelta=[150, 26],
                                anchoredPosition=[-14, 6])] +
               ui.text("Tap to go on", 16, [0.55, 0.56, 0.62, 1], 5, term="Tutorial/Tap to go on"))])
    anim = ui.comp("Animation", clip=clip("CharacterIdle"),
                   animations=[clip("CharacterIdle"), clip("CharacterTalk")], playAutomatically=False)
    rect = ui.rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[460, 200],
                   anchoredPosition=[0, 70])
    return ui.obj("Character", [rect, anim], [ground, portrait, bubble], active=False), speech, anim


def tutorial_panel():
    ui = Ui(50000, 50200)
    mask_image = ui.image([0, 0, 0, 168 / 255], raycast=True)
    mask = ui.obj("BackgroundMask", [ui.stretch(), mask_image,
                                     ui.comp("engine.Button", transition=0, onClick=[])], active=False)
    holder, holder_rect, shape, hand_anim = hand(ui)
    box, box_rect, box_text = text_box(ui)
    talker, speech, talk_anim = character(ui)
    panel = ui.comp("Tolvane.UI.TutorialPanel", _hideOnBackClick=False,
                    _backgroundMaskGO={"ref": mask["id"]}, _handGO={"ref": shape["id"]},
                    _characterGO={"ref": talker["id"]}, _backgroundImage=ref(mask_image),
                    _handHolderRF=ref(holder_rect), _handAnimation=ref(hand_anim), _textRF=ref(box_rect),
                    _contentText=ref(box_text), _characterText=ref(speech), _characterAnim=ref(talk_anim))
    # A canvas of its own, sorted over every menu canvas (the counters, the shop and collection
    # rows, the gain effect) and under the scene fade, so the mask darkens all of the menu and
    # what a task lifts under the panel is the only thing lit and touchable.
    canvas = ui.comp("engine.Canvas", overrideSorting=True, sortingOrder=OVERLAY_SORTING_ORDER)
    root = ui.obj("TutorialPanel", [ui.stretch(), canvas, ui.comp("engine.GraphicRaycaster"), panel],
                  [mask, holder, box, talker], active=False)
    (RES / "TutorialPanel.json").write_text(json.dumps({"root": root}, indent=1) + "\n")


# --- the tutorials --------------------------------------------------------------------------

def dialogue_step(ui, name, lines, next_step):
    step = ui.comp("Tolvane.TutorialStep", _nextStep={"ref": next_step} if next_step else None)
    talk = ui.comp("Tolvane.TutorialDialogueTask", minEnabledSeconds=0.35,
                   _dialogueList=[{"text": line, "animNameToPlay": "CharacterTalk"} for line in lines])
    return ui.obj(name, [step, talk])


def click_step(ui, name, target, line, disable, hand_at, text_at):
    step = ui.comp("Tolvane.TutorialStep")
    click = ui.comp("Tolvane.TutorialClickButtonTask", targetPath=target, clickToComplete=False,
                    text=line, textColor=INK, fontSize=26, alignment=MIDDLE_CENTER,
                    textSize=[400, 100], textLocalPosition=list(text_at) + [0], handLocalPosition=list(hand_at) + [0],
                    handLocalRotation=[0, 0, 24], disableButtonPaths=disable)
    return ui.obj(name, [step, click], active=False)


def tutorial(ui, name, lines, target, line, disable, hand_at, text_at):
    last = click_step(ui, "Highlight", target, line, disable, hand_at, text_at)
    first = dialogue_step(ui, "Dialogue", lines, last["id"])
    # Stored switched off: only the runner's copy, switched on as it starts, runs its steps.
    return ui.obj(name, [], [first, last], active=False)


MENU_LINES = ["Hi, I'm Inky! You made it through the training runs.",
              "Every stroke you draw becomes ground under my feet.",
              "Now the real levels begin. Ready?"]
MENU_TAP = "Tap Play to start your first level!"
ENDLESS_LINES = ["Level 20! The endless run is open for you now."]
ENDLESS_TAP = "Tap here to switch to the endless run."


def write_tutorials():
    folder = RES / "Prefabs/Tutorials"
    folder.mkdir(parents=True, exist_ok=True)
    menu = tutorial(Ui(50200, 50300), "MenuTutorial", MENU_LINES, PLAY_BUTTON, MENU_TAP,
                    [MODE_BUTTON, SETTING_BUTTON], (86, -30), (0, 130))
    # Both hints stand in the free band above the Play button (two lines of text fit the box);
    # the endless one right above the Mode button would lie over Play.
    endless = tutorial(Ui(50300, 50400), "EndlessModeTutorial", ENDLESS_LINES, MODE_BUTTON, ENDLESS_TAP,
                       [PLAY_BUTTON, SETTING_BUTTON], (96, -22), (0, 222))
    for o in (menu, endless):
        (folder / (o["name"] + ".json")).write_text(json.dumps({"root": o}, indent=1) + "\n")


def write_settings():
    def entry(tid, validator, prefab):
        return {"id": tid, "triggerCondition": 2, "checkStateMask": STATE_MENU, "validator": validator,
                "sceneName": "", "prefab": {"asset": "Prefabs/Tutorials/" + prefab}, "isCore": True,
                "resetOnComplete": True, "setCompleteCondition": 1, "isEnabled": True}
    (RES / "TutorialSettings.json").write_text(json.dumps(
        {"type": "Tolvane.TutorialSettings", "fields": {
            "tutorials": [entry(1, LEVEL_VALIDATOR, "MenuTutorial"), entry(2, ENDLESS_VALIDATOR, "EndlessModeTutorial")],
            "skipCheckingStateMask": STATE_GAME, "canvasPath": "MainCanvas", "debugMode": False}}, indent=1) + "\n")


# --- the scene -------------------------------------------------------------------------------

def scene_roots():
    ui = Ui(50400, 50500)
    roots = [ui.obj("TutorialInitializer", [ui.comp("Tolvane.TutorialInitializer")]),
             ui.obj("TutorialValidators", [ui.comp(LEVEL_VALIDATOR), ui.comp(ENDLESS_VALIDATOR)])]
    for o in roots:
        o.pop("layer")
        for c in o["components"]:
            if not c["fields"]:
                c.pop("fields")
    return roots


def write_scene():
    source = with_roots(SCENE.read_text(), scene_roots(), lambda o: o.get("id") in IDS)
    SCENE.write_text(source)
    json.loads(SCENE.read_text())


TERMS = [
    ("Tutorial/" + MENU_LINES[0], "Hallo, ich bin Inky! Du hast die Übungsläufe geschafft.",
     "¡Hola, soy Inky! Has superado las carreras de práctica.",
     "Salut, je suis Inky ! Tu as réussi les courses d'entraînement."),
    ("Tutorial/" + MENU_LINES[1], "Jeder Strich, den du zeichnest, wird zum Boden unter meinen Füßen.",
     "Cada trazo que dibujas se convierte en suelo bajo mis pies.",
     "Chaque trait que tu dessines devient le sol sous mes pieds."),
    ("Tutorial/" + MENU_LINES[2], "Jetzt beginnen die echten Level. Bereit?",
     "Ahora empiezan los niveles de verdad. ¿Listo?", "Maintenant, les vrais niveaux commencent. Prêt ?"),
    ("Tutorial/" + MENU_TAP, "Tippe auf Spielen, um dein erstes Level zu starten!",
     "¡Toca Jugar para empezar tu primer nivel!", "Touche Jouer pour lancer ton premier niveau !"),
    ("Tutorial/" + ENDLESS_LINES[0], "Level 20! Der endlose Lauf ist jetzt für dich offen.",
     "¡Nivel 20! La carrera sin fin ya está abierta para ti.",
     "Niveau 20 ! La course sans fin t'est maintenant ouverte."),
    ("Tutorial/" + ENDLESS_TAP, "Tippe hier, um zum endlosen Lauf zu wechseln.",
     "Toca aquí para cambiar a la carrera sin fin.", "Touche ici pour passer à la course sans fin."),
    ("Tutorial/Tap to go on", "Tippen zum Weitermachen", "Toca para seguir", "Touche pour continuer"),
]


def main():
    write_clips()
    tutorial_panel()
    write_tutorials()
    write_settings()
    write_scene()
    append_missing_terms(RES / "Localization/Terms.csv", TERMS)


if __name__ == "__main__":
    main()
