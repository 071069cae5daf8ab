#include "foundation/math/CurveProbabilitySampler.h"

#include "engine/math/Random.h"

namespace Tolvane {

namespace {

float FirstTime(const engine::AnimationCurve& curve) { return curve.keys().empty() ? 0.0f : curve.keys().front().time; }
float LastTime(const engine::AnimationCurve& curve) { return curve.keys().empty() ? 0.0f : curve.keys().back().time; }

// Bisection halves the interval each round; float ranges never need more.
constexpr int MAX_BISECTIONS = 200;

} // namespace

CurveProbabilitySampler::CurveProbabilitySampler(const engine::AnimationCurve& curve, int integrationSteps)
    : _densityCurve(curve), _minT(FirstTime(curve)), _maxT(LastTime(curve)),
      _integratedDensity([curve](float t) { return curve.Evaluate(t); }, _minT, _maxT, integrationSteps) {}

float CurveProbabilitySampler::Sample() const { return Invert(engine::Random::value()); }

float CurveProbabilitySampler::Invert(float s) const {
    const float target = _integratedDensity.Total() * s;
    float a = _minT;
    float b = _maxT;
    for (int round = 0;; ++round) {
        const float mid = (a + b) * 0.5f;
        // Past 1e-5, or once a and b are neighbouring floats (wide ranges
        // cannot get narrower than one float step), the answer is mid.
        if (!(b - a > 0.00001f) || mid <= a || mid >= b || round >= MAX_BISECTIONS) return mid;
        const float c = _integratedDensity.Evaluate(mid);
        if (target < c) {
            b = mid;
        } else if (c < target) {
            a = mid;
        } else {
            return mid;
        }
    }
}

} // namespace Tolvane
