/*
 * Parses a tagged string into styled characters, breaks them into lines, and places runs of equal
 * style for drawing and measuring. Generate does the layout in pixels, with y growing downwards,
 * and Cached keeps a few results for Draw, the preferred sizes and the character queries. Callers
 * divide by the scale they passed in to get back to local units, where y grows upwards from the
 * rect. Line and character indices refer to the parsed characters, not to bytes of the source
 * string, so every reader has to parse with the same settings as Generate.
 */
#include "engine/gui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Text.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Layout.h"

ENGINE_REGISTER_TYPE(engine::Text, "engine.Text", engine::Graphic)

namespace engine {

namespace {

struct StyledChar {
    char32_t cp;
    Color color;
    int size; // font size in units
};

// Accepts a name or # followed by 6 or 8 hex digits, optionally in quotes; names are matched
// case-sensitively. Anything else gives nullopt, which makes Parse keep the tag as visible text.
std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts at 255 so that the 6 digit form is opaque: #ff8000 gives 255, 128, 0, 255.
        unsigned bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size() / 2; ++i) {
            unsigned b = 0;
            for (std::size_t k = 0; k < 2; ++k) {
                const char ch = v[i * 2 + k];
                b <<= 4;
                if (ch >= '0' && ch <= '9')
                    b |= static_cast<unsigned>(ch - '0');
                else if (ch >= 'a' && ch <= 'f')
                    b |= static_cast<unsigned>(ch - 'a' + 10);
                else if (ch >= 'A' && ch <= 'F')
                    b |= static_cast<unsigned>(ch - 'A' + 10);
                else
                    return std::nullopt;
            }
            bytes[i] = b;
        }
        return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named NAMES[] = {{"white", Color::white()},     {"black", Color::black()},
                                  {"red", Color::red()},         {"green", Color{0, 0.5f, 0, 1}},
                                  {"lime", Color::green()},      {"blue", Color::blue()},
                                  {"yellow", Color{1, 1, 0, 1}}, {"orange", Color{1, 0.647f, 0, 1}},
                                  {"grey", Color::gray()},       {"gray", Color::gray()},
                                  {"cyan", Color::cyan()},       {"magenta", Color::magenta()}};
    for (const Named& n : NAMES) {
        if (n.name == v) return n.color;
    }
    return std::nullopt;
}

// Splits rich text into characters with their colour and size; a tag that is not
// understood, or a closing tag with nothing open, stays as text.
std::vector<StyledChar> Parse(std::string_view s, bool rich, Color base, int baseSize) {
    std::vector<StyledChar> out;
    // The base style stays at the bottom of each stack, which is why closing tags need a size
    // above 1 and back() is always valid. Colour and size have separate stacks, so their tags may
    // overlap without being strictly nested.
    std::vector<Color> colors{base};
    std::vector<int> sizes{baseSize};
    // Bold and italic do not affect the output; the counts just tell whether a closing tag has
    // something to close.
    int bold = 0, italic = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            const std::size_t end = s.find('>', i);
            if (end != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, end - i - 1);
                bool ok = false;
                if (tag.starts_with("color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        colors.push_back(*c);
                        ok = true;
                    }
                } else if (tag.starts_with("size=")) {
                    int n = 0;
                    bool digits = tag.size() > 5;
                    for (char ch : tag.substr(5)) {
                        // Testing n before it grows keeps the arithmetic far from overflow: the
                        // largest n that can result is 10000 * 10 + 9 = 100009.
                        if (ch < '0' || ch > '9' || n > 10000) {
                            digits = false;
                            break;
                        }
                        n = n * 10 + (ch - '0');
                    }
                    if (digits && n > 0) {
                        sizes.push_back(n);
                        ok = true;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    colors.pop_back();
                    ok = true;
                } else if (tag == "/size" && sizes.size() > 1) {
                    sizes.pop_back();
                    ok = true;
                } else if (tag == "b" || tag == "i") {
                    ++(tag == "b" ? bold : italic);
                    ok = true;
                } else if ((tag == "/b" && bold > 0) || (tag == "/i" && italic > 0)) {
                    --(tag == "/b" ? bold : italic);
                    ok = true;
                }
                // An accepted tag is skipped whole. Otherwise control falls through and the '<' is
                // emitted as an ordinary character, with the rest of the tag following on later
                // passes.
                if (ok) {
                    i = end + 1;
                    continue;
                }
            }
        }
        const text::Utf8Char ch = text::DecodeUtf8(s, i);
        out.push_back({ch.value, colors.back(), sizes.back()});
        i += ch.size;
    }
    return out;
}

