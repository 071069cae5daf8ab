#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace {

using engine::Random;
using engine::SeededRandom;

std::vector<std::uint32_t> Draws(int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST(EngineRandom, SameSeedSameSequenceAndStateResumesExactly) {
    Random::InitState(1234);
    const auto first = Draws(20);
    Random::InitState(1234);
    EXPECT_EQ(Draws(20), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(20), first);

    Random::InitState(1234);
    Draws(7);
    const Random::State saved = Random::state();
    const auto tail = Draws(13);
    Random::InitState(99);
    Random::SetState(saved);
    EXPECT_EQ(Draws(13), tail);
    EXPECT_EQ(Random::SeedState(1234), (Random::InitState(1234), Random::state()));
}

TEST(EngineRandom, AllZeroStateDoesNotStickAtZero) {
    Random::SetState({});
    std::set<std::uint32_t> seen;
    for (auto v : Draws(10)) seen.insert(v);
    EXPECT_GT(seen.size(), 5u);
}

TEST(EngineRandom, IntRangeExcludesMaxAndGivesMinForEmptyRanges) {
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 3}, Case{-2, 2}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 2, INT_MAX}}) {
        Random::InitState(5);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min) << c.min;
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, -10), 4);
}

TEST(EngineRandom, FloatRangeAndValueIncludeBothEnds) {
    Random::InitState(77);
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        const float reversed = Random::Range(5.0f, -5.0f);
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    // The top end is reachable: with this state the next word has its 23 low bits set.
    const Random::State top{0u, 1u, 1u, 0x7FFFF0u};
    Random::SetState(top);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(top);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    Random::SetState(top);
    EXPECT_EQ(Random::Range(-7.5f, 12.25f), 12.25f);
}

TEST(EngineRandom, InsideUnitCircle) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
}

TEST(SeededRandom, RepeatableAndInBounds) {
    SeededRandom a(42);
    SeededRandom b(42);
    for (int i = 0; i < 100; ++i) {
        const int x = a.Next(-3, 4);
        EXPECT_EQ(x, b.Next(-3, 4));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        const double d = a.NextDouble();
        EXPECT_EQ(d, b.NextDouble());
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_EQ(a.Next(5, 5), 5);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.NextInt64(10, 3), 10);
    EXPECT_NE(SeededRandom::EntropySeed(), SeededRandom::EntropySeed());
}

} // namespace
