/*
 * Checks random draws from three sources: a shared generator, per-seed sequences and generators
 * owned by the caller. Seeded draws take over the shared generator, and a seed's position is saved
 * when another draw needs it, so several tests mix seeded and unseeded calls in a fixed order.
 * Reordering those calls changes what they prove. The rest covers coin flips, element picks,
 * random lists and dictionaries, and weighted choice, including their limits and failure results.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "foundation/random/RandomUtils.h"

namespace {

using Tolvane::RandomUtils;

// The sequences live in static state, so it is reset both before and after each test to keep one
// test's seeds out of the next.
class RandomUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtils::ResetForTests(); }
    void TearDown() override { RandomUtils::ResetForTests(); }

    // The first n values seed 7 gives when drawn alone.
    static std::vector<int> Alone(int seed, int n) {
        // Resetting first makes the seed start at its beginning. The second reset below removes
        // the trace of these draws, so the test that follows also meets the seed as new.
        RandomUtils::ResetForTests();
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(RandomUtils::Range(seed, 0, 1000000));
        RandomUtils::ResetForTests();
        return out;
    }
};

TEST_F(RandomUtilsTest, InterleavedSeedsKeepTheirOwnSequences) {
    const auto seven = Alone(7, 3);
    const auto nine = Alone(9, 2);
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[0]);
    EXPECT_EQ(RandomUtils::Range(9, 0, 1000000), nine[0]);
    // The results of the unseeded draws are thrown away on purpose. They only push the seeded
    // sequence off the shared generator, so that the next seeded draw has to restore its position.
    RandomUtils::Value(); // unseeded draws in between change nothing
    RandomUtils::Range(0, 10);
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[1]);
    RandomUtils::Range(-1.0f, 1.0f);
    EXPECT_EQ(RandomUtils::Range(9, 0, 1000000), nine[1]);
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[2]);
}

TEST_F(RandomUtilsTest, InitStateStartsTheSequenceOver) {
    const auto seven = Alone(7, 2);
    // True means the seed was new, false that it was already known. Neither call uses up a value:
    // the next draw is still the first of the sequence.
    EXPECT_TRUE(RandomUtils::CheckAddSeed(7));
    EXPECT_FALSE(RandomUtils::CheckAddSeed(7));
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[0]);
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[1]);
    RandomUtils::InitState(7);
    // Even while seed 7 holds the generator, an unseeded draw must not save
    // the old position back over the restart.
    RandomUtils::Value();
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[0]);
    RandomUtils::InitState(7);
    // Here the restart is followed directly by a seeded draw, with no unseeded one in between,
    // which takes a different path from the case above.
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[0]);
}

TEST_F(RandomUtilsTest, InitStateOfOneSeedLeavesTheSequenceInUseAlone) {
    const auto nine = Alone(9, 2);
    EXPECT_EQ(RandomUtils::Range(9, 0, 1000000), nine[0]);
    // Seed 9 holds the shared generator at this moment. Restarting seed 7 must not make the next
    // draw forget to save the position of seed 9, or nine[0] would come again.
    RandomUtils::InitState(7);
    RandomUtils::Value();
    EXPECT_EQ(RandomUtils::Range(9, 0, 1000000), nine[1]);
}

TEST_F(RandomUtilsTest, StraightDrawsAfterASeededDrawCountIntoThatSeed) {
    const auto seven = Alone(7, 3);
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[0]);
    // This flip draws from the shared generator as it stands, while seed 7 still holds it, and so
    // uses up seven[1]. The seeded draw after it therefore gives seven[2].
    RandomUtils::FlipACoin(0.5f);
    RandomUtils::Value(); // saves seed 7 after the flip
    EXPECT_EQ(RandomUtils::Range(7, 0, 1000000), seven[2]);
}

TEST_F(RandomUtilsTest, SequenceObjectsAndNullSequence) {
    const auto five = Alone(5, 2);
    // A sequence object made from a seed gives the same values as passing that seed as a number,
    // and Init takes it back to the first one.
    RandomUtils::TVRandom sequence(5);
    EXPECT_EQ(RandomUtils::Range(&sequence, 0, 1000000), five[0]);
    EXPECT_EQ(RandomUtils::Range(&sequence, 0, 1000000), five[1]);
    sequence.Init();
    EXPECT_EQ(RandomUtils::Range(&sequence, 0, 1000000), five[0]);
    const float v = RandomUtils::Value(nullptr);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    // A null sequence still gives a draw in range. The upper bound of an integer range is
    // excluded, so 3 to 4 leaves only 3.
    const int r = RandomUtils::Range(nullptr, 3, 4);
    EXPECT_EQ(r, 3);
}

TEST_F(RandomUtilsTest, SeededFloatDrawsRepeatAndStayInRange) {
    RandomUtils::ResetForTests();
    // Range and Value advance the same sequence, so the replay after InitState has to make the two
    // calls in the same order to get equal results.
    const float a = RandomUtils::Range(11, 2.0f, 3.0f);
    const float b = RandomUtils::Value(11);
    RandomUtils::InitState(11);
    EXPECT_EQ(RandomUtils::Range(11, 2.0f, 3.0f), a);
    EXPECT_EQ(RandomUtils::Value(11), b);
    EXPECT_GE(a, 2.0f);
    EXPECT_LE(a, 3.0f);
}

TEST_F(RandomUtilsTest, UnseededDrawsDifferEvenBackToBack) {
    std::set<int> seen;
    // Fifty draws from 2^30 numbers hardly ever collide, so a generator reseeded from a coarse
    // clock on each call would stand out at once. The limit of 45 leaves room for chance repeats.
    for (int i = 0; i < 50; ++i) seen.insert(RandomUtils::Range(0, 1 << 30));
    EXPECT_GT(seen.size(), 45u);
    std::set<float> values;
    for (int i = 0; i < 50; ++i) values.insert(RandomUtils::Value());
    EXPECT_GT(values.size(), 45u);
}

TEST_F(RandomUtilsTest, UnseededDrawsAreNotTheSeededSequence) {
    // The free-running stream is not a continuation of the last seed used.
    const auto seven = Alone(7, 40);
    RandomUtils::Range(7, 0, 1000000);
    std::vector<int> unseeded;
    for (int i = 0; i < 39; ++i) unseeded.push_back(RandomUtils::Range(0, 1000000));
    // One seeded draw was made, so a stream that simply ran on would give seven[1] to seven[39],
    // exactly the 39 values compared here.
    EXPECT_NE(unseeded, std::vector<int>(seven.begin() + 1, seven.end()));
}

TEST_F(RandomUtilsTest, FlipACoinEnds) {
    struct Case {
        float favour;
        bool expected;
        bool logsError;
    };
    // A favour outside 0 to 1 acts like the nearest end and logs an error: 1.5 is heads each time
    // and -0.5 is tails. The ends themselves are valid and log nothing.
    for (Case c :
         {Case{0.0f, false, false}, Case{1.0f, true, false}, Case{1.5f, true, true}, Case{-0.5f, false, true}}) {
        engine::LogCapture log;
        for (int i = 0; i < 200; ++i) ASSERT_EQ(RandomUtils::FlipACoin(c.favour), c.expected) << c.favour;
        EXPECT_EQ(
            log.Contains(engine::LogLevel::Error, "[RandomUtils] Heads favour should be a number between 0 and 1."),
            c.logsError)
            << c.favour;

        // The overload with a caller's generator words its error differently, so it gets a capture
        // of its own and its own expected text.
        engine::SeededRandom rng(1);
        engine::LogCapture rngLog;
        for (int i = 0; i < 200; ++i) ASSERT_EQ(RandomUtils::FlipACoin(rng, c.favour), c.expected) << c.favour;
        EXPECT_EQ(
            rngLog.Contains(engine::LogLevel::Error, "[RandomUtils] headsFavour should be a number between 0 and 1."),
            c.logsError);
    }
}

TEST_F(RandomUtilsTest, FlipACoinIsBiasedAsAsked) {
    // The fixed seed makes the count repeatable. Over 4000 flips the standard deviation of the
    // share is about 0.007, so 0.03 is a loose limit.
    engine::Random::InitState(3);
    int heads = 0;
    for (int i = 0; i < 4000; ++i) heads += RandomUtils::FlipACoin(0.25f) ? 1 : 0;
    EXPECT_NEAR(heads / 4000.0, 0.25, 0.03);
}

TEST_F(RandomUtilsTest, FlipACoinRunsTheActionOfTheOutcome) {
    int heads = 0;
    int tails = 0;
    const auto onHeads = [&] { ++heads; };
    const auto onTails = [&] { ++tails; };
    EXPECT_TRUE(RandomUtils::FlipACoin(onHeads, onTails, 1.0f));
    EXPECT_FALSE(RandomUtils::FlipACoin(onHeads, onTails, 0.0f));
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(tails, 1);
    // Both actions are required even when the missing one would not be run: a favour of 1 never
    // reaches tails, and the call still throws.
    EXPECT_THROW(RandomUtils::FlipACoin(onHeads, nullptr, 1.0f), std::invalid_argument);
    EXPECT_THROW(RandomUtils::FlipACoin(nullptr, onTails, 0.0f), std::invalid_argument);
}

TEST_F(RandomUtilsTest, GetRandomElementsAndIndexes) {
    const std::vector<std::string> words{"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomUtils::GetRandom(words));
    EXPECT_EQ(seen, std::set<std::string>(words.begin(), words.end()));

    // Two generators with the same seed run side by side, which proves that one pick costs exactly
    // one Next(0, 3). Any extra draw would put them out of step.
    engine::SeededRandom rng(9);
    engine::SeededRandom same(9);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(RandomUtils::GetRandom(words, rng), words[static_cast<std::size_t>(same.Next(0, 3))]);
    const int array[] = {4, 5};
    for (int i = 0; i < 50; ++i) {
        const int index = RandomUtils::GetRandomIndex(array);
        EXPECT_TRUE(index == 0 || index == 1);
        EXPECT_LT(RandomUtils::GetRandomIndex(words, rng), 3);
    }
    EXPECT_THROW(RandomUtils::GetRandom(std::vector<int>{}), std::out_of_range);
    // The two calls treat an empty list differently: picking an element throws, while picking an
    // index gives 0. A caller has to check for an empty list before using that index.
    EXPECT_EQ(RandomUtils::GetRandomIndex(std::vector<int>{}), 0);
}

TEST_F(RandomUtilsTest, RandomIntLists) {
    std::set<std::size_t> lengths;
    for (int run = 0; run < 300; ++run) {
        // Upper bounds are excluded for both length and values, so the longest list has 98 entries
        // and the largest value is 99.
        const auto list = RandomUtils::GetRandomIntListRandomLength(10, 99, 0, 100);
        ASSERT_GE(list.size(), 10u);
        ASSERT_LE(list.size(), 98u);
        lengths.insert(list.size());
        for (int v : list) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 99);
        }
    }
    EXPECT_GT(lengths.size(), 40u);
    // A zero or negative length gives an empty list, with no exception.
    EXPECT_TRUE(RandomUtils::GetRandomIntList(0, 0, 5).empty());
    EXPECT_TRUE(RandomUtils::GetRandomIntList(-3, 0, 5).empty());
    EXPECT_EQ(RandomUtils::GetRandomIntList(4, 2, 3), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(RandomUtilsTest, RandomIntDictionaryNeverAsksForMoreKeysThanExist) {
    struct Case {
        int length, minKey, maxKey;
        std::size_t expected;
        bool logsError;
    };
    // The range 0 to 5 holds five keys, so a request for 8 gives those five and logs an error. The
    // range 5 to 5 holds none, so a request for 1 gives an empty dictionary and an error. A length
    // of 0 is no error.
    for (Case c : {Case{5, 0, 5, 5, false}, Case{3, 10, 100, 3, false}, Case{8, 0, 5, 5, true}, Case{1, 5, 5, 0, true},
                   Case{0, 0, 5, 0, false}}) {
        engine::LogCapture log;
        const auto dict = RandomUtils::GetRandomIntDictionary(c.length, c.minKey, c.maxKey, -2, 3);
        EXPECT_EQ(dict.size(), c.expected) << c.length << " in [" << c.minKey << ", " << c.maxKey << ")";
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.logsError);
        for (const auto& [key, value] : dict) {
            EXPECT_GE(key, c.minKey);
            EXPECT_LT(key, c.maxKey);
            EXPECT_GE(value, -2);
            EXPECT_LT(value, 3);
        }
    }
    // Asking for as many keys as exist means that repeated keys may not shorten the result. The
    // value range 0 to 1 allows only 0, so the whole map is known in advance.
    const auto all = RandomUtils::GetRandomIntDictionary(5, 0, 5, 0, 1);
    EXPECT_EQ(all, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    const auto sized = RandomUtils::GetRandomIntDictionaryRandomLength(2, 4, 0, 10, 0, 1);
    EXPECT_TRUE(sized.size() == 2 || sized.size() == 3);
}

TEST_F(RandomUtilsTest, WeightedRandomNeverPicksAZeroWeight) {
    // The zero weight is tried at both ends because a wrong comparison at the edge of the running
    // total would show there: with weights 0 and 5, a draw of 0 must already go to B.
    const std::vector<std::pair<std::string, int>> zeroFirst{{"A", 0}, {"B", 5}};
    const std::vector<std::pair<std::string, int>> zeroLast{{"A", 3}, {"B", 0}};
    for (int seed = 0; seed < 2000; ++seed) {
        ASSERT_EQ(RandomUtils::WeightedRandom(zeroFirst, seed), "B") << seed;
        ASSERT_EQ(RandomUtils::WeightedRandom(zeroLast, seed), "A") << seed;
    }
}

TEST_F(RandomUtilsTest, WeightedRandomFollowsTheWeights) {
    // The weights add up to 8, so 8000 seeds should give about 1000 picks per unit of weight:
    // 1000, 3000, 0 and 4000.
    const std::map<char, int> weights{{'a', 1}, {'b', 3}, {'c', 0}, {'d', 4}};
    std::map<char, int> counts;
    for (int seed = 0; seed < 8000; ++seed) ++counts[RandomUtils::WeightedRandom(weights, seed)];
    EXPECT_NEAR(counts['a'], 1000, 150);
    EXPECT_NEAR(counts['b'], 3000, 200);
    EXPECT_EQ(counts['c'], 0);
    EXPECT_NEAR(counts['d'], 4000, 200);
    EXPECT_EQ(RandomUtils::WeightedRandom(weights, 42), RandomUtils::WeightedRandom(weights, 42));
}

TEST_F(RandomUtilsTest, WeightedRandomWithoutPositiveWeightsGivesTheDefault) {
    EXPECT_EQ(RandomUtils::WeightedRandom(std::map<int, int>{}, 1), 0);
    EXPECT_EQ(RandomUtils::WeightedRandom(std::map<std::string, int>{}), "");
    engine::LogCapture log;
    // Weights of zero or less count as no choice, and the result is a default key. That 0 is not a
    // key of this map, so callers cannot take the result as proof of a real pick.
    EXPECT_EQ(RandomUtils::WeightedRandom(std::map<int, int>{{4, 0}, {5, -3}}, 1), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(RandomUtilsTest, UnseededWeightedChoicesDifferWithinOneMillisecond) {
    std::map<int, int> weights;
    for (int i = 0; i < 1000; ++i) weights[i] = 1;
    std::set<int> picks;
    // Twenty picks among a thousand equal entries are nearly all different. Seeding from a
    // millisecond clock would give the same pick again and again in so short a loop.
    for (int i = 0; i < 20; ++i) picks.insert(RandomUtils::WeightedRandom(weights));
    EXPECT_GT(picks.size(), 10u);
}

TEST_F(RandomUtilsTest, CallerGeneratorDraws) {
    engine::SeededRandom rng(5);
    for (int i = 0; i < 500; ++i) {
        // NextFloat and Value stay below 1, whereas the float Range is allowed to reach its upper
        // bound. The integer Range excludes it.
        const float f = RandomUtils::NextFloat(rng);
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const float r = RandomUtils::Range(rng, -2.0f, 2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 2.0f);
        const int n = RandomUtils::Range(rng, 3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        ASSERT_LT(RandomUtils::Value(rng), 1.0f);
    }
}

TEST_F(RandomUtilsTest, RandomVectorsDrawEachComponentInItsRange) {
    engine::Random::InitState(8);
    const engine::Vector3 v = RandomUtils::Range(engine::Vector3(0, 10, -5), engine::Vector3(1, 20, -4));
    // Starting again from the same state and drawing by hand fixes the order as x, y, z, one draw
    // each. Exact equality holds because the same draws are repeated.
    engine::Random::InitState(8);
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(10.0f, 20.0f);
    const float z = engine::Random::Range(-5.0f, -4.0f);
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
    // Equal bounds on y must give exactly that value.
    const engine::Vector2 w = RandomUtils::Range(engine::Vector2(2, 2), engine::Vector2(3, 2));
    EXPECT_GE(w.x, 2.0f);
    EXPECT_LE(w.x, 3.0f);
    EXPECT_EQ(w.y, 2.0f);
}

} // namespace