// Rounds to the nearest pixel but never below 1, so tiny scales still give a usable font size: 14
// units at 1.5 is 21, and 10 units at 0.04 is 1 rather than 0.
int PixelSize(int units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

// Width in pixels of chars [a, b), measured in runs of one size.
float Width(const std::vector<StyledChar>& cs, std::size_t a, std::size_t b, float scale) {
    float w = 0.0f;
    std::string run;
    int size = -1;
    // The loop goes one step past the range so that i == b flushes the last run. That test comes
    // first in the condition, so cs[b] is not read and b may equal cs.size().
    for (std::size_t i = a; i <= b; ++i) {
        if (i == b || cs[i].size != size) {
            if (!run.empty()) w += TextLayout::MeasureWidth(run, PixelSize(size, scale));
            run.clear();
            if (i == b) break;
            size = cs[i].size;
        }
        text::AppendUtf8(run, cs[i].cp);
    }
    return w;
}

} // namespace

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->effectiveScaleFactor() : 1.0f;
}

std::string Text::VisibleText() const {
    std::string out;
    // Just the code points are used, so the colour and size passed here do not matter.
    for (const StyledChar& c : Parse(text, supportRichText, color, fontSize)) text::AppendUtf8(out, c.cp);
    return out;
}

Text::Generation Text::Generate(Vector2 extents, float scale, bool truncate) const {
    Generation gen;
    if (scale <= 0.0f) scale = 1.0f;
    const std::vector<StyledChar> cs = Parse(text, supportRichText, drawColor(), fontSize);
    // A maxWidth of 0 turns wrapping off, both for the Overflow mode and for callers that pass a
    // zero width.
    const float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? extents.x * scale : 0.0f;
    // Break into lines of [start, end) character ranges (spaces at a wrap are dropped from the line).
    struct Range {
        // Characters a to b are drawn; next is where the following line starts, so the spaces or
        // newline between b and next still belong to this line's character count.
        std::size_t a, b, next;
    };
    std::vector<Range> ranges;
    std::size_t start = 0;
    // The <= lets a trailing newline produce a blank last line: for "a\n", start reaches 2, equal
    // to the size, and an empty range is added.
    while (start <= cs.size()) {
        std::size_t nl = start;
        while (nl < cs.size() && cs[nl].cp != U'\n') ++nl;
        // Wrap [start, nl).
        std::size_t lineStart = start;
        if (maxWidth > 0.0f) {
            std::size_t lastBreak = std::string::npos;
            for (std::size_t i = start; i < nl; ++i) {
                if (cs[i].cp == U' ') {
                    lastBreak = i;
                    continue;
                }
                // End of a word: does the line up to here still fit?
                if (i + 1 == nl || cs[i + 1].cp == U' ') {
                    // Width is tested at word ends, and the break goes to the space before the
                    // word that did not fit. For "aa bb cc" with room for "aa bb", the test fails
                    // at the end of "cc", giving {0, 5, 6} and a new line from 6. A word wider
                    // than the area has no earlier space on its line and overflows whole.
                    if (Width(cs, lineStart, i + 1, scale) > maxWidth && lastBreak != std::string::npos &&
                        lastBreak > lineStart) {
                        std::size_t end = lastBreak;
                        while (end > lineStart && cs[end - 1].cp == U' ') --end;
                        std::size_t next = lastBreak;
                        while (next < nl && cs[next].cp == U' ') ++next;
                        ranges.push_back({lineStart, end, next});
                        lineStart = next;
                        lastBreak = std::string::npos;
                    }
                }
            }
        }
        // The rest of the paragraph. On the last line next is one past the end of the characters,
        // so readers of charCount must check against the size.
        ranges.push_back({lineStart, nl, nl + 1});
        if (nl >= cs.size()) break;
        start = nl + 1;
    }
    // The loop adds one empty range even for empty text; dropping it gives no lines and a height
    // of 0.
    if (cs.empty()) ranges.clear();

    float y = 0.0f;
    for (const Range& r : ranges) {
        Line line;
        line.startChar = static_cast<int>(r.a);
        line.charCount = static_cast<int>(r.next - r.a);
        // Starting from the base font size gives blank lines a height and keeps a line of smaller
        // text from shrinking below the normal skip.
        float ascent = TextLayout::Ascent(PixelSize(fontSize, scale));
        float skip = TextLayout::LineSkip(PixelSize(fontSize, scale));
        for (std::size_t i = r.a; i < r.b; ++i) {
            ascent = std::max(ascent, TextLayout::Ascent(PixelSize(cs[i].size, scale)));
            skip = std::max(skip, TextLayout::LineSkip(PixelSize(cs[i].size, scale)));
        }
        float x = 0.0f;
        std::size_t i = r.a;
        while (i < r.b) {
            // A run ends where size or colour changes, since each is drawn with a single font size
            // and colour.
            std::size_t j = i;
            while (j < r.b && cs[j].size == cs[i].size && cs[j].color == cs[i].color) ++j;
            Run run;
            for (std::size_t k = i; k < j; ++k) text::AppendUtf8(run.text, cs[k].cp);
            run.color = cs[i].color;
            run.pixelSize = PixelSize(cs[i].size, scale);
            run.x = x;
            run.width = TextLayout::MeasureWidth(run.text, run.pixelSize);
            // Lowers smaller runs so that all runs of the line share one baseline: with a line
            // ascent of 30 and a run ascent of 12, the run starts 18 pixels down.
            run.top = ascent - TextLayout::Ascent(run.pixelSize);
            x += run.width;
            line.runs.push_back(std::move(run));
            i = j;
        }
        line.width = x;
        line.height = skip * lineSpacing;
        line.y = y;
        y += line.height;
        gen.width = std::max(gen.width, line.width);
        gen.lines.push_back(std::move(line));
    }
    gen.height = y;
    // Alignment within the extents.
    const int a = static_cast<int>(alignment);
    // The alignment value is read as a 3 by 3 grid, column by remainder and row by quotient: 5
    // gives h = 1 and v = 0.5, the right edge at middle height.
    const float h = (a % 3) * 0.5f;
    const float v = (a / 3) * 0.5f;
    const float areaW = extents.x * scale, areaH = extents.y * scale;
    const float top = (areaH - gen.height) * v;
    for (Line& line : gen.lines) {
        line.x = (areaW - line.width) * h;
        line.y += top;
    }
    // Done after alignment, because which lines stick out depends on their final y. The half pixel
    // allows for rounding. gen.width and gen.height were totalled before this and still include
    // the dropped lines.
    if (verticalOverflow == VerticalWrapMode::Truncate && truncate) {
        // Lines that do not fit wholly inside the rect are not shown.
        std::erase_if(gen.lines, [&](const Line& l) { return l.y < -0.5f || l.y + l.height > areaH + 0.5f; });
    }
    return gen;
}

