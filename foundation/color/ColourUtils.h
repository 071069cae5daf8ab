#pragma once
// Colour functions: a colour from hue, saturation and lightness, HSV parts,
// darkening and lightening, tolerant and exact equality, and the closest
// colour of a palette by byte distance or by a brightness-and-hue measure.
#include <span>

#include "engine/math/Color.h"

namespace Tolvane {

class ColourUtils {
public:
    // h in turns; alpha 1.
    static engine::Color ColorFromHSL(float h, float s, float l);
    // r, g, b moved by the amount and clamped to [0, 1]; alpha unchanged.
    static engine::Color Darken(engine::Color colour, float darkenAmount);
    static engine::Color Lighten(engine::Color colour, float lightenAmount);

    // Hexcone HSV; the hue in turns, [0, 1).
    static float GetHue(engine::Color colour);
    static float GetHue(engine::Color32 colour);
    static float GetSaturation(engine::Color colour);
    static float GetSaturation(engine::Color32 colour);
    static float GetValue(engine::Color colour);
    static float GetValue(engine::Color32 colour);

    // Each channel equal within a relative tolerance of 1e-6.
    static bool IsEqualTo(engine::Color a, engine::Color b);
    // All four bytes equal.
    static bool IsEqualTo(engine::Color32 a, engine::Color32 b);

    // Index of the first colour at the smallest byte distance (alpha ignored).
    // An empty list is misuse: logged as an error, -1.
    static int GetClosestColourFromRGB(std::span<const engine::Color32> colours, engine::Color32 target);
    // Index of the first colour at the smallest weighted distance: the
    // difference of brightness numbers (100 V + 100 S) plus the hue distance.
    // An empty list is misuse: logged as an error, -1.
    static int GetClosestWeightedColour(std::span<const engine::Color32> colours, engine::Color32 target);

private:
    static float ColorNum(engine::Color colour);
    static float GetHueDistance(float hue1, float hue2);
    static int ColorDiff(engine::Color32 a, engine::Color32 b);
    static float GetColorComponent(float temp1, float temp2, float t);
};

} // namespace Tolvane
