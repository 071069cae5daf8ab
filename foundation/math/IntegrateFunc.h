#pragma once
// The running integral of a function of one variable, tabulated once over a
// range by the trapezoid rule and read back by linear interpolation.
#include <functional>
#include <vector>

namespace Tolvane {

class IntegrateFunc {
public:
    // steps below 1 count as 1; the table holds steps + 1 values.
    IntegrateFunc(std::function<float(float)> func, float from, float to, int steps);

    // The integral from `from` to x; x outside the range is clamped to it, so
    // Evaluate(to) is Total().
    float Evaluate(float x) const;
    // The integral over the whole range.
    float Total() const { return _values.back(); }

    const std::vector<float>& values() const { return _values; }
    float from() const { return _from; }
    float to() const { return _to; }

private:
    void ComputeValues();

    std::function<float(float)> _func;
    std::vector<float> _values;
    float _from;
    float _to;
};

} // namespace Tolvane