// Holds the inputs that shape a Generation, including the draw colour, because runs store their
// colours. A new field that affects layout must be added here, or stale layouts are returned.
// Cached overwrites the truncate flag.
Text::Key Text::KeyFor(Vector2 extents, float scale) const {
    return {text,
            fontSize,
            lineSpacing,
            extents.x,
            extents.y,
            scale,
            static_cast<int>(alignment),
            static_cast<int>(horizontalOverflow),
            static_cast<int>(verticalOverflow),
            supportRichText,
            true,
            drawColor()};
}

// Finds an equal key or rebuilds the least recently used slot. The reference points into cache_,
// so it holds only until the next call that misses, which may overwrite the slot or move the
// vector's storage.
const Text::Generation& Text::Cached(Vector2 extents, float scale, bool truncate) const {
    constexpr std::size_t SLOTS = 3;
    Key key = KeyFor(extents, scale);
    key.truncate = truncate;
    ++cacheClock_;
    for (CacheEntry& e : cache_) {
        if (e.key == key) {
            e.lastUse = cacheClock_;
            return e.generation;
        }
    }
    CacheEntry* slot = nullptr;
    if (cache_.size() < SLOTS) {
        slot = &cache_.emplace_back();
    } else {
        slot = &*std::min_element(cache_.begin(), cache_.end(),
                                  [](const CacheEntry& a, const CacheEntry& b) { return a.lastUse < b.lastUse; });
    }
    slot->generation = Generate(extents, scale, truncate);
    slot->key = std::move(key);
    slot->lastUse = cacheClock_;
    return slot->generation;
}

