/*
 * Stateless scalar arithmetic in which the integer Wrap goes through the float one, and edge
 * inputs are settled before a float is converted to int.
 */
#include "foundation/math/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolvane {

float MathUtils::Wrap(float value, float min, float max) {
    const float width = max - min;
    if (width == 0.0f) return min;
    // Floor also lifts values below min: -1 in 0 to 10 gives -1 - 10 * floor(-0.1) = 9.
    return value - width * std::floor((value - min) / width);
}

int MathUtils::Wrap(int value, int min, int max) {
    const float wrapped = Wrap(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    const float rounded = std::nearbyint(wrapped);
    // Written as a negated range test so that NaN also returns min instead of reaching the cast.
    if (!(rounded > -2147483648.0f && rounded < 2147483648.0f)) return min;
    return static_cast<int>(rounded);
}

// With the default threshold 2.99995 gives 3, while 2.9 still gives 2.
float MathUtils::ApproxFloor(float value, float threshold) { return std::floor(value + threshold); }

float MathUtils::ApproxCeil(float value, float threshold) { return std::ceil(value - threshold); }

int MathUtils::CeilToPow2(float inValue) {
    // Each step rounds to single precision, so exact powers of two map to themselves.
    const float ln = static_cast<float>(std::log(static_cast<double>(inValue)));
    const float exponent = std::ceil(ln / 0.6931472f);
    const float power = static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
    // NaN comes from negative input. Zero needs no case: its logarithm is minus infinity, and 2 to
    // that power is 0.
    if (std::isnan(power)) return 0;
    if (power >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(power);
}

// Not clamped, so a value outside a to b gives a result outside 0 to 1.
double MathUtils::InverseLerp(double a, double b, double value) { return (value - a) / (b - a); }

double MathUtils::Lerp(double a, double b, double t) { return a + (b - a) * t; }

double MathUtils::Clamp(double value, double min, double max) { return std::min(max, std::max(value, min)); }

} // namespace Tolvane
