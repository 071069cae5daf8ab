#pragma once
// Float and byte RGBA colours: the colour fields of components, materials and
// sprites, with blending, HSV conversion and byte packing.
#include <cstdint>
#include <string>

namespace engine {

struct Color32;

// Linear RGBA colour, channels nominally in [0, 1]. Default is (0, 0, 0, 0).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // Perceived brightness (Rec. 601 weights); alpha ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }

    float& operator[](int index);
    float operator[](int index) const;

    // t clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t);
    static Color LerpUnclamped(Color from, Color to, float t);

    // Hexcone conversion; h, s, v in [0, 1] (h in turns).
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Alpha 1. Without hdr the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string ToString() const;

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator*(float k, Color x) { return x * k; }
    friend constexpr Color operator/(Color x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
    Color& operator+=(Color o) { return *this = *this + o; }
    Color& operator-=(Color o) { return *this = *this - o; }
    Color& operator*=(Color o) { return *this = *this * o; }
    Color& operator*=(float k) { return *this = *this * k; }
    Color& operator/=(float k) { return *this = *this / k; }
    // Exact channel equality.
    friend constexpr bool operator==(Color x, Color y) = default;
};

// RGBA colour of four bytes, as stored in textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], scaled by 255 and rounded.
    Color32(Color c);

    // Each channel divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::uint8_t& operator[](int index);
    std::uint8_t operator[](int index) const;

    static Color32 Lerp(Color32 from, Color32 to, float t);
    static Color32 LerpUnclamped(Color32 from, Color32 to, float t);

    // "RGBA(255, 128, 0, 255)".
    std::string ToString() const;

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

} // namespace engine
