/*
 * Fills the integral table in the constructor; Evaluate afterwards only reads it and never calls
 * the function again.
 */
#include "foundation/math/IntegrateFunc.h"

#include <algorithm>
#include <cmath>

namespace Tolvane {

IntegrateFunc::IntegrateFunc(std::function<float(float)> func, float from, float to, int steps)
    : _func(std::move(func)), _values(static_cast<std::size_t>(std::max(steps, 1)) + 1, 0.0f), _from(from), _to(to) {
    // The table must already have its size here, since ComputeValues derives the step count from
    // it; two entries at least keep its divisor above zero.
    ComputeValues();
}

void IntegrateFunc::ComputeValues() {
    const std::size_t n = _values.size();
    const float segment = (_to - _from) / static_cast<float>(n - 1);
    _values[0] = 0.0f;
    if (!_func) return;
    float prev = _func(_from);
    float sum = 0.0f;
    for (std::size_t i = 1; i < n; ++i) {
        const float y = _func(_from + segment * static_cast<float>(i));
        // Area of one trapezoid: f(t) = t over 0 to 1 in 2 steps gives entries 0, 0.125 and 0.5.
        sum += segment * (prev + y) * 0.5f;
        _values[i] = sum;
        prev = y;
    }
}

float IntegrateFunc::Evaluate(float x) const {
    const std::size_t last = _values.size() - 1;
    float t = _to != _from ? (x - _from) / (_to - _from) : 0.0f;
    if (!(t > 0.0f)) t = 0.0f; // also catches NaN
    if (t > 1.0f) t = 1.0f;
    // Entry i sits at t = i / (n - 1): the table's own spacing.
    const float position = t * static_cast<float>(last);
    const auto lower = static_cast<std::size_t>(position);
    // The last entry has no right neighbour to blend with.
    if (lower >= last) return _values[last];
    const float w = position - static_cast<float>(lower);
    return (1.0f - w) * _values[lower] + w * _values[lower + 1];
}

} // namespace Tolvane
