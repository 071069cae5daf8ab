/*
 * Checks a generator that learns which letters follow each window of letters in a comma-separated
 * sample list and builds new names from them, and the nickname function that joins such names. A
 * generator remembers the names it has given until Reset, and reports an error when it finds no
 * new one. The nickname function keeps its state in statics, so its fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "foundation/random/NameGenerator.h"
#include "foundation/random/RandomUtils.h"

namespace {

using Tolvane::NameGenerator;
using Tolvane::RandomUtils;

// An empty name fails, and digits or spaces after the first letter pass because only upper case is
// refused there. The casts matter: isupper is undefined for negative char values.
bool IsCapitalised(const std::string& name) {
    if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

TEST(NameGenerator, TrainsOnUpperCasedSamplesLongerThanTheOrder) {
    struct Case {
        const char* samples;
        int order;
        std::vector<std::string> expected;
    };
    // A sample must be longer than the order: with order 2, "ab" is dropped and "abd" stays.
    // Blanks around samples are trimmed and duplicates are kept. Order 0 is raised to 1, which is
    // why the single letter x is dropped too.
    for (const Case& c : {Case{"ab, abd", 2, {"ABD"}}, Case{"Abc,abc", 2, {"ABC", "ABC"}}, Case{" x ,yz,  ", 0, {"YZ"}},
                          Case{"", 2, {}}}) {
        NameGenerator generator(c.samples, c.order, 3, 1);
        EXPECT_EQ(generator.samples(), c.expected) << c.samples;
    }
    NameGenerator raised("abc", -4, 0, 1);
    EXPECT_EQ(raised.order(), 1);
    EXPECT_EQ(raised.minLength(), 1);
}

TEST(NameGenerator, GetLetterDrawsFromTheFollowersOfAWindow) {
    NameGenerator generator("abc,abd", 2, 1, 3);
    std::set<char> seen;
    // Both C and D follow AB once in the samples, so a hundred draws all but surely show both.
    // Windows are looked up in upper case, as the samples are stored.
    for (int i = 0; i < 100; ++i) seen.insert(generator.GetLetter("AB"));
    EXPECT_EQ(seen, (std::set<char>{'C', 'D'}));
    EXPECT_EQ(generator.GetLetter("ZZ"), '?');
    EXPECT_EQ(generator.GetLetter("BC"), '?') << "a window at the end of a sample has no followers";
}

TEST(NameGenerator, TheOnlyNameComesOnceThenTheGeneratorGivesUp) {
    // "ab" is no longer than the order and is dropped, which leaves ABD as the one name of three
    // letters. The second call has nothing new to give, and Reset makes the used name available
    // again.
    NameGenerator generator("ab,abd", 2, 3, 11);
    EXPECT_EQ(generator.NextName(), "Abd");
    engine::LogCapture log;
    EXPECT_EQ(generator.NextName(), "") << "must end instead of drawing for ever";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[NameGenerator] NextName"));
    generator.Reset();
    EXPECT_EQ(generator.NextName(), "Abd");
}

TEST(NameGenerator, NoSamplesGivesAnEmptyNameAndAnError) {
    // Both samples are shorter than the order, so nothing is left to learn from.
    NameGenerator generator("a,b", 2, 1, 1);
    engine::LogCapture log;
    EXPECT_EQ(generator.NextName(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(NameGenerator, NamesAreNewCapitalisedAndNoLongerThanTheSamples) {
    NameGenerator generator(RandomUtils::FIRST_NAME_SAMPLES, 2, 6, 2024);
    std::set<std::string> names;
    for (int i = 0; i < 150; ++i) {
        const std::string name = generator.NextName();
        ASSERT_GE(name.size(), 6u);
        // The upper limit goes with the contents of FIRST_NAME_SAMPLES, so longer names in that
        // list can call for a higher limit here.
        ASSERT_LE(name.size(), 9u);
        EXPECT_TRUE(IsCapitalised(name)) << name;
        EXPECT_TRUE(names.insert(name).second) << "repeated " << name;
    }
}

TEST(NameGenerator, SameSeedSameNames) {
    NameGenerator a(RandomUtils::SECOND_NAME_SAMPLES, 2, 3, 5);
    NameGenerator b(RandomUtils::SECOND_NAME_SAMPLES, 2, 3, 5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.NextName(), b.NextName());
}

TEST(NameGenerator, CapitalisesEachWordOfANameWithSpaces) {
    struct Case {
        const char* sample;
        int order;
        const char* expected;
    };
    // Each order is one less than the length of its sample, so only the sample itself can come
    // out. The double space counts towards that length: eight characters pass order 7, while seven
    // would not, so the spaces may be merged only after training. A digit does not start a new
    // word, hence "R2d2".
    for (Case c : {Case{"ab c", 3, "Ab C"}, Case{"big  ben", 7, "Big Ben"}, Case{"r2d2", 3, "R2d2"}}) {
        NameGenerator generator(c.sample, c.order, 1, 1);
        EXPECT_EQ(generator.NextName(), c.expected) << c.sample;
    }
}

class RandomNameTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtils::ResetForTests(); }
    void TearDown() override { RandomUtils::ResetForTests(); }
    // First parts are letters only, capitalised: anything but a lower-case
    // letter after the first character starts the second part.
    static bool HasSecondPart(const std::string& name) {
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (!std::islower(static_cast<unsigned char>(name[i]))) return true;
        }
        return false;
    }
};

TEST_F(RandomNameTest, AboutHalfTheNicknamesHaveASecondPart) {
    int withSecond = 0;
    for (int i = 0; i < 300; ++i) {
        // The limit of 100 leaves ample room for a pair, so length should not skew the share.
        // Around 150 of 300 are expected with a standard deviation near 9, which puts the bounds
        // more than five deviations away.
        const std::string name = RandomUtils::GetRandomName(100);
        ASSERT_FALSE(name.empty());
        withSecond += HasSecondPart(name) ? 1 : 0;
    }
    EXPECT_GT(withSecond, 100);
    EXPECT_LT(withSecond, 200);
}

TEST_F(RandomNameTest, TooLongAPairGivesTheFirstPartAlone) {
    for (int i = 0; i < 100; ++i) {
        // No pair fits into 0 characters, yet the first part is still returned whole, so the
        // result can be longer than the limit asked for.
        const std::string shortName = RandomUtils::GetRandomName(0);
        EXPECT_FALSE(HasSecondPart(shortName)) << shortName;
        EXPECT_GE(shortName.size(), 6u);
        EXPECT_LE(RandomUtils::GetRandomName(12).size(), 12u);
    }
}

TEST_F(RandomNameTest, KeepsGivingNamesAfterThePartsRunOut) {
    engine::LogCapture log;
    std::set<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = RandomUtils::GetRandomName(12);
        ASSERT_FALSE(name.empty());
        names.insert(name);
    }
    // Repeats are allowed once the parts run out, so the test asks for plenty of different names
    // and not for 3000.
    EXPECT_GT(names.size(), 500u);
    // The second parts run out well before 3000 draws: the repeat path must have run.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "name parts ran out, allowing repeats"));
}

} // namespace
