#pragma once
// Text: a graphic that lays out and draws a string in its rect with the engine's
// font: size, colour, nine alignments, wrapping or overflow, line spacing and
// rich-text colour and size tags (<color=#rrggbb>, <color=name>, <size=n>; <b> and
// <i> are accepted and drawn plain). Also a layout element: its preferred width is
// the widest unwrapped line, its preferred height the wrapped text's height.
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/TextLayout.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A character of the laid-out text: top-left corner and advance, in local units.
struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0.0f;
};
struct UILineInfo {
    int startCharIdx = 0;
    float topY = 0.0f;   // local units
    float height = 0.0f; // local units
};

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    int fontSize = 14;
    // Multiplier of the font's line skip.
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;

    // Layout settings for an area of the given size, at scale factor 1.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const {
        return {fontSize, lineSpacing, 1.0f, extents};
    }
    // Pixels per unit the text is laid out at: its canvas's scale factor (1 outside a canvas).
    float pixelsPerUnit() const;
    void HashDrawState(DrawStateHash& hash) const override;
    // The text without rich-text tags (as drawn).
    std::string VisibleText() const;
    // One entry per character of VisibleText() plus one past the end, laid out in the present rect.
    std::vector<UICharInfo> GetCharacterPositions() const;
    std::vector<UILineInfo> GetLines() const;

    // ILayoutElement
    float preferredWidth() const override;
    float preferredHeight() const override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(UIDrawList& out, const Matrix4x4& toScreen, float alpha, float pixelScale) const override;

    void VisitFields(FieldVisitor& v) {
        Graphic::VisitFields(v);
        v.Field("text", text);
        v.Field("fontSize", fontSize);
        v.Field("lineSpacing", lineSpacing);
        v.Field("alignment", alignment);
        v.Field("horizontalOverflow", horizontalOverflow);
        v.Field("verticalOverflow", verticalOverflow);
        v.Field("supportRichText", supportRichText);
    }

    // A laid-out text, in pixels of the scale it was made at (y down from the top line).
    struct Run {
        std::string text;
        Color color;
        int pixelSize = 0;
        float x = 0.0f;
        float width = 0.0f;
        float top = 0.0f; // from the line's top
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0.0f;
        float height = 0.0f;
        float x = 0.0f; // aligned start, from the rect's left
        float y = 0.0f; // top, down from the rect's top
        int startChar = 0;
        int charCount = 0;
    };
    struct Generation {
        std::vector<Line> lines;
        float width = 0.0f;  // widest line
        float height = 0.0f; // all lines
    };
    // Lays the text out for an area (units) at a scale: wrapped at the area's width (none
    // when 0), lines that do not fit its height dropped when truncate.
    Generation Generate(Vector2 extents, float scale, bool truncate) const;

private:
    // Layouts are kept for the last few (extents, scale, truncate) asked: drawing, the
    // preferred width and the preferred height each ask for their own every frame.
    const Generation& Cached(Vector2 extents, float scale, bool truncate = true) const;
    struct Key {
        std::string text;
        int fontSize = 0;
        float lineSpacing = 0, w = 0, h = 0, scale = 0;
        int alignment = 0, hwrap = 0, vwrap = 0;
        bool rich = false;
        bool truncate = true;
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key KeyFor(Vector2 extents, float scale) const;
    struct CacheEntry {
        Key key;
        Generation generation;
        unsigned lastUse = 0;
    };
    mutable std::vector<CacheEntry> cache_;
    mutable unsigned cacheClock_ = 0;
    // What the layout last saw (a change asks for a rebuild).
    std::string layoutText_;
    int layoutFontSize_ = -1;
};

} // namespace engine
