#!/usr/bin/env python3
"""Writes the main canvas of assets/Scenes/Main.json: the panel registry with the
screen panels as its direct children (the game's other screens as empty shells),
the settings gear, the transition panel and the event system. Only the objects named
MainCanvas and EventSystem are replaced; the rest of the scene is kept as it is.

    scripts/make_main_canvas.py [path/to/Main.json]
"""
import json
import math
import re
import struct
import zlib
import textwrap
import sys
from pathlib import Path
from palette import INK, PAPER, BODY, ACCENT, AMBER, WHITE, UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER

SCENE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/Scenes/Main.json"

MUTED = [0.80, 0.80, 0.84, 1]


_next = [5000]


def nid():
    _next[0] += 1
    return _next[0]


def rect(**f):
    return {"id": nid(), "type": "engine.RectTransform", "fields": f}


def stretch(inset=0, dx=0, dy=0, dw=0, dh=0):
    return rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], sizeDelta=[-2 * inset + dw, -2 * inset + dh],
                anchoredPosition=[dx, dy])


def obj(name, components, children=(), active=True):
    o = {"id": nid(), "name": name, "layer": 5, "components": components, "children": list(children)}
    if not active:
        o["active"] = False
    return o


def image(color, raycast=True):
    return {"id": nid(), "type": "engine.Image", "fields": {"color": color, "raycastTarget": raycast}}


def text(value, size, color, alignment=MIDDLE_CENTER):
    return {"id": nid(), "type": "engine.Text",
            "fields": {"text": value, "fontSize": size, "color": color, "alignment": alignment,
                       "raycastTarget": False}}


def label(name, value, size, color, transform, alignment=MIDDLE_CENTER):
    t = text(value, size, color, alignment)
    return obj(name, [transform, t]), t["id"]


def localized(o, term):
    """Gives a label object the self-localising text component with its term."""
    o["components"].append({"id": nid(), "type": "engine.LocalizedText", "fields": {"term": term}})
    return o


def button(name, caption, color, text_color, target, method, x, width=160, y=26, term=None):
    lbl, lbl_id = label("Label", caption, 22, text_color, stretch())
    if term:
        localized(lbl, term)
    img = image(color)
    b = obj(name, [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[width, 60],
                        anchoredPosition=[x, y]), img,
                   {"id": nid(), "type": "engine.Button",
                    "fields": {"onClick": [{"target": target, "method": method}]}}], [lbl])
    return b, lbl_id, img["id"]


def card(name, height, children):
    """A framed paper card with a soft shadow, centred on the screen."""
    base = [
        obj("Shadow", [stretch(dx=6, dy=-8), image([0, 0, 0, 0.35], False)]),
        obj("Frame", [stretch(), image(INK)]),
        obj("Paper", [stretch(inset=4), image(PAPER)]),
    ]
    return obj(name, [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5], sizeDelta=[420, height],
                           anchoredPosition=[0, 20])], base + children, active=False)


def title_and_body(top_gap=96, bottom_gap=110, extra=False):
    t, tid = label("Title", "", 28, INK,
                   rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-48, 48],
                        anchoredPosition=[0, -22]))
    divider = obj("Divider", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-64, 2],
                                   anchoredPosition=[0, -76]), image([0.13, 0.14, 0.20, 0.25], False)])
    items = [t, divider]
    ids = {"title": tid}
    if extra:
        c, cid = label("Content", "", 20, BODY, stretch(dw=-48, dh=-(top_gap + bottom_gap + 44),
                                                        dy=(bottom_gap - top_gap + 44) / 2), UPPER_CENTER)
        e, eid = label("ExtraContent", "", 18, [0.45, 0.46, 0.52, 1],
                       rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[-48, 40],
                            anchoredPosition=[0, bottom_gap - 6]))
        items += [c, e]
        ids["extra"] = eid
    else:
        c, cid = label("Content", "", 20, BODY, stretch(dw=-48, dh=-(top_gap + bottom_gap),
                                                        dy=(bottom_gap - top_gap) / 2), UPPER_CENTER)
        items.append(c)
    ids["content"] = cid
    return items, ids


