#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsOutside) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    struct Case {
        float time, expected;
    };
    for (Case c : {Case{1.0f, 2.0f}, Case{1.5f, 3.0f}, Case{2.0f, 4.0f}, Case{3.0f, 6.0f}, Case{0.0f, 2.0f},
                   Case{10.0f, 6.0f}}) {
        EXPECT_NEAR(line.Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
    // Flat tangents ease in and out: symmetric about the midpoint.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_NEAR(ease.Evaluate(0.25f) + ease.Evaluate(0.75f), 1.0f, 1e-6f);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve curve({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f)});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 7.0f), -1);
    EXPECT_EQ(curve.AddKey(3.0f, 5.0f), 3);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    curve.RemoveKey(1);
    curve.RemoveKey(10);
    EXPECT_EQ(curve.length(), 3);
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1.0f, 4.0f)}).Evaluate(-5.0f), 4.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f, inf, 0.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

} // namespace
