"""Builders of the UI layer's scene objects (rect transforms, images, texts, buttons and
framed cards) that the content scripts share. A builder numbers every object and
component from the id block it is given, so each script keeps to its own block.

There are two flavours because the stored scenes keep their text byte for byte: `Ui`
writes a rect's fields as anchors, position, size, pivot, and its buttons bounce and make
several calls; `PanelUi` writes them as anchors, pivot, size, position (or as its caller
gives them), and its buttons make one call and stand at a point of the parent.
"""
import json

from palette import INK, MIDDLE_CENTER, MIDDLE_LEFT, PAPER, WHITE

UI_LAYER = 5


def write_icon_sprites(folder, icons, flat=()):
    """Writes each icon of `icons` (name: (points function, colour)) as a 64-pixel polygon
    sprite <name>.json in `folder`, outlined in ink unless its name is in `flat`."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, (shape, colour) in icons.items():
        sprite = {"type": "engine.Sprite", "fields": {
            "shape": "Polygon", "width": 64, "height": 64, "color": colour,
            "outlineColor": [0.12, 0.10, 0.18, 1], "outlineWidth": 0 if name in flat else 3, "pixelsPerUnit": 64,
            "points": [[round(x, 3), round(y, 3)] for x, y in shape()]}}
        (folder / (name + ".json")).write_text(json.dumps(sprite, indent=1) + "\n")


class _Builder:
    def __init__(self, nid):
        self.nid = nid

    def _rect(self, anchor_min, anchor_max, pos, size, pivot):
        raise NotImplementedError

    def stretch(self, inset=0):
        return self._rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset), (0.5, 0.5))

    def at(self, x, y, w, h, anchor=(0.5, 0.5)):
        return self._rect(anchor, anchor, (x, y), (w, h), (0.5, 0.5))

    def obj(self, name, components, children=(), active=True):
        o = {"id": self.nid(), "name": name, "layer": UI_LAYER, "components": components, "children": list(children)}
        if not active:
            o["active"] = False
        return o

    def image(self, color, sprite=None, raycast=False):
        f = {"color": color, "raycastTarget": raycast}
        if sprite:
            f["sprite"] = {"asset": sprite}
        return {"id": self.nid(), "type": "engine.Image", "fields": f}

    def text(self, value, size, color, alignment=MIDDLE_CENTER, term=None):
        """A Text component, and a LocalizedText after it when the text has a term."""
        c = [{"id": self.nid(), "type": "engine.Text",
              "fields": {"text": value, "fontSize": size, "color": color, "alignment": alignment,
                         "raycastTarget": False}}]
        if term:
            c.append({"id": self.nid(), "type": "engine.LocalizedText", "fields": {"term": term}})
        return c

    def label(self, name, value, size, color, transform, alignment=MIDDLE_CENTER, term=None):
        """A text object and its Text component."""
        o = self.obj(name, [transform] + self.text(value, size, color, alignment, term))
        return o, o["components"][1]

    def dim(self):
        """A dark veil over the whole parent that takes every tap."""
        return self.obj("Dim", [self.stretch(), self.image([0.05, 0.05, 0.1, 0.6], raycast=True)])

    def paper(self, name, transform, children, shadow):
        """A paper face in an ink frame over a soft shadow of alpha `shadow`, then the children."""
        return self.obj(name, [transform], [
            self.obj("Shadow", [self._rect((0, 0), (1, 1), (6, -8), (0, 0), (0.5, 0.5)),
                                self.image([0, 0, 0, shadow])]),
            self.obj("Frame", [self.stretch(), self.image(INK)]),
            self.obj("Paper", [self.stretch(4), self.image(PAPER)]),
        ] + children)


class Ui(_Builder):
    def rect(self, anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
        return {"id": self.nid(), "type": "engine.RectTransform",
                "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
                           "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}}

    def _rect(self, anchor_min, anchor_max, pos, size, pivot):
        return self.rect(anchor_min, anchor_max, pos, size, pivot)

    def top(self, y, h, inset=0):
        """A band across the parent, y from its top edge."""
        return self.rect((0, 1), (1, 1), pos=(0, -y), size=(-2 * inset, h), pivot=(0.5, 1))

    def text_component(self, value, size, color, alignment=MIDDLE_CENTER):
        return self.text(value, size, color, alignment)[0]

    def icon(self, name, sprite, transform, color=WHITE, active=True):
        return self.obj(name, [transform, self.image(color, sprite)], active=active)

    def button(self, name, caption, term, color, calls, transform, text_color=WHITE, size=24, icon=None,
               extra=(), children=()):
        """A bouncing button calling each (target, method) of `calls`, with an optional icon at
        its left and a caption (none when `caption` is None)."""
        kids = list(children)
        if icon:
            kids.append(self.icon("Icon", icon, self.rect((0, 0.5), (0, 0.5), pos=(24, 0), size=(32, 32))))
        if caption is not None:
            lbl, _ = self.label("Label", caption, size, text_color,
                                self.rect((0, 0), (1, 1), pos=(14 if icon else 0, 0), size=(-28 if icon else -8, 0)),
                                term=term)
            kids.append(lbl)
        on_click = [{"target": t, "method": m} for t, m in calls]
        return self.obj(name, [transform, self.image(color, raycast=True),
                               {"id": self.nid(), "type": "engine.Button", "fields": {"onClick": on_click}},
                               {"id": self.nid(), "type": "engine.BouncyButton", "fields": {}}] + list(extra), kids)

    def card(self, name, w, h, children, y=0):
        return self.paper(name, self.at(0, y, w, h), children, 0.3)


class PanelUi(_Builder):
    def rect(self, **f):
        return {"id": self.nid(), "type": "engine.RectTransform", "fields": f}

    def _rect(self, anchor_min, anchor_max, pos, size, pivot):
        return self.rect(anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                         sizeDelta=list(size), anchoredPosition=list(pos))

    def button(self, name, caption, term, color, target, method, x, y, w=300, h=64, icon=None):
        children = []
        if icon:
            children.append(self.obj("Icon", [self.at(-w / 2 + 36, 0, 40, 40), self.image(WHITE, icon)]))
        lbl, _ = self.label("Label", caption, 26, WHITE, self.stretch(), term=term)
        children.append(lbl)
        return self.obj(name, [self.at(x, y, w, h), self.image(color, raycast=True),
                               {"id": self.nid(), "type": "engine.Button",
                                "fields": {"onClick": [{"target": target, "method": method}]}}], children)

    def card(self, height, children):
        """A framed paper card with a soft shadow, over a dimmed screen that takes every tap."""
        frame = self.paper("Card", self.at(0, 10, 400, height), children, 0.35)
        return [self.dim(), frame]

    def amount_line(self, name, sprite, y, size=44):
        icon = self.obj("Icon", [self.at(-60, 0, 52, 52), self.image(WHITE, sprite)])
        amount, amount_text = self.label("Amount", "0", size, INK, self.at(40, 0, 160, 60), MIDDLE_LEFT)
        return self.obj(name, [self.at(0, y, 300, 64)], [icon, amount]), amount_text