def message_panel():
    pid = nid()  # the MessagePanel component, target of every button
    f = {"_hideOnBackClick": True}
    mask = obj("Mask", [stretch(), image([0.02, 0.03, 0.08, 0.62])], active=False)
    f["_maskGO"] = {"ref": mask["id"]}

    items, ids = title_and_body()
    ok, ok_lbl, _ = button("ConfirmButton", "OK", ACCENT, WHITE, pid, "OnConfirmClick", 0, 200)
    notice = card("Notice", 340, items + [ok])
    f.update(_noticePanelGO={"ref": notice["id"]}, _noticeTitleLabel={"ref": ids["title"]},
             _noticeContentLabel={"ref": ids["content"]}, _noticeConfirmButtonLabel={"ref": ok_lbl})

    items, ids = title_and_body(extra=True)
    cancel, cancel_lbl, _ = button("CancelButton", "Cancel", MUTED, INK, pid, "OnCancelClick", -92)
    ok, ok_lbl, ok_img = button("ConfirmButton", "OK", ACCENT, WHITE, pid, "OnConfirmClick", 92)
    confirm = card("Confirm", 340, items + [cancel, ok])
    f.update(_confirmPanelGO={"ref": confirm["id"]}, _confirmTitleLabel={"ref": ids["title"]},
             _confirmContentLabel={"ref": ids["content"]}, _confirmExtraContentLabel={"ref": ids["extra"]},
             _confirmConfirmButtonLabel={"ref": ok_lbl}, _confirmCancelButtonLabel={"ref": cancel_lbl},
             _confirmConfirmButtonImage={"ref": ok_img})

    items, ids = title_and_body(bottom_gap=180, extra=True)
    first, first_lbl, first_img = button("FirstChoiceButton", "OK", ACCENT, WHITE, pid, "OnConfirmClick", -92, y=96)
    second, second_lbl, _ = button("SecondChoiceButton", "Other", AMBER, INK, pid, "OnExtraClick", 92, y=96)
    cancel, cancel_lbl, _ = button("CancelButton", "Cancel", MUTED, INK, pid, "OnCancelClick", 0, 344)
    decision = card("Decision", 420, items + [first, second, cancel])
    f.update(_decisionPanelGO={"ref": decision["id"]}, _decisionTitleLabel={"ref": ids["title"]},
             _decisionContentLabel={"ref": ids["content"]}, _decisionExtraContentLabel={"ref": ids["extra"]},
             _decisionFirstChoiceButtonLabel={"ref": first_lbl}, _decisionSecondChoiceButtonLabel={"ref": second_lbl},
             _decisionCancelButtonLabel={"ref": cancel_lbl}, _decisionFirstChoiceButtonImage={"ref": first_img})

    items, ids = title_and_body()
    cancel, _, _ = button("CancelButton", "Cancel", MUTED, INK, pid, "OnCancelClick", -92)
    buy, _, _ = button("PurchaseButton", "Buy", ACCENT, WHITE, pid, "OnConfirmClick", 92)
    purchase = card("ConfirmPurchase", 320, items + [cancel, buy])
    f.update(_confirmPurchasePanelGO={"ref": purchase["id"]}, _confirmPurchaseTitleLabel={"ref": ids["title"]},
             _confirmPurchaseDescriptionLabel={"ref": ids["content"]}, _confirmPurchaseButtonGO={"ref": buy["id"]})

    items, ids = title_and_body(bottom_gap=214)
    rows = []
    for i, name in enumerate(("Coin", "Gem")):
        amount, amount_id = label("Amount", "0", 24, INK,
                                  rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5], sizeDelta=[-52, 0],
                                       anchoredPosition=[52, 0]), MIDDLE_LEFT)
        icon = obj("Icon", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[36, 36],
                                 anchoredPosition=[0, 0]), image(WHITE, False)])
        # The currency's own icon, as on the counters.
        icon["components"][1]["fields"]["sprite"] = {"asset": "Sprites/Items/" + name}
        rows.append(obj(name, [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[160, 40],
                                    anchoredPosition=[-90 + 180 * i, 110])], [icon, amount]))
        f["_reward" + name + "Label"] = {"ref": amount_id}
        f["_reward" + name + "IconGO"] = {"ref": rows[-1]["id"]}
    # The icon of a granted item other than coins and gems, over the amounts.
    item_image = {"id": nid(), "type": "engine.Image", "fields": {"color": WHITE, "raycastTarget": False}}
    item_icon = obj("ItemIcon", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[56, 56],
                                      anchoredPosition=[0, 152]), item_image], active=False)
    ok, _, _ = button("ConfirmButton", "OK", ACCENT, WHITE, pid, "OnConfirmClick", 0, 200)
    reward = card("Reward", 380, items + rows + [item_icon, ok])
    f.update(_rewardPanelGO={"ref": reward["id"]}, _rewardTitleLabel={"ref": ids["title"]},
             _rewardContentLabel={"ref": ids["content"]}, _rewardItemIconGO={"ref": item_icon["id"]},
             _rewardItemImage={"ref": item_image["id"]})

    items, ids = title_and_body(bottom_gap=190)
    value = text("", 22, INK, MIDDLE_LEFT)
    holder = text("", 22, [0.55, 0.56, 0.62, 1], MIDDLE_LEFT)
    field = obj("InputField", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[360, 56],
                                    anchoredPosition=[0, 106]), image(WHITE),
                               {"id": nid(), "type": "engine.InputField",
                                "fields": {"textComponent": {"ref": value["id"]}, "placeholder": {"ref": holder["id"]}}}],
                [obj("Placeholder", [stretch(dw=-28), holder]), obj("Text", [stretch(dw=-28), value])])
    field_id = field["components"][2]["id"]
    enter, enter_lbl, _ = button("ConfirmButton", "Enter", ACCENT, WHITE, pid, "OnInputConfirmClick", 92)
    cancel, _, _ = button("CancelButton", "Cancel", MUTED, INK, pid, "OnCancelClick", -92)
    inp = card("Input", 360, items + [field, cancel, enter])
    f.update(_inputStringPanelGO={"ref": inp["id"]}, _inputField={"ref": field_id},
             _inputTitleLabel={"ref": ids["title"]}, _inputContentLabel={"ref": ids["content"]},
             _inputConfirmButtonLabel={"ref": enter_lbl})

    return obj("MessagePanel", [stretch(), {"id": pid, "type": "Tolvane.UI.MessagePanel", "fields": f}],
               [mask, notice, confirm, decision, purchase, reward, inp], active=False)


