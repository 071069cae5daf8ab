/*
 * Measures and wraps plain text in pixels using the shared font cache, and falls back to estimates
 * from the pixel size when no font can be had, so layout still yields sizes. The public functions
 * are thin wrappers that pass the shared cache to the helpers above them. Wrapping works on words
 * and returns new strings, so character positions in the source are not kept.
 */
#include "engine/gui/TextLayout.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/FontCache.h"

namespace engine {

namespace {

FontCache& Cache() { return FontCache::Shared(); }

float Width(FontCache& cache, std::string_view text, int pixelSize) {
    if (text.empty() || pixelSize < 1) return 0.0f;
    if (TTF_Font* font = cache.Get(pixelSize)) {
        // SDL_ttf needs a null-terminated string, which a string_view does not guarantee.
        const std::string s(text);
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    // Reached without a font or when measuring fails; it counts code points, so multi-byte
    // characters weigh the same as ASCII ones.
    return TextLayout::ESTIMATED_GLYPH_WIDTH * static_cast<float>(pixelSize) *
           static_cast<float>(text::CountCodePoints(text));
}

void WrapParagraph(FontCache& cache, std::string_view para, int pixelSize, float maxWidth,
                   std::vector<std::string>& lines) {
    // Strips the carriage return left over when text with CRLF line ends is split at '\n'.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Without a limit the paragraph is kept as it is, including repeated spaces, which the
    // wrapping path below reduces to one.
    if (maxWidth <= 0.0f) {
        lines.emplace_back(para);
        return;
    }
    std::string line;
    bool any = false;
    std::size_t pos = 0;
    while (pos < para.size()) {
        const std::size_t space = para.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? para.size() : space;
        const std::string_view word = para.substr(pos, end - pos);
        // After the last word this passes para.size() and ends the loop.
        pos = end + 1;
        if (word.empty()) continue;
        // The first word is taken without measuring, so no empty line comes before a word that is
        // too wide; such a word is never split.
        if (!any) {
            line.assign(word);
            any = true;
            continue;
        }
        std::string candidate = line;
        candidate += ' ';
        candidate += word;
        if (Width(cache, candidate, pixelSize) <= maxWidth) {
            line = std::move(candidate);
        } else {
            lines.push_back(std::move(line));
            // assign gives line a defined content again after it was moved from.
            line.assign(word);
        }
    }
    // Pushes the last line, and also one empty line for a blank paragraph, so blank lines keep
    // their height.
    lines.push_back(std::move(line));
}

std::vector<std::string> Wrap(FontCache& cache, std::string_view text, int pixelSize, float maxWidth) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        WrapParagraph(cache, para, pixelSize, maxWidth, lines);
        if (nl == std::string_view::npos) break;
        // After a trailing newline start equals text.size(), which find and substr accept, so
        // "a\n" gives "a" and an empty line.
        start = nl + 1;
    }
    return lines;
}

float LineSkipOf(FontCache& cache, int pixelSize) {
    if (pixelSize < 1) return 0.0f;
    if (TTF_Font* font = cache.Get(pixelSize)) return static_cast<float>(TTF_FontLineSkip(font));
    return TextLayout::ESTIMATED_LINE_HEIGHT * static_cast<float>(pixelSize);
}

} // namespace

void TextLayout::SetFontPath(std::string path) { Cache().SetPath(std::move(path)); }

// Reports the default path while none has been set.
std::string TextLayout::fontPath() { return Cache().path().empty() ? FontCache::DefaultPath() : Cache().path(); }

bool TextLayout::HasFont(int pixelSize) { return Cache().Get(pixelSize) != nullptr; }

float TextLayout::LineSkip(int pixelSize) { return LineSkipOf(Cache(), pixelSize); }

float TextLayout::Ascent(int pixelSize) {
    if (pixelSize < 1) return 0.0f;
    if (TTF_Font* font = Cache().Get(pixelSize)) return static_cast<float>(TTF_FontAscent(font));
    // Estimated ascent without a font: 18 for a pixel size of 20.
    return 0.9f * static_cast<float>(pixelSize);
}

TTF_Font* TextLayout::FontHandle(int pixelSize) { return Cache().Get(pixelSize); }

float TextLayout::MeasureWidth(std::string_view text, int pixelSize) { return Width(Cache(), text, pixelSize); }

std::vector<std::string> TextLayout::WrapLines(std::string_view text, int pixelSize, float maxWidth) {
    return Wrap(Cache(), text, pixelSize, maxWidth);
}

float TextLayout::PreferredHeight(std::string_view text, int fontSize, float lineSpacing, float width,
                                  float scaleFactor) {
    // Font size and width are both scaled to pixels before wrapping, and the result stays in
    // pixels: size 14 at scale 1.5 wraps at 21 pixels, and 3 lines with a skip of 20 and spacing
    // 1.5 give 90.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scaleFactor));
    if (pixelSize < 1) return 0.0f;
    FontCache& cache = Cache();
    const auto lines = Wrap(cache, text, pixelSize, width * scaleFactor);
    return static_cast<float>(lines.size()) * LineSkipOf(cache, pixelSize) * lineSpacing;
}

} // namespace engine
