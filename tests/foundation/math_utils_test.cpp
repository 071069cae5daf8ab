#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Quaternion.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/QuaternionUtils.h"
#include "foundation/math/VectorUtils.h"

using engine::Vector2;
using engine::Vector3;
using Tolvane::MathUtils;
using Tolvane::VectorUtils;

namespace {

void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(MathUtilsWrap, HonoursTheMinimumOfTheRange) {
    struct Case {
        float value, min, max, expected;
    };
    // A value wraps into [min, max): 5 and 25 in [10, 20) both land on 15.
    const Case cases[] = {
        {5, 10, 20, 15},  {25, 10, 20, 15}, {-1, 0, 360, 359},    {10, 10, 20, 10},
        {20, 10, 20, 10}, {15, 10, 20, 15}, {-25, -20, -10, -15}, {7, 3, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::Wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min;
    }
    EXPECT_EQ(MathUtils::Wrap(25, 10, 20), 15);
    EXPECT_EQ(MathUtils::Wrap(-1, 0, 360), 359);
    ExpectVec(VectorUtils::WrapVector({25, -1, 5}, {10, 0, 10}, {20, 360, 20}), {15, 359, 15});
}

TEST(MathUtilsApprox, FloorCeilAndPowersOfTwo) {
    EXPECT_EQ(MathUtils::ApproxFloor(2.99995f), 3.0f);
    EXPECT_EQ(MathUtils::ApproxFloor(2.5f), 2.0f);
    EXPECT_EQ(MathUtils::ApproxCeil(3.00005f), 3.0f);
    EXPECT_EQ(MathUtils::ApproxCeil(3.5f), 4.0f);
    EXPECT_EQ(MathUtils::ApproxFloor(2.9f, 0.2f), 3.0f);

    const std::pair<float, int> pow2[] = {{1, 1},     {3, 4},    {5, 8},    {100, 128}, {1025, 2048},
                                          {0.75f, 1}, {0.5f, 0}, {0.1f, 0}, {0.0f, 0},  {-4.0f, 0}};
    for (const auto& [in, out] : pow2) EXPECT_EQ(MathUtils::CeilToPow2(in), out) << in;
    for (int k = 0; k <= 24; ++k) {
        const float p = std::ldexp(1.0f, k);
        EXPECT_EQ(MathUtils::CeilToPow2(p), static_cast<int>(p)) << k;
    }
    EXPECT_EQ(MathUtils::CeilToPow2(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathUtilsDouble, InterpolationIsUnclamped) {
    EXPECT_DOUBLE_EQ(MathUtils::Lerp(10, 20, 1.5), 25);
    EXPECT_DOUBLE_EQ(MathUtils::InverseLerp(10, 20, 5), -0.5);
    EXPECT_DOUBLE_EQ(MathUtils::Clamp(5, 0, 3), 3);
    EXPECT_DOUBLE_EQ(MathUtils::Clamp(-1, 0, 3), 0);
    EXPECT_DOUBLE_EQ(MathUtils::Clamp(1, 5, 2), 2); // max wins when min > max
}

TEST(VectorUtilsAngles, WrapAngle) {
    const std::pair<float, float> cases[] = {{-30, 330}, {720, 0}, {360, 0}, {0, 0}, {-725.5f, 354.5f}, {90, 90}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(VectorUtils::WrapAngle(in), out, 1e-3f) << in;
}

TEST(VectorUtilsAngles, WrapAngleEndsForHugeAndInfiniteAngles) {
    for (float angle : {-1e30f, -std::numeric_limits<float>::max(), 1e30f, -1e-10f}) {
        const float w = VectorUtils::WrapAngle(angle);
        EXPECT_GE(w, 0.0f) << angle;
        EXPECT_LE(w, 360.0f) << angle;
    }
    EXPECT_EQ(VectorUtils::WrapAngle(-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(VectorUtils::WrapAngle(std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(VectorUtilsAngles, ClampAngleAndRotation) {
    EXPECT_EQ(VectorUtils::ClampAngle(-370, -10, 10), -10);
    EXPECT_EQ(VectorUtils::ClampAngle(370, -10, 10), 10);
    EXPECT_EQ(VectorUtils::ClampAngle(725, 0, 400), 365); // one correction only
    EXPECT_EQ(VectorUtils::ClampAngle(5, -10, 10), 5);
    EXPECT_EQ(VectorUtils::ClampAngle(-5, 10, 0), 10); // lo wins when lo > hi

    EXPECT_FLOAT_EQ(VectorUtils::ClampRotation(30, -45, 45, 0), 390);
    EXPECT_FLOAT_EQ(VectorUtils::ClampRotation(90, -45, 45, 0), 405);
    EXPECT_FLOAT_EQ(VectorUtils::ClampRotation(-90, -45, 45, 0), 315);
    EXPECT_FLOAT_EQ(VectorUtils::ClampRotation(100, -45, 45, 90), 460);
}

TEST(VectorUtilsComponents, ClampMinMaxAbsSign) {
    const Vector2 c2 = VectorUtils::Clamp(Vector2{-5, 5}, Vector2{0, 0}, Vector2{1, 1});
    EXPECT_EQ(c2.x, 0.0f);
    EXPECT_EQ(c2.y, 1.0f);
    ExpectVec(VectorUtils::Clamp(Vector3{-5, 0.5f, 9}, {0, 0, 0}, {1, 1, 1}), {0, 0.5f, 1});
    ExpectVec(VectorUtils::Min(Vector3{1, 5, -2}, Vector3{2, 3, -2}), {1, 3, -2});
    ExpectVec(VectorUtils::Max(Vector3{1, 5, -2}, Vector3{2, 3, -3}), {2, 5, -2});
    const Vector2 m2 = VectorUtils::Max(Vector2{1, 5}, Vector2{2, 3});
    EXPECT_EQ(m2.x, 2.0f);
    EXPECT_EQ(m2.y, 5.0f);
    ExpectVec(VectorUtils::Abs({-1, 2, -3}), {1, 2, 3});
    ExpectVec(VectorUtils::Sign({0, -0.5f, 3}), {1, -1, 1});

    Vector3 a{3, -1, 5};
    Vector3 b{1, 2, 5};
    VectorUtils::GetMinMax(a, b);
    ExpectVec(a, {1, -1, 5});
    ExpectVec(b, {3, 2, 5});
}

TEST(VectorUtilsComponents, AlignToNearestWorldAxis) {
    ExpectVec(VectorUtils::AlignToNearestWorldAxis({2, -2, 1}), {2, 0, 0});
    ExpectVec(VectorUtils::AlignToNearestWorldAxis({1, 3, -3}), {0, 3, 0});
    ExpectVec(VectorUtils::AlignToNearestWorldAxis({0, 0, 0}), {0, 0, 0});
    ExpectVec(VectorUtils::AlignToNearestWorldAxis({1, 2, -4}), {0, 0, -4});
}

TEST(VectorUtilsGrid, OffsetsAreAddedAfterSnapping) {
    ExpectVec(VectorUtils::SnapToGrid({0.5f, 1.5f, -2.5f}, 1, 1, 1), {0, 2, -2});
    ExpectVec(VectorUtils::SnapToGrid({0.6f, 0, 0}, 1, 1, 1, 0.25f), {1.25f, 0, 0});
    ExpectVec(VectorUtils::FloorToGrid({0.6f, -0.5f, 7}, 1, 1, 5, 0.25f), {0.25f, -1, 5});
    ExpectVec(VectorUtils::CeilToGrid({0.6f, -0.5f, 7}, 1, 1, 5, 0.25f), {1.25f, 0, 10});
    ExpectVec(VectorUtils::SnapToGrid({7, 0, 0}, 2, 1, 1), {8, 0, 0});
}

TEST(VectorUtilsMisc, DistancesDirectionsAndRanges) {
    EXPECT_FLOAT_EQ(VectorUtils::DistanceScale({0, 0, 0}, {1, 1, 0}, 3, 4, 100), 5);
    EXPECT_FLOAT_EQ(VectorUtils::DistanceScale({0, 0, 0}, {1, 1, 0}, Vector3{3, 4, 100}), 5);
    ExpectVec(VectorUtils::MidPoint({0, 2, 4}, {2, 4, -4}), {1, 3, 0});
    ExpectVec(VectorUtils::VectorToWorldDirection(0, 0, 0), {0, 0, 1});
    ExpectVec(VectorUtils::VectorToWorldDirection(0, 90, 0), {1, 0, 0});
    ExpectVec(VectorUtils::VectorToWorldDirection(Vector3{-90, 0, 0}), {0, 1, 0});

    const engine::Color c = VectorUtils::ToColor(Vector3{0.1f, 0.2f, 0.3f});
    EXPECT_EQ(c, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(VectorUtils::ToColour(engine::Vector4{1, 2, 3, 4}), engine::Color(1, 2, 3, 4));

    EXPECT_TRUE(VectorUtils::Contains({1, 3}, 1));
    EXPECT_TRUE(VectorUtils::Contains({1, 3}, 3));
    EXPECT_FALSE(VectorUtils::Contains({1, 3}, 3.01f));
    EXPECT_FALSE(VectorUtils::Contains({3, 1}, 2));
}

TEST(QuaternionUtilsRotateAround, EqualsTheAxisRotationForUnitRotations) {
    const engine::Quaternion obj = engine::Quaternion::Euler(10, 20, 30);
    const engine::Quaternion expected = engine::Quaternion::AngleAxis(45, {0, 1, 0});
    const engine::Quaternion got = QuaternionUtils::RotateAround(obj, {0, 1, 0}, 45);
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(got, expected)), 1.0f, 1e-5f);
}

} // namespace
