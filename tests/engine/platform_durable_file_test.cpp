/*
 * Runs file reads, replacing writes, background writes and JSON parsing against real files in
 * temporary folders, and provokes failures with things such as a folder standing where a temporary
 * file must go. DurableFile does its work within the call and returns the outcome. DurableWriter
 * takes bytes through Submit and writes them on another thread, so its tests wait before they
 * judge the result. The writer is reached through static calls and so is shared by the tests of
 * one process. The last test starts the engine on a data path that is a file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/DurableWriter.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::DurableFile;
using engine::LogCapture;
using engine::LogLevel;
using Status = DurableFile::ReadStatus;

using engine::testing::ReadFileText;

TEST(DurableFileTest, ReadTellsAFileFromWhatIsNotOne) {
    engine::testing::TempDir temp;
    const fs::path folder = temp.path();
    std::ofstream(folder / "file") << "abc";
    std::ofstream(folder / "empty");
    fs::create_directory(folder / "folder");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::ofstream(folder / "huge").close();
    fs::resize_file(folder / "huge", DurableFile::MAX_BYTES + 1); // sparse: nothing is written
    std::ofstream(folder / "at-limit") << std::string(1000, 'x');
    const struct {
        const char* name;
        Status status;
        const char* bytes;
    } cases[] = {
        {"file", Status::Ok, "abc"},      {"empty", Status::Ok, ""},
        {"missing", Status::Missing, ""}, {"file/below", Status::Missing, ""},
        {"folder", Status::NotAFile, ""}, {"fifo", Status::NotAFile, ""}, // must not block on open
        {"huge", Status::TooLarge, ""},   {"/dev/zero", Status::NotAFile, ""},
    };
    for (const auto& c : cases) {
        // /dev/zero never runs out of bytes and is no regular file, so it has to be turned away by
        // its type and not by reading up to the limit.
        const auto read = DurableFile::Read(c.name[0] == '/' ? fs::path(c.name) : folder / c.name);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        // Missing carries no error text, just like Ok, and both can have empty bytes. Callers have
        // to look at the status to tell an absent file from an empty one.
        EXPECT_EQ(read.error.empty(), c.status == Status::Ok || c.status == Status::Missing) << c.name;
    }
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and fail with 999.
    EXPECT_EQ(DurableFile::Read(folder / "at-limit", 1000).status, Status::Ok);
    EXPECT_EQ(DurableFile::Read(folder / "at-limit", 999).status, Status::TooLarge);
}

// Every parse of a file goes through JsonText: too deep a nesting is refused before
// the library recurses over it, and whatever the library throws becomes a reason.
TEST(JsonTextTest, DeepOrOverflowingDocumentsAreRefusedWithAReason) {
    // The deepest nesting still accepted: exactly this many brackets parse, one more is refused.
    const int limit = engine::JsonText::MAX_DEPTH;
    const struct {
        std::string text;
        const char* reason; // empty: parsed
    } cases[] = {
        {std::string(1'000'000, '[') + std::string(1'000'000, ']'), "nested deeper than"},
        {std::string(limit + 1, '{'), "nested deeper than"},
        {std::string(limit, '[') + std::string(limit, ']'), ""},
        {"[\"" + std::string(10'000, '[') + "\"]", ""}, // brackets inside a text do not count
        {R"(["\"[[["])", ""},
        {"[0.4e006699]", "number overflow"},
        {"[-1e400]", "number overflow"},
        {"{\"a\": \"\xff\"}", "invalid"},
        {"", "parse"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto parsed = engine::JsonText::Parse(c.text, &why);
        // An empty reason starts with the terminating zero, so !*c.reason is true and a parsed
        // value is expected.
        EXPECT_EQ(parsed.has_value(), !*c.reason) << c.text.substr(0, 40);
        // Searching for an empty text succeeds in any string, so this line tests only the refused
        // cases.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(DurableFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    engine::testing::TempDir temp;
    const fs::path file = temp.path() / "made" / "on" / "demand.data";
    // The length is given because the text holds a zero byte: 5 + 1 + 5 = 11. Without it the
    // string would end after "first". The parent folders do not exist yet, so Write has to create
    // them, and nullopt means success.
    ASSERT_EQ(DurableFile::Write(file, std::string("first\0bytes", 11)), std::nullopt);
    EXPECT_EQ(ReadFileText(file), std::string("first\0bytes", 11));
    ASSERT_EQ(DurableFile::Write(file, "2"), std::nullopt);
    EXPECT_EQ(ReadFileText(file), "2");
    EXPECT_FALSE(fs::exists(DurableFile::TemporaryFor(file)));
}

TEST(DurableFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    engine::testing::TempDir temp;
    const fs::path file = temp.path() / "save.data";
    ASSERT_EQ(DurableFile::Write(file, "old"), std::nullopt);
    // The temporary cannot be made.
    fs::create_directory(DurableFile::TemporaryFor(file));
    // New bytes go to the temporary first and reach the target by a rename, so a failure at this
    // stage cannot touch the old content.
    EXPECT_NE(DurableFile::Write(file, "new"), std::nullopt);
    EXPECT_EQ(ReadFileText(file), "old");
    fs::remove(DurableFile::TemporaryFor(file));
    // The target is a folder: the rename fails and the temporary goes.
    const fs::path folderTarget = temp.path() / "dir.data";
    fs::create_directory(folderTarget);
    EXPECT_NE(DurableFile::Write(folderTarget, "new"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folderTarget));
    EXPECT_FALSE(fs::exists(DurableFile::TemporaryFor(folderTarget)));
}

// Bytes handed over while earlier ones wait replace them: the newest bytes of a
// file win, and a burst costs far fewer writes than it has handovers.
TEST(DurableWriterTest, TheNewestBytesOfEachFileWin) {
    using engine::DurableWriter;
    engine::testing::TempDir temp;
    const fs::path a = temp.path() / "a.data";
    const fs::path b = temp.path() / "b.data";
    // The count runs on for the whole process, so only the difference from here says anything
    // about this test.
    const std::uint64_t before = DurableWriter::writesDone();
    // 501 rounds for two files make 1002 handovers, yet fewer than 500 writes may result.
    for (int i = 0; i <= 500; ++i) {
        DurableWriter::Submit(a, "a" + std::to_string(i));
        DurableWriter::Submit(b, "b" + std::to_string(i), {.keepPrevious = true});
        // The writer thread may already have taken these bytes to disk, in which case nothing is
        // pending. The fallback equals the expected text, so both timings pass, and only older
        // bytes still pending would fail.
        EXPECT_EQ(DurableWriter::PendingBytes(a).value_or("a" + std::to_string(i)), "a" + std::to_string(i));
    }
    DurableWriter::WaitAll();
    EXPECT_FALSE(DurableWriter::StateOf(a).busy);
    EXPECT_EQ(DurableWriter::PendingBytes(a), std::nullopt);
    EXPECT_EQ(ReadFileText(a), "a500");
    EXPECT_EQ(ReadFileText(b), "b500");
    EXPECT_LT(DurableWriter::writesDone() - before, 500u);
    DurableWriter::Submit(b, "b501", {.keepPrevious = true});
    EXPECT_EQ(ReadFileText(DurableFile::PreviousFor(b)), "b500");
}

// A failed write keeps its bytes, in memory only, until it is retried, replaced
// or dropped; a failure never keeps the file's previous generation the wrong way.
TEST(DurableWriterTest, AFailedWriteKeepsItsBytesUntilRetriedOrDropped) {
    using engine::DurableWriter;
    engine::testing::TempDir temp;
    const fs::path file = temp.path() / "save.data";
    ASSERT_EQ(DurableFile::Write(file, "old"), std::nullopt);
    // While this folder occupies the temporary's path, each write of the file fails; removing it
    // clears the way.
    fs::create_directory(DurableFile::TemporaryFor(file));
    DurableWriter::Submit(file, "new");
    DurableWriter::Wait(file);
    auto state = DurableWriter::StateOf(file);
    EXPECT_FALSE(state.busy);
    ASSERT_TRUE(state.failure);
    // A failed write is no longer busy but its bytes still count as pending, so an idle writer
    // does not mean that everything is on disk.
    EXPECT_EQ(DurableWriter::PendingBytes(file), "new");
    EXPECT_EQ(ReadFileText(file), "old");
    EXPECT_TRUE(DurableWriter::Retry(file));
    DurableWriter::Wait(file);
    EXPECT_TRUE(DurableWriter::StateOf(file).failure) << "still failing";

    // Newer bytes take the failed write's place; once the way is clear they land.
    fs::remove(DurableFile::TemporaryFor(file));
    // These bytes replace "new", which was handed over without keepPrevious. The flag given now
    // does not make up for that, so no previous copy of "old" appears.
    DurableWriter::Submit(file, "newer", {.keepPrevious = true});
    DurableWriter::Wait(file);
    EXPECT_FALSE(DurableWriter::StateOf(file).failure);
    EXPECT_EQ(ReadFileText(file), "newer");
    EXPECT_FALSE(fs::exists(DurableFile::PreviousFor(file))) << "the first handover did not vouch for the old file";

    fs::create_directory(DurableFile::TemporaryFor(file));
    DurableWriter::Submit(file, "lost");
    DurableWriter::Wait(file);
    // The wait before this lets the write fail first, so Discard drops bytes that are being held.
    // After it Retry returns false, as there is nothing left to write.
    DurableWriter::Discard(file);
    EXPECT_EQ(DurableWriter::PendingBytes(file), std::nullopt);
    EXPECT_FALSE(DurableWriter::Retry(file));
    fs::remove(DurableFile::TemporaryFor(file));
    EXPECT_EQ(ReadFileText(file), "newer");
}

// A forked child inherits no half-done write and writes with a thread of its own.
TEST(DurableWriterTest, AForkedChildWritesOnItsOwn) {
    using engine::DurableWriter;
    engine::testing::TempDir temp;
    const fs::path parentFile = temp.path() / "parent.data";
    const fs::path childFile = temp.path() / "child.data";
    // Fifty handovers in a row make it likely that the writer still has work when the process
    // forks.
    for (int i = 0; i < 50; ++i) DurableWriter::Submit(parentFile, std::string(4096, static_cast<char>('a' + i % 26)));
    // fork copies only the calling thread. The parent's writer thread does not exist in the child,
    // so without a new one WaitAll there would never see the write finish.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Pending bytes seen here would mean that parent and child could both write the same file.
        const bool inherited = DurableWriter::PendingBytes(parentFile).has_value();
        DurableWriter::Submit(childFile, "child");
        DurableWriter::WaitAll();
        // _exit skips destructors and exit handlers, so the child does not remove the temporary
        // folder that the parent still uses. The exit code carries the result: 2 for inherited
        // bytes, 3 for a failed write, 0 for success.
        _exit(inherited ? 2 : DurableWriter::StateOf(childFile).failure ? 3 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if a signal ended the child, in which case the exit code below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileText(childFile), "child");
    DurableWriter::WaitAll();
    // The last handover has i = 49, and 49 % 26 = 23, so the file must be filled with 'x'.
    EXPECT_EQ(ReadFileText(parentFile), std::string(4096, static_cast<char>('a' + 49 % 26)));
}

TEST(DurableFileTest, MoveAsideKeepsEarlierCopies) {
    engine::testing::TempDir temp;
    const fs::path file = temp.path() / "a.data";
    // Numbers start at 1 and the first has no suffix: .bad, .bad-2, .bad-3.
    auto nameFor = [&](int n) { return fs::path(file.string() + (n == 1 ? ".bad" : ".bad-" + std::to_string(n))); };
    for (const char* content : {"one", "two", "three"}) {
        // The file is made again each round because the move took it away.
        std::ofstream(file) << content;
        const auto moved = DurableFile::MoveAside(file, nameFor);
        ASSERT_TRUE(moved.movedTo) << moved.error;
        EXPECT_EQ(ReadFileText(*moved.movedTo), content);
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFileText(file.string() + ".bad"), "one");
    EXPECT_EQ(ReadFileText(file.string() + ".bad-3"), "three");
    const auto missing = DurableFile::MoveAside(temp.path() / "nothing", nameFor);
    // Unlike Read, MoveAside treats a missing file as an error with a text.
    EXPECT_FALSE(missing.movedTo);
    EXPECT_FALSE(missing.error.empty());
}

TEST(DataFolderIsAFileTest, InitReportsTheFileAndNotAMissingAssetsFolder) {
    engine::testing::TempDir temp;
    const fs::path notAFolder = temp.path() / "data";
    std::ofstream(notAFolder) << "x";
    LogCapture log;
    engine::EngineOptions options;
    options.assetsDir = QUILLRUN_ASSETS_DIR;
    options.dataDir = notAFolder;
    EXPECT_FALSE(engine::Engine::Init(options));
    // Init has returned false, so Shutdown must also cope with an engine that did not start.
    engine::Engine::Shutdown();
    EXPECT_TRUE(log.Contains(LogLevel::Error, notAFolder.string() + " is a file, not a folder"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "assets folder"));
    EXPECT_EQ(ReadFileText(notAFolder), "x");
}

} // namespace