def loading_panel():
    pid = nid()
    content, content_id = label("Content", "Loading", 28, INK,
                                rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-48, 44],
                                     anchoredPosition=[0, -28]))
    fill = obj("Fill", [rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5], sizeDelta=[0, 0],
                             anchoredPosition=[0, 0]), image(ACCENT, False)])
    bar = obj("ProgressBar", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], sizeDelta=[300, 14],
                                   anchoredPosition=[0, -90]), image([0.85, 0.85, 0.88, 1], False)], [fill])
    extra, extra_id = label("ExtraText", "", 18, BODY,
                            rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-48, 30],
                                 anchoredPosition=[0, -116]))
    cancel, cancel_lbl, _ = button("CancelButton", "Cancel", MUTED, INK, pid, "OnCancelClick", 0, 180, y=22)
    box = card("Box", 250, [content, bar, extra, cancel])
    box["active"] = True
    fields = {"_contentText": {"ref": content_id}, "_extraText": {"ref": extra_id},
              "_progressBarTF": {"ref": fill["components"][0]["id"]}, "_cancelButtonGO": {"ref": cancel["id"]},
              "_cancelButtonText": {"ref": cancel_lbl}, "_isCrossScene": False}
    return obj("LoadingPanel", [stretch(), image([0.02, 0.03, 0.08, 0.55]),
                                {"id": pid, "type": "Tolvane.UI.LoadingPanel", "fields": fields}],
               [box], active=False)


