/*
 * Computes the ease shapes and stretches them over a start and an end value. EaseValue looks the
 * shape up on each call, while GetEaseFunction returns a ready function from a table built at
 * compile time; both end in Mix, so they agree for a valid kind. For a number outside the table
 * the first runs linear and the second returns null, which callers must test. Nothing here keeps
 * state between calls.
 */
#include "engine/motion/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;
// With this value InBack dips to about -0.1 near t = 0.42 before it rises.
constexpr float BACK = 1.70158f;

// Each shape maps progress 0..1 to 0..1 (overshooting for back, elastic and spring).
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2.0f); }
float InOutQuad(float t) {
    // Doubling gives each half of the time its own run from 0 to 1: t = 0.25 ends at 0.125 and
    // 0.75 at 0.875.
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t;
    t -= 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    t -= 1.0f;
    return t * t * t + 1.0f;
}
float InOutCubic(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    // t now runs from -1 to 0, so the cube climbs to 0 and the result to 1: 0.75 gives 0.5 *
    // (-0.125 + 2) = 0.9375.
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    t -= 1.0f;
    return -(t * t * t * t - 1.0f);
}
float InOutQuart(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t;
    t -= 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
    t -= 1.0f;
    return t * t * t * t * t + 1.0f;
}
float InOutQuint(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}
float InSine(float t) { return 1.0f - std::cos(t * (PI * 0.5f)); }
float OutSine(float t) { return std::sin(t * (PI * 0.5f)); }
float InOutSine(float t) { return -0.5f * (std::cos(PI * t) - 1.0f); }
// No special case at the ends: in-expo starts at 2^-10, out-expo ends 2^-10 short.
float InExpo(float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)); }
float OutExpo(float t) { return -std::pow(2.0f, -10.0f * t) + 1.0f; }
float InOutExpo(float t) {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    t -= 1.0f;
    return 0.5f * (-std::pow(2.0f, -10.0f * t) + 2.0f);
}
// t must not pass 1, or the root gets a negative number and the result is NaN.
float InCirc(float t) { return -(std::sqrt(1.0f - t * t) - 1.0f); }
float OutCirc(float t) {
    t -= 1.0f;
    return std::sqrt(1.0f - t * t);
}
float InOutCirc(float t) {
    t *= 2.0f;
    if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
    t -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}
float LinearShape(float t) { return t; }
float SpringShape(float t) {
    // Past 1 the power below would take a negative base and give NaN, so t is clamped first.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
}
// Four parabolas of equal curvature that meet at 1: at t = 1 / 2.75 the first gives 7.5625 /
// 7.5625 = 1. The offsets lift the later low points to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
    return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}
float InBack(float t) { return t * t * ((BACK + 1.0f) * t - BACK); }
float OutBack(float t) {
    t -= 1.0f;
    return t * t * ((BACK + 1.0f) * t + BACK) + 1.0f;
}
float InOutBack(float t) {
    // The result is halved below, so the larger factor keeps the dip at about -0.1, as in InBack.
    const float s = BACK * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}
// Period 0.3 of the unit duration, amplitude equal to the change: phase offset 0.075.
constexpr float ELASTIC_PERIOD = 0.3f;
// A quarter period puts the sine at -1 when the shifted t is 0, so InElastic's formula arrives at
// 1.
constexpr float ELASTIC_PHASE = ELASTIC_PERIOD / 4.0f;
float InElastic(float t) {
    // The ends are returned directly because the formula misses the start slightly: at 0 it gives
    // about -0.0005.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD));
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    t *= 2.0f;
    if (t < 1.0f) {
        t -= 1.0f;
        return -0.5f * (std::pow(2.0f, 10.0f * t) * std::sin((t - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD));
    }
    t -= 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD) * 0.5f + 1.0f;
}

using Shape = float (*)(float);
// The order must match the Ease numbers, since they index it. A missing entry would still compile
// and leave a null pointer at the end.
constexpr Shape SHAPES[EASE_KIND_COUNT] = {
    InQuad,     OutQuad,     InOutQuad, InCubic,    OutCubic,  InOutCubic,  InQuart,     OutQuart,
    InOutQuart, InQuint,     OutQuint,  InOutQuint, InSine,    OutSine,     InOutSine,   InExpo,
    OutExpo,    InOutExpo,   InCirc,    OutCirc,    InOutCirc, LinearShape, SpringShape, InBounce,
    OutBounce,  InOutBounce, InBack,    OutBack,    InOutBack, InElastic,   OutElastic,  InOutElastic,
};

Shape ShapeOf(Ease ease) {
    const auto i = static_cast<std::int32_t>(ease);
    return i >= 0 && i < EASE_KIND_COUNT ? SHAPES[i] : nullptr;
}

// Exact at both ends: a shape of 0 gives start, 1 gives end.
float Mix(float start, float end, float k) { return k == 1.0f ? end : start + (end - start) * k; }

// The kind is a template argument, so each instance is a plain function pointer that needs no
// extra data.
template <int I> float EaseAt(float start, float end, float t) { return Mix(start, end, SHAPES[I](t)); }

template <int... I> constexpr auto MakeTable(std::integer_sequence<int, I...>) {
    return std::array<EaseFunction, sizeof...(I)>{&EaseAt<I>...};
}
constexpr auto FUNCTIONS = MakeTable(std::make_integer_sequence<int, EASE_KIND_COUNT>{});

} // namespace

EaseFunction GetEaseFunction(Ease ease) {
    const auto i = static_cast<std::int32_t>(ease);
    return i >= 0 && i < EASE_KIND_COUNT ? FUNCTIONS[static_cast<std::size_t>(i)] : nullptr;
}

float EaseProgress(Ease ease, float t) {
    const Shape shape = ShapeOf(ease);
    return shape ? shape(t) : t;
}

float EaseValue(Ease ease, float start, float end, float t) { return Mix(start, end, EaseProgress(ease, t)); }

} // namespace engine
