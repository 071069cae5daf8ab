/*
 * Checks how arrays, grids, dictionaries and vectors become one text per key in the preference
 * store and are read back. Some tests write through PlayerPrefsX and compare the raw text that
 * PlayerPrefs then holds, so the stored format is pinned and not just the round trip. Others go
 * the opposite way: they plant raw text with PlayerPrefs::SetString and check what the getters
 * make of it. Absent keys and malformed arrays must give the caller's default, and number formats
 * must not follow the locale of the process.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "services/prefs/PlayerPrefsX.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using Tolvane::PlayerPrefsX;

class PlayerPrefsXTest : public ServicesTest {
protected:
    std::string Stored(const char* key) { return PlayerPrefs::GetString(key, "<absent>"); }
};

TEST_F(PlayerPrefsXTest, StoredTextsAreExactly) {
    PlayerPrefsX::SetIntArray("ints", {3, -1, 42});
    PlayerPrefsX::SetFloatArray("floats", {1.5f, 0.25f, -3.0f, 0.1f, 1e-7f});
    PlayerPrefsX::SetBoolList("bools", {true, false});
    PlayerPrefsX::SetVector3("vector", engine::Vector3(1, 2, 3));
    PlayerPrefsX::SetStringArray("texts", {"a", "", "b c"});
    PlayerPrefsX::SetStringArray("commas", ',', {"x", "y"});
    PlayerPrefsX::Set2DIntArray("grid", {{1, 2, 3}, {4, 5, 6}});
    PlayerPrefsX::SetIntDictionary("dict", PlayerPrefsX::IntEntries{{2, 7}, {1, 5}});
    PlayerPrefsX::SetStringDictionary("names", PlayerPrefsX::StringEntries{{3, "x"}, {1, "a,b"}});
    // Plain items are joined by a bar and texts by a line feed. In the grid each number is
    // followed by a comma and each row by a bar, so {1, 2, 3} ends as 1,2,3,| and the last row has
    // its bar too.
    const std::map<std::string, std::string> expected = {
        {"ints", "3|-1|42"},        {"floats", "1.5|0.25|-3|0.1|1e-07"},
        {"bools", "True|False"},    {"vector", "1|2|3"},
        {"texts", "a\n\nb c"},      {"commas", "x,y"},
        {"grid", "1,2,3,|4,5,6,|"}, {"dict", "2,7|1,5"},
        {"names", "3,x|1,a,b"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(Stored(key.c_str()), text) << key;

    EXPECT_EQ(PlayerPrefsX::GetIntArray("ints"), (std::vector<int>{3, -1, 42}));
    EXPECT_EQ(PlayerPrefsX::GetFloatArray("floats"), (std::vector<float>{1.5f, 0.25f, -3.0f, 0.1f, 1e-7f}));
    EXPECT_EQ(PlayerPrefsX::GetBoolArray("bools"), (std::vector<bool>{true, false}));
    EXPECT_EQ(PlayerPrefsX::GetVector3("vector"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(PlayerPrefsX::GetStringList("texts"), (std::vector<std::string>{"a", "", "b c"}));
    EXPECT_EQ(PlayerPrefsX::GetStringArray("commas", ','), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(PlayerPrefsX::Get2DIntArray("grid"), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
    // The entries were stored in the order given, 2 before 1; reading into a map sorts them by
    // key.
    EXPECT_EQ(PlayerPrefsX::GetIntDictionary("dict"), (std::map<int, int>{{1, 5}, {2, 7}}));
    EXPECT_EQ(PlayerPrefsX::GetStringDictionary("names"), (std::map<int, std::string>{{3, "x"}, {1, "a"}}))
        << "nothing is escaped: a value is cut at its comma";
}

TEST_F(PlayerPrefsXTest, EmptyInputDeletesAndAbsentKeysGiveDefaults) {
    PlayerPrefsX::SetIntArray("k", {1});
    EXPECT_FALSE(PlayerPrefsX::SetIntArray("k", {}));
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_FALSE(PlayerPrefsX::SetStringList("s", {}));
    // Rows that hold no numbers count as empty input, just like no rows.
    EXPECT_FALSE(PlayerPrefsX::Set2DIntArray("g", {{}, {}}));
    EXPECT_FALSE(PlayerPrefsX::SetIntDictionary("d", std::map<int, int>{}));
    EXPECT_TRUE(PlayerPrefsX::SetIntArray("k", {1}));

    EXPECT_EQ(PlayerPrefsX::GetIntArray("none"), std::vector<int>{});
    EXPECT_EQ(PlayerPrefsX::GetIntArray("none", 7, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(PlayerPrefsX::GetIntArray("k", 7, 3), std::vector<int>{1}) << "a stored array ignores the defaults";
    EXPECT_EQ(PlayerPrefsX::GetStringArray("none", "x", 2), (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(PlayerPrefsX::GetBoolList("none", true, 1), std::vector<bool>{true});
    EXPECT_EQ(PlayerPrefsX::Get2DIntArray("none"), std::vector<std::vector<int>>{});
    // The arguments after the key are the default value, the rows and the columns, so this is 2
    // rows of 3 zeros.
    EXPECT_EQ(PlayerPrefsX::Get2DIntArray("none", 0, 2, 3), (std::vector<std::vector<int>>(2, std::vector<int>(3))));
    EXPECT_EQ(PlayerPrefsX::GetIntDictionary("none"), (std::map<int, int>{}));
    EXPECT_EQ(PlayerPrefsX::GetVector3("none"), engine::Vector3(0, 0, 0));
}

TEST_F(PlayerPrefsXTest, StoredTextsReadAsTheirKindSays) {
    const struct {
        const char* text;
        std::map<int, int> dictionary;
    } dictionaries[] = {
        {"1,5|1,9", {{1, 9}}}, {"", {}}, {"4", {}}, {"1,2,3|4,5", {{1, 2}, {4, 5}}}, {"|7,8|", {{7, 8}}},
    };
    // A repeated key takes its last value, 9. A part without a comma is skipped, anything after
    // the second field is ignored, and empty parts around a bar are passed over.
    for (const auto& c : dictionaries) {
        PlayerPrefs::SetString("d", c.text);
        EXPECT_EQ(PlayerPrefsX::GetIntDictionary("d"), c.dictionary) << c.text;
    }
    PlayerPrefs::SetString("v", "1|2");
    EXPECT_EQ(PlayerPrefsX::GetVector3("v"), engine::Vector3(0, 0, 0));
    PlayerPrefs::SetString("s", "");
    EXPECT_EQ(PlayerPrefsX::GetStringArray("s"), std::vector<std::string>{""}) << "one empty item, not none";
    PlayerPrefs::SetString("b", "TRUE|false| True ");
    EXPECT_EQ(PlayerPrefsX::GetBoolArray("b"), (std::vector<bool>{true, false, true}));
    PlayerPrefs::SetString("f", "NaN|-Infinity|2.5e3");
    const auto floats = PlayerPrefsX::GetFloatArray("f");
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_TRUE(std::isnan(floats[0]));
    EXPECT_EQ(floats[1], -INFINITY);
    EXPECT_EQ(floats[2], 2500.0f);
}

TEST_F(PlayerPrefsXTest, MalformedTextWarnsAndGivesTheDefaultWithoutThrowing) {
    // One bad item gives up the whole array: 1||2 has an empty item in the middle, and 9999999999
    // is past the largest 32-bit int, 2147483647.
    const struct { const char* text; } ints[] = {{""}, {"1||2"}, {"1|x"}, {"9999999999"}, {"1.5"}, {"+-1"}, {"0x10"}};
    for (const auto& c : ints) {
        PlayerPrefs::SetString("k", c.text);
        LogCapture log;
        EXPECT_EQ(PlayerPrefsX::GetIntArray("k", 7, 2), (std::vector<int>{7, 7})) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "key=k")) << c.text;
    }
    // Unlike NaN and -Infinity above, the spellings inf and -nan are refused, and so is a comma as
    // the decimal point.
    for (const char* text : {"inf", "-nan", "1,5", "1.5.5", ""}) {
        PlayerPrefs::SetString("f", text);
        EXPECT_EQ(PlayerPrefsX::GetFloatArray("f", 1.0f, 1), std::vector<float>{1.0f}) << text;
    }
    for (const char* text : {"yes", "1", "True|"}) {
        PlayerPrefs::SetString("b", text);
        EXPECT_EQ(PlayerPrefsX::GetBoolArray("b", true, 1), std::vector<bool>{true}) << text;
    }
    // The first grid has rows of two and one numbers, and rows of unequal length are refused.
    for (const char* text : {"1,2,|3,|", "1,x,|"}) {
        PlayerPrefs::SetString("g", text);
        EXPECT_EQ(PlayerPrefsX::Get2DIntArray("g", 5, 1, 1), (std::vector<std::vector<int>>{{5}})) << text;
    }
    // One key that is not a number empties the whole dictionary, though 1,5 alone would read.
    PlayerPrefs::SetString("d", "1,5|x,2");
    EXPECT_EQ(PlayerPrefsX::GetIntDictionary("d"), (std::map<int, int>{}));
    PlayerPrefs::SetInt("typed", 3); // another type in the store reads as the empty text
    EXPECT_EQ(PlayerPrefsX::GetIntArray("typed", 7, 1), std::vector<int>{7});
}

TEST_F(PlayerPrefsXTest, FloatsAreInvariantWhateverTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text the pointer refers to.
    const std::string saved = previous ? previous : "C";
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    PlayerPrefsX::SetFloatArray("f", {1.5f, 1234.5f});
    EXPECT_EQ(Stored("f"), "1.5|1234.5");
    EXPECT_EQ(PlayerPrefsX::GetFloatArray("f"), (std::vector<float>{1.5f, 1234.5f}));
    // The locale belongs to the whole process. The checks above are EXPECT and not ASSERT, so a
    // failure still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "no comma locale installed; checked in the C locale only";
}

} // namespace
