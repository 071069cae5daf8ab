// Vector, quaternion, matrix and scalar helpers: the conventions game code relies on.
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace {

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

TEST(MathTest, ScalarHelpers) {
    EXPECT_EQ(Mathf::RoundToInt(50.5f), 50);
    EXPECT_EQ(Mathf::RoundToInt(51.5f), 52);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
}

TEST(MathTest, VectorsNormaliseTinyLengthsToZeroAndMeasureAngles) {
    EXPECT_EQ(Vector3(0.00001f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(0.000011f, 0).normalized(), Vector2(1, 0));
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(MathTest, QuaternionsFollowEulerZThenXThenY) {
    const Quaternion z90 = Quaternion::Euler(0, 0, 90);
    EXPECT_EQ(z90 * Vector3::right(), Vector3::up());
    const Quaternion y90 = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(y90 * Vector3::forward(), Vector3::right());
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 0, 270), Vector3(80, 350, 5)}) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_EQ(Quaternion::Euler(back), Quaternion::Euler(e)) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(Quaternion::Euler(0, 0, 270).eulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), z90), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Inverse(z90) * (z90 * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), z90, 0.5f), Quaternion::Euler(0, 0, 45));
}

TEST(MathTest, MatrixTrsInverseRoundTrips) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Vector3 p(5, -1, 2);
    const Vector3 q = m.MultiplyPoint3x4(p);
    const Vector3 back = m.inverse().MultiplyPoint3x4(q);
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
    EXPECT_EQ(m.MultiplyVector(Vector3::zero()), Vector3::zero());
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse().m[0][0], 0.0f) << "singular gives zero";
}

} // namespace
