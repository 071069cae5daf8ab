/*
 * Checks the save file from its exact text on disk to its recovery after damage. A SaveWriter
 * collects changes and Save hands them on, while SaveFile answers reads through a cache that can
 * be ahead of the disk. DurableWriter carries out the writes, and WaitAll lets a test wait for
 * them before it counts writes or damages files. An open SaveGroup holds changes back until the
 * outermost group ends. Clearing the cache makes the next read start from disk, and it also drops
 * changes that are still held.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/SaveFile.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SaveFile;
using engine::SaveWriter;

using engine::testing::ReadFileText;

class SaveFileTest : public ::testing::Test {
protected:
    // The cache is static and would carry over into the next test. It is cleared here, before the
    // temp member is destroyed.
    void TearDown() override { SaveFile::ClearCache(); }
    fs::path File() const { return temp.path() / "GameSave.data"; }
    engine::testing::TempDir temp;
};

// The expected text is compared in full, so the layout itself is part of the contract. Entries
// stand in the order they were written, while the dictionary is sorted by key because std::map is:
// {3,1},{1,2} becomes [[1,2],[3,1]].
TEST_F(SaveFileTest, TheFileIsReadableJsonWithOneEntryPerLine) {
    SaveWriter w(File());
    w.Write("coins", 40);
    w.Write("name", std::string("A\"da"));
    w.Write("owned", std::vector<int>{1, 4});
    w.Write("levels", std::map<int, int>{{3, 1}, {1, 2}});
    w.Write("ratio", 0.1f);
    // These two bytes are not valid UTF-8 and so cannot be a JSON string; they are stored as the
    // hex text ff01 and must load as the same two bytes.
    w.Write("raw", std::string("\xFF\x01", 2));
    ASSERT_TRUE(w.Save());
    EXPECT_EQ(ReadFileText(File()), R"({
  "format": "quillrun-save",
  "version": 1,
  "entries": {
    "coins": {"type": "int", "value": 40},
    "name": {"type": "string", "value": "A\"da"},
    "owned": {"type": "int-list", "value": [1,4]},
    "levels": {"type": "int-int-dictionary", "value": [[1,2],[3,1]]},
    "ratio": {"type": "float", "value": 0.1},
    "raw": {"type": "string", "value": {"bytes":"ff01"}}
  }
}
)");
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load<std::string>("raw", File()), std::string("\xFF\x01", 2));
    EXPECT_EQ(SaveFile::Load<std::string>("name", File()), "A\"da");
    // A save keeps the keys it does not write, in their places.
    SaveWriter again(File());
    again.Write("coins", 41);
    again.Delete("name");
    ASSERT_TRUE(again.Save());
    // The rewritten coins entry keeps its first place, the deleted name is gone, and the rest stay
    // in order.
    EXPECT_EQ(SaveFile::GetKeys(File()), (std::vector<std::string>{"coins", "owned", "levels", "ratio", "raw"}));
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 41);
}

// Compares bit patterns because 0.0f == -0.0f would hide a lost sign.
TEST_F(SaveFileTest, FloatsComeBackBitForBit) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    while (values.size() < 4000) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Random patterns include NaNs, which are skipped without counting. The loop therefore
        // ends with 4000 values: the 7 fixed ones and 3993 random ones.
        if (!std::isnan(f)) values.push_back(f);
    }
    SaveWriter w(File());
    w.Write("floats", values);
    w.Write("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(w.Save());
    SaveFile::ClearCache();
    const auto back = SaveFile::Load<std::vector<float>>("floats", File());
    // These two checks are ASSERTs because the loop dereferences the result and indexes it by the
    // size of the original list.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>((*back)[i]), std::bit_cast<std::uint32_t>(values[i])) << values[i];
    }
    EXPECT_TRUE(std::isnan(SaveFile::Load<float>("nan", 0.0f, File())));
}

TEST_F(SaveFileTest, TheCacheNoticesAFileReplacedBehindIt) {
    SaveWriter w(File());
    w.Write("coins", 1);
    ASSERT_TRUE(w.Save());
    // This read makes sure the old value is known to the cache before the file changes behind it.
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 1);
    std::string other = ReadFileText(File());
    // The matched text is 10 characters long and so is its replacement, so the file keeps its size
    // and a size check alone would miss the change.
    other.replace(other.find("\"value\": 1"), 10, "\"value\": 2");
    ASSERT_EQ(engine::DurableFile::Write(File(), other), std::nullopt);
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 2);
    // A removed file must be noticed as well: the cached entries may not answer for it.
    fs::remove(File());
    EXPECT_FALSE(SaveFile::KeyExists("coins", File()));
    EXPECT_FALSE(SaveFile::FileExists(File()));
}

TEST_F(SaveFileTest, AGroupsChangesReachTheDiskInOneWriteWhenItEnds) {
    {
        SaveWriter w(File());
        w.Write("coins", 1);
        ASSERT_TRUE(w.Save());
    }
    // The first write has to be finished before the text and the counter are recorded, or it would
    // be counted as the group's.
    engine::DurableWriter::WaitAll();
    const std::string before = ReadFileText(File());
    const std::uint64_t writes = engine::DurableWriter::writesDone();
    {
        engine::SaveGroup outer;
        {
            // Groups nest: when this one ends, its change to coins stays held because the outer
            // group is still open.
            engine::SaveGroup inner;
            SaveWriter w(File());
            w.Write("coins", 2);
            ASSERT_TRUE(w.Save());
        }
        SaveWriter w(File());
        w.Write("total", 0.99f);
        ASSERT_TRUE(w.Save());
        EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 2) << "reads see held changes";
        // Flush reports success although the change is still held, so true does not mean that the
        // data is on disk while a group is open.
        EXPECT_TRUE(SaveFile::Flush());
        engine::DurableWriter::WaitAll();
        EXPECT_EQ(ReadFileText(File()), before) << "nothing leaves while a group is open, not even on a flush";
        const auto pending = SaveFile::LoadRawString(File());
        ASSERT_TRUE(pending);
        EXPECT_NE(pending->find("\"total\""), std::string::npos) << "raw reads give what the file is about to hold";
    }
    engine::DurableWriter::WaitAll();
    // The two saves, coins in the inner group and total in the outer, reach the disk as one write.
    EXPECT_EQ(engine::DurableWriter::writesDone(), writes + 1);
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 2);
    EXPECT_EQ(SaveFile::Load<float>("total", 0.0f, File()), 0.99f);

    {
        engine::SaveGroup lost;
        SaveWriter w(File());
        w.Write("coins", 3);
        ASSERT_TRUE(w.Save());
        SaveFile::ClearCache(); // as a crash inside the group
    }
    engine::DurableWriter::WaitAll();
    // The held coins = 3 was dropped with the cache, so the end of the group had nothing to write
    // and the disk still says 2.
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 2);
}

// Valid JSON is not enough: the format name, the version, an object of entries and a type and
// value in each entry are all required. There is no earlier generation here to go back to, so the
// file simply counts as absent.
TEST_F(SaveFileTest, ForeignOrBrokenFilesAreMovedAsideOthersAreLeftAlone) {
    const std::string broken[] = {
        "",
        "not json",
        R"({"format": "another-app", "version": 1, "entries": {}})",
        R"({"version": 1, "entries": {}})",
        R"({"format": "quillrun-save", "version": 2, "entries": {}})",
        R"({"format": "quillrun-save", "version": 1, "entries": {"a": 1}})",
        R"({"format": "quillrun-save", "version": 1, "entries": {"a": {"type": "int"}}})",
        R"({"format": "quillrun-save", "version": 1, "entries": []})",
    };
    int n = 0;
    for (const std::string& content : broken) {
        ++n;
        { std::ofstream(File(), std::ios::binary | std::ios::trunc) << content; }
        LogCapture log;
        // Asking whether the file exists already reads and checks it, and that is what moves a bad
        // one aside.
        EXPECT_FALSE(SaveFile::FileExists(File())) << content;
        // The first file gets plain .bad and later ones a number: the second is .bad-2 and the
        // eighth .bad-8.
        const fs::path aside = File().string() + (n == 1 ? ".bad" : ".bad-" + std::to_string(n));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string())) << content;
        EXPECT_EQ(ReadFileText(aside), content);
    }
    // A folder in the file's place is reported and kept; saves are refused.
    fs::create_directory(File());
    LogCapture log;
    EXPECT_FALSE(SaveFile::FileExists(File()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder"));
    SaveWriter w(File());
    w.Write("coins", 1);
    EXPECT_FALSE(w.Save());
    EXPECT_FALSE(SaveFile::DeleteFile(File()));
    EXPECT_TRUE(fs::is_directory(File()));
    // The eight cases used the names up to .bad-8, so .bad-9 would be the next one if the folder
    // had been moved.
    EXPECT_FALSE(fs::exists(File().string() + ".bad-9"));
}

// Each landed save keeps the file it replaces as the previous generation. After save(1), save(2)
// and save(3) the file holds 3 and the previous one holds 2.
TEST_F(SaveFileTest, ADamagedSaveFallsBackToThePreviousGeneration) {
    const fs::path previous = engine::DurableFile::PreviousFor(File());
    // Each save lands before the next: saves handed over together keep only the newest.
    auto save = [&](int coins) {
        SaveWriter w(File());
        w.Write("coins", coins);
        ASSERT_TRUE(w.Save());
        engine::DurableWriter::WaitAll();
    };
    save(1);
    EXPECT_FALSE(fs::exists(previous)) << "the first write replaces nothing";
    save(2);
    save(3);
    EXPECT_NE(ReadFileText(previous).find("\"value\": 2"), std::string::npos);

    // Damaged by hand: the newest is moved aside and the one before it comes back.
    { std::ofstream(File(), std::ios::binary | std::ios::trunc) << "{\"format\": \"quillrun-save\", \"ver"; }
    SaveFile::ClearCache();
    {
        LogCapture log;
        EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "went back to the previous save"));
    }
    EXPECT_EQ(ReadFileText(File().string() + ".bad"), "{\"format\": \"quillrun-save\", \"ver");
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 2) << "written back in place";
    save(4);
    // The recovered 2 was back in the main file, so save(4) turned it into the previous
    // generation. The damaged text did not take that place.
    EXPECT_NE(ReadFileText(previous).find("\"value\": 2"), std::string::npos);

    // Both damaged: a new save, and nothing deleted.
    { std::ofstream(File(), std::ios::binary | std::ios::trunc) << "x"; }
    { std::ofstream(previous, std::ios::binary | std::ios::trunc) << "y"; }
    SaveFile::ClearCache();
    {
        LogCapture log;
        EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "starting a new save"));
    }
    // The name .bad is still taken by the first damaged file, so this one becomes .bad-2. The
    // unreadable previous file stays where it is.
    EXPECT_EQ(ReadFileText(File().string() + ".bad-2"), "x");
    EXPECT_EQ(ReadFileText(previous), "y");
    save(5);
    EXPECT_EQ(ReadFileText(previous), "y") << "a bad file is never kept as a generation";

    // Deleting the save deletes its generations too; setting it aside moves both.
    save(6);
    ASSERT_TRUE(SaveFile::DeleteFile(File()));
    EXPECT_FALSE(fs::exists(previous));
    // After the deletion 7 starts a new save and 8 replaces it, so 8 is the current file and 7 the
    // previous one. SetAside turns them into .old and .old.prev.
    save(7);
    save(8);
    const auto moved = SaveFile::SetAside(File(), "old");
    ASSERT_TRUE(moved.movedTo);
    EXPECT_EQ(*moved.movedTo, fs::path(File().string() + ".old"));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(previous));
    EXPECT_NE(ReadFileText(File().string() + ".old.prev").find("\"value\": 7"), std::string::npos);
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 0);
}

TEST_F(SaveFileTest, RawBytesReplaceTheFileOnlyWhenTheyAreASave) {
    SaveWriter w(File());
    w.Write("coins", 5);
    ASSERT_TRUE(w.Save());
    // Taken while coins is 5, so that restoring it at the end undoes the 70 from the raw text.
    ASSERT_TRUE(SaveFile::CreateBackup(File()));
    const std::string server = R"({"format": "quillrun-save", "version": 1, "entries": {
    "coins": {"type": "int", "value": 70}}})";
    EXPECT_FALSE(SaveFile::SaveRaw("<html>502</html>", File()));
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 5);
    ASSERT_TRUE(SaveFile::SaveRaw(server, File()));
    // Accepted text is stored exactly as given, with its own line breaks, and not laid out again
    // in the writer's format.
    EXPECT_EQ(SaveFile::LoadRawString(File()), server);
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 70);
    const auto bytes = SaveFile::LoadRawBytes(File());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), server);
    ASSERT_TRUE(SaveFile::RestoreBackup(File()));
    EXPECT_EQ(SaveFile::Load<int>("coins", 0, File()), 5);
    ASSERT_TRUE(SaveFile::DeleteFile(File()));
    EXPECT_FALSE(SaveFile::LoadRawString(File()));
    EXPECT_FALSE(SaveFile::CreateBackup(File()));
}

// Unlike a broken structure, a value that does not fit its type spoils only its own entry.
// 4294967296 is 2^32 and too large for a 32-bit int, 1e300 is far above the largest float of about
// 3.4e38, and one bad element refuses a whole list.
TEST_F(SaveFileTest, ValuesThatDoNotFitTheirTypeReadAsNothing) {
    const std::string text = R"({"format": "quillrun-save", "version": 1, "entries": {
    "big": {"type": "int", "value": 4294967296},
    "text": {"type": "int", "value": "12"},
    "huge": {"type": "float", "value": 1e300},
    "mixed": {"type": "int-list", "value": [1, "x"]},
    "pair": {"type": "int-int-dictionary", "value": [[1]]},
    "ok": {"type": "int", "value": -3}}})";
    // Raw text is accepted here because each entry has a type and a value; whether they fit
    // together is decided when the entry is loaded.
    ASSERT_TRUE(SaveFile::SaveRaw(text, File()));
    LogCapture log;
    EXPECT_EQ(SaveFile::Load<int>("big", 9, File()), 9);
    EXPECT_EQ(SaveFile::Load<int>("text", 9, File()), 9);
    EXPECT_EQ(SaveFile::Load<float>("huge", 9.0f, File()), 9.0f);
    EXPECT_FALSE(SaveFile::Load<std::vector<int>>("mixed", File()));
    // The extra parentheses keep the macro from splitting its argument at the comma in map<int,
    // int>.
    EXPECT_FALSE((SaveFile::Load<std::map<int, int>>("pair", File())));
    EXPECT_EQ(SaveFile::Load<int>("ok", 9, File()), -3);
    // One warning for each of the five refused entries and none for "ok".
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

} // namespace
