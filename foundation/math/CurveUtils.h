#pragma once
// One-call helpers over keyframed curves.
#include "engine/math/AnimationCurve.h"

namespace Tolvane {

class CurveUtils {
public:
    // A value of the curve's key range drawn with the curve as its density
    // (100 integration steps).
    static float EvaluateProbabilityDistribution(const engine::AnimationCurve& curve);
};

} // namespace Tolvane
