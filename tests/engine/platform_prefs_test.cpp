/*
 * Runs the preference store and the data folder choice against real directories and real
 * environment variables. A preference test starts on its own temporary folder: setters change
 * memory, Flush writes prefs.json by way of a temporary file, and Reload throws memory away and
 * reads the file again. That round trip is what proves a value was stored, since a getter without
 * a Reload may answer from memory. The store and the folder setting are static, so state outlives
 * a test, and the fixtures flush, delete or restore what they touched. LogCapture objects record
 * the messages logged while they live, which is how failure paths are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes when the function returns, so a Reload on the next line sees the whole text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// mkdtemp creates the directory and overwrites the six X characters inside pattern, so the string
// holds the real name afterwards. The check is an EXPECT because ASSERT macros need a function
// that returns void.
fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillrun-prefs-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return fs::path(pattern);
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder();
        PlayerPrefs::Open(folder);
    }
    // Opening another folder first saves pending changes to the old one, so the flush comes before
    // the removal and leaves nothing for the next SetUp to write there. The error_code overload
    // keeps a failed cleanup from throwing.
    void TearDown() override {
        PlayerPrefs::Flush();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path File() const { return folder / "prefs.json"; }

    fs::path folder;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypesAcrossAReload) {
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Infinity has no JSON number, and the denormal is the smallest positive float, so both need
    // care in the text form. 3.4e38f lies just under the largest float.
    const float floats[] = {0.1f,
                            -2.5e-30f,
                            3.4e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min()};
    // The last two look like a list and a number but must come back as plain strings; the others
    // cover empty text, UTF-8 and characters that JSON has to escape.
    const std::string strings[] = {"", "h\xC3\xA9llo \xE2\x9C\x93", "line\nbreak", "quote\" and \\", "1|2|3", "12"};
    for (int i = 0; i < 4; ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    for (int i = 0; i < 6; ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (int i = 0; i < 6; ++i) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);
    // NaN is unequal to itself, so it cannot sit in the array compared with EXPECT_EQ and is
    // checked through isnan.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Flush());

    PlayerPrefs::Reload();
    // The defaults 7, 7.0f and "d" appear in none of the arrays, so a key that was lost cannot
    // pass as a stored value.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), ints[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayerPrefs::GetFloat("float" + std::to_string(i), 7.0f), floats[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), "d"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(PlayerPrefsTest, WritesReachTheFileAtFlushThroughATemporary) {
    PlayerPrefs::SetInt("Coins", 40);
    PlayerPrefs::SetString("Name", "Ada");
    EXPECT_TRUE(PlayerPrefs::isDirty());
    EXPECT_FALSE(fs::exists(File())) << "nothing is written before the end of the frame";

    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(PlayerPrefs::isDirty());
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
    const auto doc = nlohmann::json::parse(ReadFile(File()));
    // Comparing the whole entry object fixes the stored layout: an extra member or another type
    // name would fail too.
    EXPECT_EQ(doc["entries"]["Coins"], (nlohmann::json{{"type", "int"}, {"value", 40}}));
    EXPECT_EQ(doc["entries"]["Name"], (nlohmann::json{{"type", "string"}, {"value", "Ada"}}));
    EXPECT_EQ(PlayerPrefs::FilePath(), File());

    // Writing the value it already holds leaves nothing pending.
    PlayerPrefs::SetInt("Coins", 40);
    EXPECT_FALSE(PlayerPrefs::isDirty());
}

// Save puts a = 1 on disk. The later a = 2 and b = 3 exist only in memory, so Reload brings back 1
// and forgets b.
TEST_F(PlayerPrefsTest, ReloadDropsWhatWasNotFlushed) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// A file is accepted or refused as a whole: one bad entry is enough to set it aside. The cases
// cover cut-off text, an empty file, binary bytes, JSON that is not an object, a value of the
// wrong type, 4294967296 (2^32, too large for a 32-bit int), an unknown type name and an unknown
// version.
TEST_F(PlayerPrefsTest, UnreadableFilesAreLoggedMovedAsideAndReplaced) {
    const std::string torn = R"({"version":1,"entries":{"a":{"type":"int","val)";
    const std::string cases[] = {
        torn,
        "",
        std::string("\x00\xFF garbage", 10),
        "[1,2]",
        R"({"version":1,"entries":{"a":{"type":"int","value":"x"}}})",
        R"({"version":1,"entries":{"a":{"type":"int","value":4294967296}}})",
        R"({"version":1,"entries":{"a":{"type":"colour","value":1}}})",
        R"({"version":99,"entries":{}})",
    };
    // Tracks the number the store gives the moved file. Earlier ones stay in the folder, so the
    // first case ends as corrupt-1 and the eighth as corrupt-8.
    int n = 0;
    for (const std::string& content : cases) {
        ++n;
        WriteFile(File(), content);
        // A capture for each round, so a message from an earlier case cannot satisfy the checks of
        // this one.
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << content;
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string())) << content;
        const fs::path aside = folder / ("prefs.json.corrupt-" + std::to_string(n));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string())) << content;
        // The file must be moved, not copied: its old place is empty and the bytes survive
        // unchanged under the new name.
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(fs::exists(aside)) << content;
        EXPECT_EQ(ReadFile(aside), content);
    }
    // The empty store goes on working and writes a sound file.
    PlayerPrefs::SetInt("a", 5);
    ASSERT_TRUE(PlayerPrefs::Flush());
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, APathThatIsNotAFileIsAnErrorAndLeftAlone) {
    fs::create_directory(File());
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder"));
    EXPECT_FALSE(fs::exists(folder / "prefs.json.corrupt-1")) << "a folder is no corrupt file";
    // Changes stay in memory and are never written over what could not be read.
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // The failed read blocks writing even though the value is held in memory; the directory must
    // still be there afterwards.
    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_TRUE(fs::is_directory(File()));
    // The directory is empty, so a plain remove is enough. The Reload after it finds the place
    // free and lets the store write again.
    fs::remove(File());
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Flush());
}

// Types are never converted: the string "5" does not read as the int 5, and the int 3 does not
// read as 3.0f but gives the default 2.0f. The Reload makes the types come from the file.
TEST_F(PlayerPrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetString("s", "5");
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::Flush();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    // HasKey looks at the name alone, so it is true even where a typed read falls back to its
    // default.
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));

    PlayerPrefs::SetInt("s", 1);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d") << "a write replaces the type";
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 1);
}

TEST_F(PlayerPrefsTest, DeletionsAreSavedToo) {
    for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::Flush();
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that was never set is allowed and disturbs nothing.
    PlayerPrefs::DeleteKey("nope");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Flush();
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Flush();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SwitchingTheDataFolderSavesToTheOldOneFirst) {
    PlayerPrefs::SetInt("x", 1);
    const fs::path other = MakeTempFolder();
    DataFolder::Set(other);
    // Setting the data folder is enough to switch the store, without a call to Open. The old
    // folder's file is checked after this read, when the switch must have happened.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_TRUE(fs::exists(File()));
    PlayerPrefs::SetInt("y", 2);
    // The pending y goes to the other folder before this one is read, so y is absent here while a
    // prefs.json exists there.
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("y"));
    EXPECT_TRUE(fs::exists(other / "prefs.json"));
    fs::remove_all(other);
}

TEST_F(PlayerPrefsTest, AFailedWriteIsLoggedOnceAndRetried) {
    PlayerPrefs::SetInt("a", 1);
    fs::create_directory(folder / "prefs.json.tmp"); // the temporary cannot be opened
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_FALSE(PlayerPrefs::Flush());
    // Two failed flushes give one error, so a failure that repeats does not fill the log. The
    // change stays dirty, and the flush after the obstacle is gone writes it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_TRUE(PlayerPrefs::isDirty());
    fs::remove(folder / "prefs.json.tmp");
    EXPECT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// Saves the two environment variables around a test, because setenv changes them for the whole
// process.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string, as the pointer from getenv may go stale after
            // setenv. nullopt records an unset variable, which TearDown must unset again rather
            // than set to empty.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// XDG_DATA_HOME counts only when it is an absolute path. Empty, relative or unset, it gives way to
// .local/share under HOME, so "relative/dir" with /home/u leads to /home/u/.local/share/quillrun.
TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    for (Case c :
         {Case{"/data/xdg", "/home/u", "/data/xdg/quillrun"}, Case{"", "/home/u", "/home/u/.local/share/quillrun"},
          Case{"relative/dir", "/home/u", "/home/u/.local/share/quillrun"},
          Case{nullptr, "/home/v", "/home/v/.local/share/quillrun"}}) {
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(DataFolder::Default(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

// Both spellings of the flag are read. A flag with no value gives nothing, and the name must match
// exactly, so --data-dirx is not taken for it.
TEST_F(DataFolderTest, CommandLineFlag) {
    struct Case {
        std::vector<const char*> args;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {{"quillrun", "--data-dir", "/tmp/a"}, fs::path("/tmp/a")},
        {{"quillrun", "--headless", "--data-dir=/tmp/b"}, fs::path("/tmp/b")},
        {{"quillrun", "--headless"}, std::nullopt},
        {{"quillrun", "--data-dir"}, std::nullopt},
        {{"quillrun", "--data-dir="}, std::nullopt},
        {{"quillrun", "--data-dirx=/tmp/c"}, std::nullopt},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The array has no null pointer at its end, unlike a real argv, so the parser must stop at
        // the count. With --data-dir last, looking for its value would otherwise run past the
        // vector.
        EXPECT_EQ(DataFolder::FromCommandLine(static_cast<int>(c.args.size()), c.args.data()), c.expected)
            << c.args.back();
    }
}

TEST_F(DataFolderTest, SetCreatesTheFolderAndMovesTheGeneration) {
    const fs::path base = MakeTempFolder();
    const auto before = DataFolder::generation();
    EXPECT_TRUE(DataFolder::Set(base / "nested" / "data"));
    EXPECT_TRUE(fs::is_directory(base / "nested" / "data"));
    EXPECT_EQ(DataFolder::Get(), base / "nested" / "data");
    // Only a change of the generation is required here, not a step of a certain size.
    EXPECT_NE(DataFolder::generation(), before);
    fs::remove_all(base);
}

} // namespace
