/*
 * Implements blending, HSV conversion, channel indexing and text output for the float and byte
 * colours. Float blending leaves channels unclamped, so values above 1 survive it; clamping
 * happens on conversion to bytes and when HSVToRGB is asked for a non-HDR result. In both types
 * Lerp only clamps t and hands over to LerpUnclamped. Conversion to bytes rounds, whereas byte
 * blending truncates.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // The difference is taken in float because it may be negative. From 10 to 13 at 0.5 this is
    // 11.5, stored as 11.
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Truncates like a plain cast, kept within the byte range for t outside [0, 1].
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

} // namespace

// Every index other than 0, 1 and 2, negatives included, reaches alpha instead of failing.
float& Color::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    default: return a;
    }
}

float Color::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    default: return a;
    }
}

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Color Color::LerpUnclamped(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float maxC = rgb.maxColorComponent();
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    v = maxC;
    const float delta = maxC - minC;
    // Black and greys have no hue; leaving here also avoids dividing by a zero maxC or delta.
    if (maxC == 0.0f || delta == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxC;
    float turns;
    // The largest channel picks a base of 0, 2 or 4 sixths of a turn, and the other two shift it
    // by up to one sixth either way.
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        turns = (4.0f + (rgb.r - rgb.g) / delta) / 6.0f;
    } else if (rgb.g > rgb.r) {
        turns = (2.0f + (rgb.b - rgb.r) / delta) / 6.0f;
    } else {
        turns = (0.0f + (rgb.g - rgb.b) / delta) / 6.0f;
    }
    // Reds that lean towards blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (turns < 0.0f) turns += 1.0f;
    h = turns;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out(v, v, v, 1.0f);
    if (s != 0.0f) {
        // Whole turns are dropped, so h may lie outside [0, 1]: -0.25 acts as 0.75 and scales to
        // 4.5, which is sector 4 with f 0.5.
        const float scaled = (h - std::floor(h)) * 6.0f;
        // For a tiny negative h the fraction can round up to 1 and scaled to 6; the modulo brings
        // that back to sector 0.
        const int sector = static_cast<int>(std::floor(scaled)) % 6;
        const float f = scaled - std::floor(scaled);
        // p is the lowest channel, q falls across a sector and t rises. With h 0.75, s 1 and v 1
        // the result is (0.5, 0, 1).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
        case 0: out = {v, t, p, 1.0f}; break;
        case 1: out = {q, v, p, 1.0f}; break;
        case 2: out = {p, v, t, 1.0f}; break;
        case 3: out = {p, q, v, 1.0f}; break;
        case 4: out = {t, p, v, 1.0f}; break;
        default: out = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        out.r = Clamp01(out.r);
        out.g = Clamp01(out.g);
        out.b = Clamp01(out.b);
    }
    return out;
}

std::string Color::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                  static_cast<double>(b), static_cast<double>(a));
    return buf;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    default: return a;
    }
}

std::uint8_t Color32::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    default: return a;
    }
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Color32 Color32::LerpUnclamped(Color32 from, Color32 to, float t) {
    return {LerpByte(from.r, to.r, t), LerpByte(from.g, to.g, t), LerpByte(from.b, to.b, t), LerpByte(from.a, to.a, t)};
}

std::string Color32::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "RGBA(%d, %d, %d, %d)", r, g, b, a);
    return buf;
}

} // namespace engine
