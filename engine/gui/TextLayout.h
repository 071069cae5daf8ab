#pragma once
// Measures UI text with the engine's font: line breaks within a width and the
// height a text needs. Used for layout, so it needs no window or renderer.
// When the font cannot be loaded, sizes are estimated from the font size (logged once).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

struct _TTF_Font; // SDL_ttf's font

namespace engine {

// What text layout depends on. Sizes are in UI units; the text is laid out at
// scaleFactor pixels per unit (font size and wrap width both scaled).
struct TextGenerationSettings {
    int fontSize = 14;
    float lineSpacing = 1.0f;
    float scaleFactor = 1.0f;
    // The area the text is laid out in; x is the wrap width (0 or less: no wrapping).
    Vector2 generationExtents;
};

class TextLayout {
public:
    // Estimates used without a font, as fractions of the pixel size.
    static constexpr float ESTIMATED_LINE_HEIGHT = 1.15f;
    static constexpr float ESTIMATED_GLYPH_WIDTH = 0.55f;

    // Switches the font file (drops the loaded sizes; a new failure is logged again).
    static void SetFontPath(std::string path);
    static std::string fontPath();
    // True when text at this pixel size is measured with the real font, not estimated.
    static bool HasFont(int pixelSize);

    // Distance between baselines of consecutive lines, in pixels.
    static float LineSkip(int pixelSize);
    // Height above the baseline, in pixels.
    static float Ascent(int pixelSize);
    // The loaded font at a pixel size for drawing, null when it cannot be loaded.
    static ::_TTF_Font* FontHandle(int pixelSize);
    // Advance width of one line of UTF-8 text, in pixels.
    static float MeasureWidth(std::string_view text, int pixelSize);
    // Breaks text into lines: at every '\n', and at spaces so that a line fits
    // maxWidth pixels. A word wider than maxWidth gets a line of its own and is not
    // broken. Runs of spaces count as one break. maxWidth 0 or less breaks only at '\n'.
    // An empty text has no lines; "a\n" has two.
    static std::vector<std::string> WrapLines(std::string_view text, int pixelSize, float maxWidth);

    // Lines × line skip × lineSpacing at round(fontSize × scaleFactor) pixels, wrapping
    // within width × scaleFactor pixels; the result is in pixels of that scaled size.
    static float PreferredHeight(std::string_view text, int fontSize, float lineSpacing, float width,
                                 float scaleFactor);
    static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
        return PreferredHeight(text, settings.fontSize, settings.lineSpacing, settings.generationExtents.x,
                               settings.scaleFactor);
    }
};

} // namespace engine