VIGNETTE = "Sprites/UI/Vignette"
VIGNETTE_SIZE = 128


def write_vignette(resources):
    """A white square, clear in the middle and opaque towards the rim, as PNG."""
    n = VIGNETTE_SIZE
    rows = []
    for y in range(n):
        row = bytearray([0])  # no filter
        for x in range(n):
            dx, dy = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1
            t = min(max((math.hypot(dx, dy) - 0.35) / 0.75, 0.0), 1.0)
            row += bytes([255, 255, 255, round(255 * t * t * (3 - 2 * t))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    path = resources / (VIGNETTE + ".png")
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != png:
        path.write_bytes(png)


def overlay(name, children=(), main_sprite=None):
    """An overlay template: its own canvas faded by a UI fader, a full-screen main image
    that takes the request's colour, and what is drawn over it. Returns it and its
    TransitionCanvas id."""
    fader_id, image_id, tc_id = nid(), nid(), nid()
    main = {"id": image_id, "type": "engine.Image", "fields": {"color": [0, 0, 0, 1], "raycastTarget": False}}
    if main_sprite:
        main["fields"]["sprite"] = {"asset": main_sprite}
    o = obj(name, [stretch(), {"id": nid(), "type": "engine.Canvas", "fields": {"sortingOrder": 12}},
                   {"id": nid(), "type": "engine.CanvasGroup", "fields": {"alpha": 0}},
                   {"id": fader_id, "type": "Tolvane.UI.UIFader",
                    "fields": {"_fadeAnimationTime": 0.5, "_fadeEaseType": 21}},
                   main,
                   {"id": tc_id, "type": "Tolvane.UI.TransitionCanvas",
                    "fields": {"_canvasFader": {"ref": fader_id}, "_mainImage": {"ref": image_id}}}],
            children, active=False)
    return o, tc_id


def transition_panel():
    """A root object, so it and its running overlays outlive the scene they swap."""
    full, full_id = overlay("FullFill")
    # The request's colour with a dark rim that closes in first as the overlay fades up.
    rim = obj("Rim", [stretch(inset=-40), {"id": nid(), "type": "engine.Image",
                                           "fields": {"color": [0.02, 0.03, 0.08, 0.9], "raycastTarget": False,
                                                      "sprite": {"asset": VIGNETTE}}}])
    vignette, vignette_id = overlay("Vignette", [rim])
    # The request's colour with a paper card that springs in, its quill turning.
    quill = obj("Quill", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5], sizeDelta=[180, 180],
                               anchoredPosition=[0, 0]),
                          {"id": nid(), "type": "engine.Text",
                           "fields": {"text": "\u2712", "fontSize": 120, "color": INK, "alignment": MIDDLE_CENTER,
                                      "raycastTarget": False}},
                          {"id": nid(), "type": "Tolvane.TweenRotateOnEnable",
                           "fields": {"_duration": 0.6, "_tweenType": 27, "_ignoreTimeScale": True,
                                      "_startOffset": [0, 0, -90]}}])
    card = obj("Card", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5], sizeDelta=[200, 200],
                             anchoredPosition=[0, 0]),
                        {"id": nid(), "type": "engine.Image", "fields": {"color": PAPER, "raycastTarget": False}},
                        {"id": nid(), "type": "Tolvane.TweenScaleOnEnable",
                         "fields": {"_duration": 0.5, "_tweenType": 27, "_ignoreTimeScale": True,
                                    "_startScaler": [0.3, 0.3, 1]}}],
               [obj("Frame", [stretch(inset=-4), image(INK, False)]), obj("Paper", [stretch(), image(PAPER, False)]),
                quill])
    animated, animated_id = overlay("AnimatedPanel", [card])
    panel = obj("TransitionPanel", [{"id": nid(), "type": "Tolvane.UI.TransitionPanel",
                                     "fields": {"_defaultTransitionObj": {"ref": full_id},
                                                "_vignetteTransitionObj": {"ref": vignette_id},
                                                "_animatedTransitionObj": {"ref": animated_id}}}],
                [full, vignette, animated])
    return panel


