/*
 * Builds colours from hue, saturation and lightness, takes colours apart into HSV and searches
 * palettes for the nearest entry. The methods keep no state. The HSV getters and ColorNum all go
 * through ToHsv, and the Color32 getters convert to the float colour first. Both palette searches
 * reject an empty list, then hand FirstMinimum a distance function, so they differ only in how
 * distance is measured.
 */
#include "foundation/color/ColourUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace Tolvane {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

Hsv ToHsv(engine::Color c) {
    Hsv out;
    engine::Color::RGBToHSV(c, out.h, out.s, out.v);
    return out;
}

bool NearlyEqual(float x, float y) {
    // The tolerance scales with the larger magnitude. The tiny floor keeps it above zero, since 0
    // against 0 would otherwise fail the strict comparison below.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(x), std::fabs(y)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(x - y) < tolerance;
}

// Index of the first smallest distance.
template <class Distance> int FirstMinimum(std::span<const engine::Color32> colours, Distance distance) {
    // The decltype operand is not evaluated, so colours[0] is not read here. An empty span would
    // still yield index 0, which is why callers turn it away first.
    std::vector<decltype(distance(colours[0]))> distances;
    distances.reserve(colours.size());
    for (const auto& c : colours) distances.push_back(distance(c));
    // min_element keeps the earliest of equal values, so palette order decides ties.
    const auto best = std::min_element(distances.begin(), distances.end());
    return static_cast<int>(best - distances.begin());
}

} // namespace

engine::Color ColourUtils::ColorFromHSL(float h, float s, float l) {
    if (l == 0.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
    if (s == 0.0f) return {l, l, l, 1.0f};
    // temp2 and temp1 are the highest and lowest channel values, lying evenly around l. For h 0, s
    // 1, l 0.5 they are 1 and 0: red samples at 1/3 and gets 1, green at 0 gets 0, blue wraps to
    // about 2/3 and gets about 0.
    const float temp2 = l < 0.5f ? l * (1.0f + s) : s + l - s * l;
    const float temp1 = 2.0f * l - temp2;
    return {GetColorComponent(temp1, temp2, h + 0.33333334f), GetColorComponent(temp1, temp2, h),
            GetColorComponent(temp1, temp2, h - 0.33333334f), 1.0f};
}

float ColourUtils::GetColorComponent(float temp1, float temp2, float t) {
    // One turn is added or removed at most, which is enough for h in [0, 1] shifted by a third.
    if (t < 0.0f) {
        t += 1.0f;
    } else if (t > 1.0f) {
        t -= 1.0f;
    }
    if (t < 0.16666667f) return temp1 + (temp2 - temp1) * 6.0f * t;
    if (t < 0.5f) return temp2;
    if (t < 0.6666667f) return temp1 + (temp2 - temp1) * (0.6666667f - t) * 6.0f;
    return temp1;
}

engine::Color ColourUtils::Darken(engine::Color colour, float darkenAmount) {
    return {Clamp01(colour.r - darkenAmount), Clamp01(colour.g - darkenAmount), Clamp01(colour.b - darkenAmount),
            colour.a};
}

engine::Color ColourUtils::Lighten(engine::Color colour, float lightenAmount) {
    return {Clamp01(colour.r + lightenAmount), Clamp01(colour.g + lightenAmount), Clamp01(colour.b + lightenAmount),
            colour.a};
}

float ColourUtils::GetHue(engine::Color colour) { return ToHsv(colour).h; }
float ColourUtils::GetHue(engine::Color32 colour) { return GetHue(engine::Color(colour)); }
float ColourUtils::GetSaturation(engine::Color colour) { return ToHsv(colour).s; }
float ColourUtils::GetSaturation(engine::Color32 colour) { return GetSaturation(engine::Color(colour)); }
float ColourUtils::GetValue(engine::Color colour) { return ToHsv(colour).v; }
float ColourUtils::GetValue(engine::Color32 colour) { return GetValue(engine::Color(colour)); }

bool ColourUtils::IsEqualTo(engine::Color a, engine::Color b) {
    return NearlyEqual(a.r, b.r) && NearlyEqual(a.g, b.g) && NearlyEqual(a.b, b.b) && NearlyEqual(a.a, b.a);
}

bool ColourUtils::IsEqualTo(engine::Color32 a, engine::Color32 b) { return a == b; }

float ColourUtils::ColorNum(engine::Color colour) {
    const Hsv hsv = ToHsv(colour);
    // White scores 100 (V 1, S 0) and pure red 200, so saturation counts as much as brightness.
    return 100.0f * hsv.v + 100.0f * hsv.s;
}

float ColourUtils::GetHueDistance(float hue1, float hue2) {
    const float d = std::fabs(hue1 - hue2);
    // Hue is a circle, so the shorter way round counts: 0.95 and 0.05 are 0.1 apart, not 0.9.
    return d > 0.5f ? 1.0f - d : d;
}

int ColourUtils::ColorDiff(engine::Color32 a, engine::Color32 b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    // The root is truncated, so offsets (1,0,0) and (1,1,1) both measure 1 and tie.
    return static_cast<int>(std::sqrt(static_cast<float>(dr * dr + dg * dg + db * db)));
}

int ColourUtils::GetClosestColourFromRGB(std::span<const engine::Color32> colours, engine::Color32 target) {
    if (colours.empty()) {
        engine::Log::Error("[ColourUtils] : GetClosestColourFromRGB - the colour list is empty");
        return -1;
    }
    return FirstMinimum(colours, [&](engine::Color32 c) { return ColorDiff(c, target); });
}

int ColourUtils::GetClosestWeightedColour(std::span<const engine::Color32> colours, engine::Color32 target) {
    if (colours.empty()) {
        engine::Log::Error("[ColourUtils] : GetClosestWeightedColour - the colour list is empty");
        return -1;
    }
    const float targetHue = GetHue(target);
    const float targetNum = ColorNum(engine::Color(target));
    return FirstMinimum(colours, [&](engine::Color32 c) {
        // The hue part reaches at most 0.5 while the brightness part can reach 200, so hue mainly
        // separates colours of nearly equal brightness number.
        return std::fabs(ColorNum(engine::Color(c)) - targetNum) + GetHueDistance(GetHue(c), targetHue);
    });
}

} // namespace Tolvane
