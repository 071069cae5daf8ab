/*
 * Checks the debug helpers through their return values, their callbacks and the log lines they
 * leave. The fixture forces the play state to playing before a test and lifts the override
 * afterwards, while its capture gathers the log entries. Tests compare either the whole ordered
 * list of messages or single entries by level and text. Tests with several stages clear the
 * capture between them, so that a comparison sees only the lines of its own stage.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/debug/DebugUtils.h"

using engine::LogLevel;
using Tolvane::DebugUtils;

namespace {

class DebugUtilsTest : public ::testing::Test {
protected:
    // The override is static state of DebugUtils and outlives the fixture object, so TearDown has
    // to lift it or the forced state would leak into later tests.
    void SetUp() override { DebugUtils::SetPlayingOverride(true); }
    void TearDown() override { DebugUtils::SetPlayingOverride(std::nullopt); }

    // Drops the level and keeps the order of logging, so comparisons with this list fail on a
    // missing, extra or reordered line.
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        for (const auto& e : capture.entries()) out.push_back(e.message);
        return out;
    }

    engine::LogCapture capture;
};

using LineList = std::vector<std::string>;

TEST_F(DebugUtilsTest, GuardsFollowThePlayState) {
    int calls = 0;
    EXPECT_TRUE(DebugUtils::CheckPlaying());
    DebugUtils::CheckPlaying([&] { ++calls; });
    // A null callback is accepted while playing: calls stays at 1, from the lambda above.
    DebugUtils::CheckPlaying(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DebugUtils::CheckNotPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Please run while game is NOT playing."));

    capture.Clear();
    DebugUtils::SetPlayingOverride(false);
    EXPECT_FALSE(DebugUtils::CheckPlaying());
    DebugUtils::CheckPlaying([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Both forms of the guard report a refusal: one error comes from the plain check and one from
    // the callback form, whose callback did not run.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Please run while game is playing."));
    DebugUtils::CheckNotPlaying([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(DebugUtilsTest, OneLineLogs) {
    const std::vector<int> xs = {1, 2, 3};
    const std::vector<int> empty;
    // A null pointer and an empty vector must stay distinguishable in the log: the first gives
    // xs=null, the second xs=[].
    const std::vector<int>* none = nullptr;
    const std::optional<int> noHp;
    const std::map<std::string, int> dict = {{"a", 1}};
    DebugUtils::Log(xs, "xs");
    DebugUtils::Log(xs);
    DebugUtils::Log(empty, "xs");
    DebugUtils::Log(none, "xs");
    DebugUtils::Log(noHp, "hp");
    DebugUtils::Log(xs, "xs", "; ");
    DebugUtils::Log(dict, "d");
    DebugUtils::Log(42, "n");
    DebugUtils::Log("text");
    DebugUtils::LogCollection(std::set<int>{2, 1}, "s");
    DebugUtils::LogCollection(std::set<int>{});
    // Log joins label and value with an equals sign, LogCollection with a colon and a space, and
    // both drop the joiner when no label is given. The set built from 2 and 1 prints as [1,2]
    // because std::set iterates in sorted order.
    EXPECT_EQ(Logged(), (LineList{"xs=[1,2,3]", "[1,2,3]", "xs=[]", "xs=null", "hp=null", "xs=[1; 2; 3]", "d=[{a:1}]",
                                  "n=42", "text", "s: [1,2]", "[]"}));
    for (const auto& e : capture.entries()) EXPECT_EQ(e.level, LogLevel::Info);
}

TEST_F(DebugUtilsTest, EachElementOfArraysSkipsMissingOnes) {
    int one = 1;
    int two = 2;
    const std::array<const int*, 3> withNull = {&one, nullptr, &two};
    DebugUtils::LogEach(withNull, "a");
    // The header counts the elements present, not the slots: three slots with one null give 2, and
    // the null gets no line.
    EXPECT_EQ(Logged(), (LineList{"There's 2 in a:", "1", "2"}));

    capture.Clear();
    const std::array<int, 3> three = {4, 5, 6};
    DebugUtils::LogEach(three);
    EXPECT_EQ(Logged(), (LineList{"There's 3 in :", "4", "5", "6"}));

    capture.Clear();
    const std::array<int, 3>* missing = nullptr;
    DebugUtils::LogEach(missing);
    DebugUtils::LogEach(missing, "arr");
    EXPECT_EQ(Logged(), (LineList{"objs=null", "arr=null"}));
}

TEST_F(DebugUtilsTest, EachElementOfListsDictionariesAndCollections) {
    // Unlike an array, a list counts its missing elements and prints them as Null, so the header
    // says 2 here.
    const std::vector<std::optional<int>> list = {1, std::nullopt};
    DebugUtils::LogEach(list);
    const std::map<std::string, int> dict = {{"k1", 10}, {"k2", 20}};
    // Only the values of a dictionary are logged; the keys k1 and k2 appear nowhere in the
    // expected lines.
    DebugUtils::LogEach(dict, "scores");
    DebugUtils::LogEach(dict);
    DebugUtils::LogEach(std::set<int>{3});
    EXPECT_EQ(Logged(), (LineList{"There's 2 in the list:", "1", "Null", "There's 2 in scores:", "10", "20",
                                  "There's 2 in the dictionary:", "10", "20", "There's 1 in the collection:", "3"}));

    capture.Clear();
    // The casts select the overload, since a bare nullptr has no element type. Each overload has
    // its own default label for the null case.
    DebugUtils::LogEach(static_cast<const std::vector<int>*>(nullptr));
    DebugUtils::LogEach(static_cast<const std::map<int, int>*>(nullptr));
    DebugUtils::LogEach(static_cast<const std::set<int>*>(nullptr));
    DebugUtils::LogEach(static_cast<const std::set<int>*>(nullptr), "ids");
    EXPECT_EQ(Logged(), (LineList{"list=null", "dict=null", "coll=null", "ids=null"}));
}

TEST_F(DebugUtilsTest, ConsoleIntegerArgument) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int result;
        const char* error;
    };
    const Case cases[] = {
        {{"42"}, true, 42, nullptr},
        {{" -7 "}, true, -7, nullptr},
        {{"+3"}, true, 3, nullptr},
        {{"abc"}, false, 0, "[give] could not parse 'abc' to int"},
        {{"99999999999"}, false, 0, "[give] could not parse '99999999999' to int"},
        {{"1", "2"}, false, 0, "[give] Expected 'give' <int>"},
        {{}, false, 0, "[give] Expected 'give' <int>"},
    };
    for (const auto& c : cases) {
        capture.Clear();
        // Starting from -1 shows that a failed parse also writes the result: it must come back as
        // 0, not stay untouched.
        int result = -1;
        EXPECT_EQ(DebugUtils::ConsoleGetInt("give", c.args, result), c.ok);
        EXPECT_EQ(result, c.result);
        if (c.error) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error)) << c.error;
        } else {
            EXPECT_EQ(capture.entries().size(), 0u);
        }
    }

    capture.Clear();
    // Outside play mode even a valid argument is refused. The result is still zeroed, but nothing
    // is logged, unlike with CheckPlaying.
    DebugUtils::SetPlayingOverride(false);
    int result = -1;
    const std::vector<std::string> args = {"5"};
    EXPECT_FALSE(DebugUtils::ConsoleGetInt("give", args, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(capture.entries().empty());
}

} // namespace
