#pragma once
// Scalar helpers: wrapping into a range, floors and ceilings with a
// tolerance, the next power of two and double-precision interpolation.
namespace Tolvane {

class MathUtils {
public:
    static constexpr float DEFAULT_APPROX_THRESHOLD = 0.0001f;

    // value wrapped into [min, max) (into (max, min] when max < min); min for an
    // empty range.
    static float Wrap(float value, float min, float max);
    // The float Wrap rounded to the nearest integer, halves to even.
    static int Wrap(int value, int min, int max);
    static float ApproxFloor(float value, float threshold = DEFAULT_APPROX_THRESHOLD);
    static float ApproxCeil(float value, float threshold = DEFAULT_APPROX_THRESHOLD);
    // 2^ceil(log2(inValue)) in single precision, truncated: 3 -> 4, 1 -> 1,
    // values of 0.5 and below -> 0. Not-a-number and negative inputs give 0,
    // results past the int range the largest int.
    static int CeilToPow2(float inValue);
    static double InverseLerp(double a, double b, double value);
    static double Lerp(double a, double b, double t);
    // max wins when min > max.
    static double Clamp(double value, double min, double max);
};

} // namespace Tolvane
