#pragma once
// Draws values whose distribution is drawn as a curve: the curve is the
// (unnormalised) density over its key range, and a uniform value in [0, 1]
// becomes the point where the running integral reaches that share.
#include "engine/math/AnimationCurve.h"
#include "foundation/math/IntegrateFunc.h"

namespace Tolvane {

class CurveProbabilitySampler {
public:
    CurveProbabilitySampler(const engine::AnimationCurve& curve, int integrationSteps);

    // Invert(unitValue).
    float TransformUnit(float unitValue) const { return Invert(unitValue); }
    // Invert of a value in [0, 1] drawn from the global generator as it stands.
    float Sample() const;
    // The time at which the integral reaches s x Total, by bisection.
    float Invert(float s) const;

    float MinT() const { return _minT; }
    float MaxT() const { return _maxT; }
    const IntegrateFunc& integratedDensity() const { return _integratedDensity; }

private:
    engine::AnimationCurve _densityCurve;
    float _minT;
    float _maxT;
    IntegrateFunc _integratedDensity;
};

} // namespace Tolvane
