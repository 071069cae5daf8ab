/*
 * Builds a new sampler on each call, so the curve is integrated again every time.
 */
#include "foundation/math/CurveUtils.h"

#include "foundation/math/CurveProbabilitySampler.h"

namespace Tolvane {

float CurveUtils::EvaluateProbabilityDistribution(const engine::AnimationCurve& curve) {
    return CurveProbabilitySampler(curve, 100).Sample();
}

} // namespace Tolvane