def setting_panel(language_panel_id):
    pid = nid()
    t, _ = label("Title", "Settings", 30, INK,
                 rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-48, 48],
                      anchoredPosition=[0, -22]))
    localized(t, "Setting/Settings")
    divider = obj("Divider", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-64, 2],
                                   anchoredPosition=[0, -76]), image([0.13, 0.14, 0.20, 0.25], False)])
    rows, fields = [], {"_hideOnBackClick": True}

    def row(name, caption, y, field, steps):
        name_lbl, _ = label("Name", caption, 22, INK,
                            rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[150, 40],
                                 anchoredPosition=[28, 0]), MIDDLE_LEFT)
        localized(name_lbl, "Setting/" + caption)
        children = [name_lbl]
        if steps:
            lower, _, _ = button("LowerButton", "<", MUTED, INK, pid, "OnGraphicsLowerClick", 0, 44, y=0)
            higher, _, _ = button("HigherButton", ">", MUTED, INK, pid, "OnGraphicsHigherClick", 0, 44, y=0)
            for b, x in ((lower, 182), (higher, 344)):
                b["components"][0]["fields"].update(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                                                    sizeDelta=[44, 44], anchoredPosition=[x, 0])
            value, value_id = label("Value", "", 22, INK,
                                    rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[110, 44],
                                         anchoredPosition=[230, 0]))
            children += [lower, value, higher]
        else:
            toggle, value_id, _ = button("ToggleButton", "", ACCENT, WHITE, pid, steps_method[name], 0, 206, y=0)
            toggle["components"][0]["fields"].update(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                                                     sizeDelta=[206, 44], anchoredPosition=[182, 0])
            children.append(toggle)
        fields[field] = {"ref": value_id}
        rows.append(obj(name, [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 56],
                                    anchoredPosition=[0, y])], children))

    steps_method = {"Music": "OnMusicToggleClick", "Sound": "OnAudioToggleClick",
                    "Notifications": "OnNotificationToggleClick"}
    row("Graphics", "Graphics", -98, "_graphicsSettingText", True)
    row("Music", "Music", -160, "_musicSettingText", False)
    row("Sound", "Sound", -222, "_audioSettingText", False)
    row("Notifications", "Alerts", -284, "_notificationSettingText", False)
    language, _, _ = button("LanguageButton", "Language", ACCENT, WHITE, language_panel_id, "Show", 0, 364, y=112,
                            term="Setting/Language")
    default, _, _ = button("DefaultButton", "Default", AMBER, INK, pid, "OnDefaultClick", -92, term="Button/Default")
    close, _, _ = button("CloseButton", "Close", MUTED, INK, pid, "OnBackClick", 92, term="Button/Close")
    box = card("Box", 540, [t, divider] + rows + [language, default, close])
    box["active"] = True
    mask = obj("Mask", [stretch(), image([0.02, 0.03, 0.08, 0.62])])
    return obj("SettingPanel", [stretch(), {"id": pid, "type": "Tolvane.UI.SettingPanel", "fields": fields}],
               [mask, box], active=False)


