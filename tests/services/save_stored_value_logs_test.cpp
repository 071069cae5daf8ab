// Stored-value logs: game-save and preference keys read by type and logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "services/prefs/PlayerPrefsX.h"
#include "services/save/GameSave.h"
#include "services/save/StoredValueLogs.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::LogLevel;
using Tolvane::DebugUtils;
using Tolvane::PlayerPrefsX;

class StoredValueLogsTest : public ServicesTest {};

// Stands for a type the logging does not know: asking for it compiles but writes no line.
struct Unlisted {};

TEST_F(StoredValueLogsTest, PreferenceKeysAreLoggedByTheirType) {
    engine::PlayerPrefs::SetInt("Coins", 12);
    engine::PlayerPrefs::SetString("Name", "Ink");
    PlayerPrefsX::SetIntArray("Levels", {1, 2, 3});
    PlayerPrefsX::SetStringArray("Words", {"a", "b"});
    PlayerPrefsX::SetBoolArray("Flags", {true, false});
    // Opened after the setters, so the comparison sees only what the logging calls write.
    engine::LogCapture capture;
    DebugUtils::LogPlayerPrefs<int>("Coins");
    DebugUtils::LogPlayerPrefs<std::string>("Name");
    DebugUtils::LogPlayerPrefs<std::vector<int>>("Levels");
    DebugUtils::LogPlayerPrefs<std::vector<std::string>>("Words");
    DebugUtils::LogPlayerPrefs<std::vector<bool>>("Flags");
    DebugUtils::LogPlayerPrefs<int>("Absent");
    // The key exists, but the type is not supported, so seven calls leave six lines.
    DebugUtils::LogPlayerPrefs<Unlisted>("Coins");
    std::vector<std::string> lines;
    for (const auto& e : capture.entries()) lines.push_back(e.message);
    // Fixes the printed forms: lists in brackets without spaces, booleans as True and False, and
    // null for an absent preference.
    EXPECT_EQ(lines, (std::vector<std::string>{"Coins=12", "Name=Ink", "Levels=[1,2,3]", "Words=[a,b]",
                                               "Flags=[True,False]", "Absent=null"}));
}

// An absent key is logged here with its type's default, so "Missing" prints 0 where the preference
// log prints null.
TEST_F(StoredValueLogsTest, GameSaveKeysFallBackToTheDefault) {
    Tolvane::GameSave::SetInt("Stars", 7, Tolvane::SyncPolicy::NoSync);
    engine::LogCapture capture;
    DebugUtils::LogGameSave<int>("Stars");
    DebugUtils::LogGameSave<int>("Missing");
    // Stops the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].message, "Stars=7");
    EXPECT_EQ(capture.entries()[1].message, "Missing=0");
}

} // namespace
