/*
 * Gathers stateless scalar helpers as static members. The wrapping helpers build on one another:
 * PingPong and DeltaAngle go through Repeat, and LerpAngle goes through DeltaAngle. Interpolators
 * clamp t to [0, 1] unless their name says Unclamped. DeltaAngle and LerpAngle take degrees, while
 * Sin, Cos and Atan2 work in radians.
 */
#pragma once
// Scalar helpers for game code: clamping, interpolation, angles and rounding,
// all in float like the rest of the engine's math.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive denormal, not the machine epsilon: adding it to 1 changes nothing, so
    // it only matters as a tolerance right next to zero.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float a, float b) { return std::pow(a, b); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b (no division by zero).
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match. The
    // Epsilon term takes over near zero, where the strict comparison would otherwise reject 0
    // against 0.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Folds a repeating ramp of twice the length: with length 3, t 4 gives 2 and t 7 wraps to 1
    // and gives 1.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Returning the target once it is within reach prevents overshoot and lands on it exactly. A
    // negative maxDelta moves away from it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        // Repeat yields the forward turn; beyond 180 the backward one is shorter. From 10 to 350
        // the forward turn is 340, so the result is -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped: 350 towards 10 at t 1 gives 370.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Halves round to the even neighbour.
    static float Round(float v) { return std::nearbyint(v); }
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The rounded value must fit
    // in an int.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Flooring before the cast matters for negatives: -1.5 gives -2, where a bare cast would give
    // -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

} // namespace engine