def language_panel():
    """The language list: rows copied from an inactive template into a vertical layout."""
    pid = nid()
    t, _ = label("Title", "Language", 30, INK,
                 rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-48, 48],
                      anchoredPosition=[0, -22]))
    localized(t, "Setting/Language")
    divider = obj("Divider", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-64, 2],
                                   anchoredPosition=[0, -76]), image([0.13, 0.14, 0.20, 0.25], False)])
    name_lbl, _ = label("Label", "", 22, INK, stretch(dw=-48), MIDDLE_LEFT)
    localized(name_lbl, "")
    localize_id = name_lbl["components"][-1]["id"]
    # The chosen row is drawn in the accent colour, framed, behind its label.
    marker = obj("Marker", [stretch(), image(ACCENT, False)],
                 [obj("Inner", [stretch(inset=3), image([0.86, 0.92, 1.0, 1], False)])], active=False)
    template = obj("LanguageRow", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 52]),
                                   image([0.93, 0.91, 0.85, 1]),
                                   {"id": nid(), "type": "engine.LayoutElement", "fields": {"preferredHeight": 52}},
                                   {"id": nid(), "type": "engine.Button", "fields": {}},
                                   {"id": nid(), "type": "Tolvane.UI.LanguageSelectionSlot",
                                    "fields": {"_languageLocalize": {"ref": localize_id},
                                               "_activatedGO": {"ref": marker["id"]}}}],
                   [marker, name_lbl], active=False)
    holder = obj("Rows", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[-64, 300],
                               anchoredPosition=[0, -96]),
                          {"id": nid(), "type": "engine.VerticalLayoutGroup",
                           "fields": {"spacing": 8, "childForceExpandHeight": False, "childControlHeight": True}}])
    close, _, _ = button("CloseButton", "Close", MUTED, INK, pid, "OnBackClick", 0, 200, term="Button/Close")
    box = card("Box", 540, [t, divider, holder, close, template])
    box["active"] = True
    mask = obj("Mask", [stretch(), image([0.02, 0.03, 0.08, 0.62])])
    fields = {"_hideOnBackClick": True, "_reloadScene": False, "_languageButtonPrefab": {"ref": template["id"]},
              "_layoutGroupHolderGO": {"ref": holder["id"]}}
    return obj("LanguageSelectionPanel",
               [stretch(), {"id": pid, "type": "Tolvane.UI.LanguageSelectionPanel", "fields": fields}],
               [mask, box], active=False), pid


def setting_button():
    """The gear that opens the settings screen, under the currency counters at the top right."""
    b, _, _ = button("SettingButton", "\u2699", [0.13, 0.14, 0.20, 0.75], WHITE, 0, "", 0, 56)
    b["components"][0]["fields"].update(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], sizeDelta=[52, 52],
                                        anchoredPosition=[-14, -116])
    b["children"][0]["components"][1]["fields"]["fontSize"] = 32
    b["components"][2]["fields"] = {}
    b["components"].append({"id": nid(), "type": "Tolvane.UI.SettingButton"})
    # A menu control: during a run the settings are reached from the pause screen, so the
    # run never goes on under them; the shop and the collection, full screens of their own,
    # hide it too.
    b["components"] += [{"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState",
                         "fields": {"_state": 9, "_active": False}},
                        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState",
                         "fields": {"_state": 7, "_active": False}},
                        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState",
                         "fields": {"_state": 18, "_active": False}},
                        {"id": nid(), "type": "Tolvane.StateManagement.ToggleOnState",
                         "fields": {"_state": 5, "_active": True}}]
    return b


# The game's other screens, empty and hidden, under the names their code will carry;
# each later takes its own panel type and content in place. Drawn below the gear and the
# overlays that follow (settings, language, loading, dialogs).
SCREEN_SHELLS = ["InventoryPanel", "RewardPanel"]
# Shells whose screens are now made elsewhere (the tutorial overlay comes from its own
# template when a tutorial needs it). Their ids stay taken, so the objects after them keep theirs.
RETIRED_SHELLS = ["TutorialPanel"]


