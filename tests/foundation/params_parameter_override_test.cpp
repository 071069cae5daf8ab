/*
 * Checks typed parameters that pair a value with an override flag. Override writes both, while
 * SetValue takes the value from another parameter through the untyped base and leaves the flag
 * alone. A mismatched or null source is refused with a logged error. Hash and text form are
 * compared with exact results, so a change to either format shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "foundation/params/ParameterOverride.h"

using namespace Tolvane;

namespace {

TEST(ParameterOverride, FreshParametersHoldDefaults) {
    EXPECT_FALSE(BoolParameter().value);
    EXPECT_EQ(IntParameter().value, 0);
    EXPECT_EQ(FloatParameter().value, 0.0f);
    EXPECT_EQ(StringParameter().value, "");
    EXPECT_EQ(ColorParameter().value, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Vector3Parameter().value, engine::Vector3(0, 0, 0));
    EXPECT_EQ(AnimationCurveParameter().value, nullptr);
    EXPECT_TRUE(GameObjectParameter().value.IsNull());
    EXPECT_TRUE(TextureParameter().value.IsNull());
    EXPECT_FALSE(Vector2Parameter().overrideState);
}

TEST(ParameterOverride, OverrideSetsValueAndSwitchesOn) {
    FloatParameter p;
    p.Override(2.5f);
    EXPECT_EQ(p.value, 2.5f);
    EXPECT_TRUE(p.overrideState);
    // The parameter converts implicitly to its value type, so it can stand where a plain float is
    // expected.
    const float asValue = p;
    EXPECT_EQ(asValue, 2.5f);
}

TEST(ParameterOverride, SetValueCopiesValueButNotTheFlag) {
    IntParameter source;
    source.value = 7; // state off
    IntParameter target;
    // The target's flag is on and the source's is off, so a copied flag would show as a change.
    target.Override(1);
    ASSERT_TRUE(target.SetValue(source));
    EXPECT_EQ(target.value, 7);
    EXPECT_TRUE(target.overrideState);
    EXPECT_FALSE(source.overrideState);
}

TEST(ParameterOverride, SetValueFromAnotherTypeFailsAndKeepsTheValue) {
    engine::LogCapture capture;
    IntParameter target;
    target.value = 3;
    FloatParameter other;
    other.value = 9.0f;
    EXPECT_FALSE(target.SetValue(other));
    EXPECT_EQ(target.value, 3);
    // The cast gives the null pointer the untyped parameter type. Null is refused like a wrong
    // type, and each refusal logs one error, which makes the two counted below.
    EXPECT_FALSE(target.SetValue(static_cast<const ParameterOverride<>*>(nullptr)));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);

    const ParameterOverride<>& base = other;
    EXPECT_EQ(base.GetValue<float>(), 9.0f);
    // Reading through the base needs the exact type: asking a float parameter for an int gives an
    // empty optional, not 9.
    EXPECT_FALSE(base.GetValue<int>().has_value());
}

// The hash is 8993 + 23 × flag + the hash of the value. Off and false give 8993, on and true give
// 8993 + 23 + 1 = 9017, and an unflagged 5 gives 8998.
TEST(ParameterOverride, HashCombinesFlagAndValue) {
    BoolParameter off;
    EXPECT_EQ(off.GetHash(), 8993);
    BoolParameter on;
    on.Override(true);
    EXPECT_EQ(on.GetHash(), 9017);
    IntParameter five;
    five.value = 5;
    EXPECT_EQ(five.GetHash(), 8998);
    IntParameter big;
    big.Override(2147483647); // wraps around 32 bits
    // The sum is done in unsigned arithmetic and then narrowed, because the same sum in signed
    // 32-bit integers would overflow, which is undefined in C++.
    EXPECT_EQ(big.GetHash(), static_cast<std::int32_t>(8993u + 23u + 2147483647u));
    EXPECT_EQ(FloatParameter().GetHash(), 8993);
    EXPECT_EQ(GameObjectParameter().GetHash(), 8993);
}

TEST(ParameterOverride, TextFormNamesTheTypeFlagAndValue) {
    EXPECT_EQ(FloatParameter().ToString(), "Tolvane.FloatParameter: overrideState=False, value=0");
    BoolParameter b;
    b.Override(true);
    EXPECT_EQ(b.ToString(), "Tolvane.BoolParameter: overrideState=True, value=True");
    EXPECT_EQ(GameObjectParameter().ToString(), "Tolvane.GameObjectParameter: overrideState=False, value=");
    StringParameter s;
    s.value = "abc";
    EXPECT_EQ(s.ToString(), "Tolvane.StringParameter: overrideState=False, value=abc");
}

// The value is a shared pointer, and both Override and SetValue pass on the pointer, not the
// curve. An edit made through one parameter is therefore seen by the other.
TEST(ParameterOverride, CurveParametersShareTheCurve) {
    auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 2));
    AnimationCurveParameter p;
    p.Override(curve);
    EXPECT_EQ(p.value.get(), curve.get());
    AnimationCurveParameter copy;
    ASSERT_TRUE(copy.SetValue(p));
    EXPECT_EQ(copy.value.get(), curve.get());
    EXPECT_FALSE(copy.overrideState);
}

} // namespace
