#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Random.h"
#include "foundation/math/CurveProbabilitySampler.h"
#include "foundation/math/CurveUtils.h"
#include "foundation/math/IntegrateFunc.h"

namespace {

using engine::AnimationCurve;
using Tolvane::CurveProbabilitySampler;
using Tolvane::IntegrateFunc;

TEST(IntegrateFunc, TabulatesTheRunningIntegral) {
    const IntegrateFunc constant([](float) { return 2.0f; }, 0.0f, 1.0f, 100);
    EXPECT_EQ(constant.values().size(), 101u);
    EXPECT_EQ(constant.values()[0], 0.0f);
    EXPECT_NEAR(constant.Total(), 2.0f, 1e-4f);

    const IntegrateFunc linear([](float x) { return x; }, 0.0f, 2.0f, 8);
    EXPECT_NEAR(linear.Total(), 2.0f, 1e-5f);
    EXPECT_NEAR(linear.values()[4], 0.5f, 1e-6f);
}

TEST(IntegrateFunc, LookupInterpolatesOnTheTableSpacing) {
    // f = 1 over [0, 1] in 4 steps: the table is 0, .25, .5, .75, 1 and the
    // lookup is exact everywhere, the top end included.
    const IntegrateFunc f([](float) { return 1.0f; }, 0.0f, 1.0f, 4);
    struct Case {
        float x, expected;
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{0.1f, 0.1f}, Case{0.3f, 0.3f}, Case{0.5f, 0.5f}, Case{0.9f, 0.9f},
                   Case{0.99f, 0.99f}, Case{1.0f, 1.0f}, Case{-3.0f, 0.0f}, Case{7.0f, 1.0f}}) {
        EXPECT_NEAR(f.Evaluate(c.x), c.expected, 1e-6f) << c.x;
    }
    EXPECT_EQ(f.Evaluate(NAN), 0.0f);
}

TEST(IntegrateFunc, DegenerateRangesAndSteps) {
    const IntegrateFunc noSteps([](float) { return 3.0f; }, 0.0f, 2.0f, 0);
    EXPECT_EQ(noSteps.values().size(), 2u);
    EXPECT_NEAR(noSteps.Total(), 6.0f, 1e-6f);
    const IntegrateFunc point([](float) { return 3.0f; }, 1.0f, 1.0f, 10);
    EXPECT_EQ(point.Total(), 0.0f);
    EXPECT_EQ(point.Evaluate(1.0f), 0.0f);
}

TEST(CurveProbabilitySampler, InvertsTheIntegratedDensity) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float unit, expected, tolerance;
    };
    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    const AnimationCurve rising = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve shifted = AnimationCurve::Constant(10.0f, 20.0f, 0.3f);
    for (const Case& c :
         {Case{"flat half", flat, 0.5f, 0.5f, 1e-3f}, Case{"flat quarter", flat, 0.25f, 0.25f, 1e-3f},
          Case{"rising quarter", rising, 0.25f, 0.5f, 1e-2f}, Case{"flat low end", flat, 0.0f, 0.0f, 1e-5f},
          Case{"flat high end", flat, 1.0f, 1.0f, 1e-5f}, Case{"rising low end", rising, 0.0f, 0.0f, 1e-5f},
          Case{"rising high end", rising, 1.0f, 1.0f, 1e-5f}, Case{"shifted", shifted, 0.5f, 15.0f, 1e-3f},
          Case{"shifted top", shifted, 1.0f, 20.0f, 1e-4f}}) {
        const CurveProbabilitySampler sampler(c.curve, 100);
        EXPECT_NEAR(sampler.TransformUnit(c.unit), c.expected, c.tolerance) << c.name;
    }
    const CurveProbabilitySampler sampler(shifted, 100);
    EXPECT_EQ(sampler.MinT(), 10.0f);
    EXPECT_EQ(sampler.MaxT(), 20.0f);
    EXPECT_EQ(sampler.integratedDensity().values().size(), 101u);
}

TEST(CurveProbabilitySampler, WideRangesFinish) {
    // One float step near 1e6 is wider than the 1e-5 stop width.
    const CurveProbabilitySampler sampler(AnimationCurve::Constant(0.0f, 1.0e6f, 1.0f), 100);
    EXPECT_NEAR(sampler.TransformUnit(0.5f), 5.0e5f, 1.0f);
    EXPECT_NEAR(sampler.TransformUnit(1.0f), 1.0e6f, 1.0f);
}

TEST(CurveProbabilitySampler, SamplesFollowTheDensity) {
    engine::Random::InitState(21);
    const CurveProbabilitySampler sampler(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 100);
    int upperHalf = 0;
    for (int i = 0; i < 4000; ++i) {
        const float v = sampler.Sample();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        upperHalf += v > 0.5f ? 1 : 0;
    }
    // Density 2t: three quarters of the mass lies above 0.5.
    EXPECT_NEAR(upperHalf / 4000.0, 0.75, 0.03);
}

TEST(CurveProbabilitySampler, EmptyCurveGivesZero) {
    const CurveProbabilitySampler sampler(AnimationCurve(), 10);
    EXPECT_EQ(sampler.TransformUnit(0.7f), 0.0f);
}

TEST(CurveUtils, EvaluateProbabilityDistributionStaysInTheKeyRange) {
    engine::Random::InitState(4);
    const AnimationCurve curve({engine::Keyframe(-2.0f, 1.0f), engine::Keyframe(3.0f, 2.0f)});
    for (int i = 0; i < 200; ++i) {
        const float v = Tolvane::CurveUtils::EvaluateProbabilityDistribution(curve);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

} // namespace