def screen_shell(name):
    return obj(name, [stretch(), {"id": nid(), "type": "Tolvane.UI.Panel", "fields": {"_hideOnBackClick": False}}],
               active=False)


def from_template(name):
    """A copy of a UI template as a child of the canvas, its ids renumbered into ours."""
    root = json.loads((SCENE.resolve().parent.parent / "Resources/Prefabs/UI" / (name + ".json")).read_text())["root"]
    ids = {}

    def number(o):
        if isinstance(o, dict):
            if "id" in o:
                ids[o["id"]] = nid()
            for v in o.values():
                number(v)
        elif isinstance(o, list):
            for v in o:
                number(v)

    def renumber(o):
        if isinstance(o, dict):
            return {k: (ids[v] if k in ("id", "ref") and isinstance(v, int) and v in ids else renumber(v))
                    for k, v in o.items()}
        if isinstance(o, list):
            return [renumber(v) for v in o]
        return o

    number(root)
    return renumber(root)


# This script's ids; children of the canvas outside them belong to other content scripts.
OWN_IDS = range(5000, 6000)


def main_canvas(foreign=()):
    """The canvas; `foreign` are the screens other scripts hang under it, kept first (drawn
    below the shells, the gear and the overlays) in the order the file has them."""
    language, language_id = language_panel()
    # A shell gives way to another script's screen of its name; its ids stay reserved so
    # the objects after it keep theirs.
    taken = {c.get("name") for c in foreign}
    shells = [screen_shell(n) for n in SCREEN_SHELLS]
    for name in RETIRED_SHELLS:
        screen_shell(name)
    panels = list(foreign) + [s for s in shells if s["name"] not in taken]
    # The floating texts (banner and rising HUD lines) show over the screens, under the dialogs.
    panels += [from_template("FloatingTextBanner"), from_template("FloatingTextHud")]
    panels += [setting_button(), setting_panel(language_id), language, loading_panel(), message_panel()]
    return obj("MainCanvas",
               [rect(), {"id": nid(), "type": "engine.Canvas", "fields": {"sortingOrder": 20}},
                {"id": nid(), "type": "engine.CanvasScaler", "fields": {"scaleFactor": 1}},
                {"id": nid(), "type": "engine.GraphicRaycaster"},
                {"id": nid(), "type": "Tolvane.UI.PanelManager",
                 "fields": {"_allowEscapeKey": True, "_lastBackClickAction": 0}}],
               panels)


def main():
    """Rewrites only this script's objects, kept at the end of the scene's list, so
    the other objects keep their text as their authors wrote it."""
    source = SCENE.read_text()
    start = re.search(r'\{\s*"id": \d+,\s*"name": "MainCanvas"', source)
    foreign = []
    if start:
        old, _ = json.JSONDecoder().raw_decode(source[start.start():])
        foreign = [c for c in old.get("children", []) if c.get("id") not in OWN_IDS]
        last = re.search(r'\{\s*"id": \d+,\s*"name": "EventSystem"', source[start.start():])
        _, length = json.JSONDecoder().raw_decode(source[start.start() + last.start():])
        end = start.start() + last.start() + length
        head = source[:start.start()].rstrip().rstrip(",")
        tail = source[end:]
    else:
        close = source.rindex("]")
        head, tail = source[:close].rstrip(), "\n  " + source[close:]
    write_vignette(SCENE.resolve().parent.parent / "Resources")
    mine = [main_canvas(foreign), transition_panel(), obj("EventSystem", [{"id": nid(), "type": "engine.EventSystem"}])]
    body = ",\n".join(textwrap.indent(json.dumps(o, indent=1), "    ") for o in mine)
    SCENE.write_text(head + ",\n    " + body.lstrip() + tail)
    json.loads(SCENE.read_text())  # still one valid scene


if __name__ == "__main__":
    main()