std::vector<UILineInfo> Text::GetLines() const {
    std::vector<UILineInfo> out;
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const float scale = pixelsPerUnit();
    for (const Line& l : Cached(r.size(), scale).lines) {
        // Flips y from pixels down to local units up: with a top of 50, l.y of 30 and scale 2,
        // topY is 35. Truncated lines are not listed.
        out.push_back({l.startChar, r.yMax() - l.y / scale, l.height / scale});
    }
    return out;
}

std::vector<UICharInfo> Text::GetCharacterPositions() const {
    std::vector<UICharInfo> out;
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const float scale = pixelsPerUnit();
    const std::vector<StyledChar> cs = Parse(text, supportRichText, drawColor(), fontSize);
    const Generation& gen = Cached(r.size(), scale);
    // Sized for all characters up front; those on truncated lines keep the default entry.
    out.resize(cs.size() + 1);
    float endX = r.x, endY = r.yMax();
    for (const Line& l : gen.lines) {
        const float top = r.yMax() - l.y / scale;
        for (int k = 0; k < l.charCount && l.startChar + k < static_cast<int>(cs.size()); ++k) {
            const std::size_t i = static_cast<std::size_t>(l.startChar + k);
            // Both edges are measured from the start of the line rather than by adding up single
            // characters, so positions follow the measured width of the whole text before them.
            const float x0 = Width(cs, static_cast<std::size_t>(l.startChar), i, scale);
            const float x1 = Width(cs, static_cast<std::size_t>(l.startChar), i + 1, scale);
            out[i] = {{r.x + (l.x + x0) / scale, top}, (x1 - x0) / scale};
        }
        const float w = Width(cs, static_cast<std::size_t>(l.startChar),
                              std::min(cs.size(), static_cast<std::size_t>(l.startChar + l.charCount)), scale);
        endX = r.x + (l.x + w) / scale;
        endY = top;
    }
    // The entry past the end sits after the last line shown, or at the rect's top left when there
    // are no lines.
    out.back() = {{endX, endY}, 0.0f};
    return out;
}

float Text::preferredWidth() const {
    const float scale = pixelsPerUnit();
    // A zero width disables wrapping, so this is the widest line as broken by newlines alone.
    return Cached({0.0f, 0.0f}, scale, false).width / scale;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float scale = pixelsPerUnit();
    // Wraps at the rect's present width, so the width must be settled before this height is
    // meaningful.
    return Cached({rt ? rt->rect().width : 0.0f, 0.0f}, scale, false).height / scale;
}

// Resets the remembered size so that the next LateUpdate sees a difference and asks for a rebuild
// even if the text is the same.
void Text::OnEnable() { layoutFontSize_ = -1; }
void Text::OnDisable() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Text::LateUpdate() {
    // Compares with what was last reported, so a rebuild is requested once per change and not
    // every frame.
    if (layoutFontSize_ != fontSize || layoutText_ != text) {
        layoutText_ = text;
        layoutFontSize_ = fontSize;
        if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

// Adds the fields that shape this text to what Graphic hashes; a new field that alters the drawing
// belongs here as well as in KeyFor.
void Text::HashDrawState(DrawStateHash& hash) const {
    Graphic::HashDrawState(hash);
    hash.Add(text);
    hash.Add(fontSize);
    hash.Add(lineSpacing);
    hash.Add(alignment);
    hash.Add(horizontalOverflow);
    hash.Add(verticalOverflow);
    hash.Add(supportRichText);
}

void Text::Draw(UIDrawList& out, const Matrix4x4& toScreen, float alpha, float) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->rect();
    // Lay out at the screen's pixels per unit so glyphs are drawn at their real size.
    const Vector3 ax = toScreen.MultiplyVector({1.0f, 0.0f, 0.0f});
    // The length of the transformed x axis is the number of screen pixels per unit, also under
    // rotation. The floor keeps the divisions below from hitting zero.
    const float scale = std::max(0.01f, std::sqrt(ax.x * ax.x + ax.y * ax.y));
    const Generation& gen = Cached(r.size(), scale);
    for (const Line& l : gen.lines) {
        for (const Run& run : l.runs) {
            const Vector3 p =
                toScreen.MultiplyPoint3x4({r.x + (l.x + run.x) / scale, r.yMax() - (l.y + run.top) / scale, 0.0f});
            // Alpha is applied to a copy, as the run belongs to the cached layout and alpha is not
            // part of its key.
            Color c = run.color;
            c.a *= alpha;
            out.AddText(run.text, run.pixelSize, {p.x, p.y}, c);
        }
    }
}

} // namespace engine
