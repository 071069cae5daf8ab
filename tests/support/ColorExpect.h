#pragma once
// Colour comparison for tests: each channel within a tolerance.
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace engine::testing {

inline void ExpectColor(Color actual, Color expected, float tol = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

} // namespace engine::testing
