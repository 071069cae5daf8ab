// File and folder helpers on real files in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/files/FileUtils.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using Tolvane::FileUtils;

namespace {

// Gives the tests short names relative to the data folder of the engine fixture, while FileUtils
// mostly receives the full paths made by At.
class FileUtilsTest : public engine::testing::EngineFixture {
protected:
    std::string At(const std::string& relative) const { return (dataDir() / relative).string(); }
    // Creates the parent folders first, because an ofstream does not. An existing file is
    // truncated, which the tests use to change the content of a file.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories(fs::path(At(relative)).parent_path());
        std::ofstream(At(relative)) << text;
    }
    // A file that cannot be opened reads as empty text, so comparing with the expected content
    // also proves that the file exists.
    std::string Read(const std::string& relative) const {
        std::ifstream in(At(relative));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The replace option drops the other permission bits as well, leaving nothing but read access
    // for the owner.
    void MakeReadOnly(const std::string& relative) {
        fs::permissions(At(relative), fs::perms::owner_read, fs::perm_options::replace);
    }
};

TEST_F(FileUtilsTest, KindOfAPathThatMayNotExist) {
    Write("real.txt", "x");
    fs::create_directories(At("folder.d"));
    // For a path that does not exist the text decides: a trailing slash or a missing extension
    // means a folder, an extension means a file. Blanks at the end do not count, so a/b.txt
    // followed by two spaces is still a file. The last two columns are opposites throughout.
    struct Case {
        std::string path;
        bool isFile;
        bool isDirectory;
    } cases[] = {
        {"a/b/", false, true},         {"a/b", false, true},
        {"a/b.txt", true, false},      {"a/b.txt  ", true, false},
        {At("real.txt"), true, false}, {At("folder.d"), false, true}, // an existing folder wins over its extension
        {"a/b.  ", false, true},                                      // a blank extension is none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::IsFile(c.path), c.isFile) << c.path;
        EXPECT_EQ(FileUtils::IsDirectory(c.path), c.isDirectory) << c.path;
    }
}

TEST_F(FileUtilsTest, ValidateCreatesMissingFoldersButNoFile) {
    // Only the parent part of the path is created: one and one/two appear, while report.txt does
    // not.
    FileUtils::Validate(At("one/two/report.txt"));
    EXPECT_TRUE(fs::is_directory(At("one/two")));
    EXPECT_FALSE(fs::exists(At("one/two/report.txt")));
}

TEST_F(FileUtilsTest, ReadOnlyFilesAreReportedAndStillRemoved) {
    Write("locked/file.txt", "x");
    MakeReadOnly("locked/file.txt");
    EXPECT_FALSE(FileUtils::IsWritable(At("locked/file.txt")));
    // A missing file counts as not writable, so a false result alone does not mean that the file
    // is read only.
    EXPECT_FALSE(FileUtils::IsWritable(At("locked/none.txt")));
    FileUtils::UnsetReadOnly(At("locked/file.txt"));
    EXPECT_TRUE(FileUtils::IsWritable(At("locked/file.txt")));
    // The warning only reports what was found. The file has already been made writable, as the
    // line above checks.
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "FileUtils:UnsetReadOnly - File is read only"));
    log().Clear();
    FileUtils::UnsetReadOnly(At("locked/file.txt")); // writable now: silent
    EXPECT_TRUE(log().entries().empty());

    // Locks one file at the top and one a level deeper, so the deletion has to cope with read-only
    // files throughout the tree.
    MakeReadOnly("locked/file.txt");
    Write("locked/deep/inner.txt", "y");
    MakeReadOnly("locked/deep/inner.txt");
    EXPECT_TRUE(FileUtils::DeleteDirectory(At("locked")));
    EXPECT_FALSE(fs::exists(At("locked")));
    // The file went with its folder, so this call finds nothing: it returns false and logs a
    // warning.
    EXPECT_FALSE(FileUtils::DeleteFile(At("locked/file.txt"), true));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "FileUtils:DeleteFile - File not exists at"));
}

TEST_F(FileUtilsTest, EmptyDirectoryKeepsExcludedNamesWithTheirContent) {
    // A file named keep in one folder, a folder named keep in the other.
    Write("files/keep", "file");
    Write("files/drop.txt", "x");
    Write("files/sub/keep", "a kept name deeper down goes with its folder");
    Write("folders/keep/inner.txt", "kept");
    Write("folders/other/inner.txt", "x");
    // The excluded name applies to the direct children only, whether file or folder. The keep
    // inside sub does not save sub, whereas the folder named keep retains its content.
    ASSERT_TRUE(FileUtils::EmptyDirectory(At("files"), {"keep"}));
    ASSERT_TRUE(FileUtils::EmptyDirectory(At("folders"), {"keep"}));
    EXPECT_EQ(Read("files/keep"), "file");
    EXPECT_FALSE(fs::exists(At("files/drop.txt")));
    EXPECT_FALSE(fs::exists(At("files/sub")));
    EXPECT_EQ(Read("folders/keep/inner.txt"), "kept");
    EXPECT_FALSE(fs::exists(At("folders/other")));
    // With no exclusions the kept folder goes too, but the emptied folder itself remains.
    ASSERT_TRUE(FileUtils::EmptyDirectory(At("folders")));
    EXPECT_TRUE(fs::is_empty(At("folders")));
}

TEST_F(FileUtilsTest, CopyDirectorySkipsFinderFilesAtEveryDepth) {
    // Announces an error that this test provokes on purpose, by the refused copy further down.
    ExpectErrorLog("FileUtils:CopyFile -");
    Write("src/a.txt", "a");
    Write("src/.DS_Store", "junk");
    Write("src/sub/b.txt", "b");
    Write("src/sub/.DS_Store", "junk");
    ASSERT_TRUE(FileUtils::Copy(At("src"), At("dst")));
    EXPECT_EQ(Read("dst/a.txt"), "a");
    EXPECT_EQ(Read("dst/sub/b.txt"), "b");
    EXPECT_FALSE(fs::exists(At("dst/.DS_Store")));
    EXPECT_FALSE(fs::exists(At("dst/sub/.DS_Store")));
    // Without overwrite an existing destination is a failure, and the file is kept.
    Write("src/a.txt", "new");
    EXPECT_FALSE(FileUtils::CopyFile(At("src/a.txt"), At("dst/a.txt"), false));
    EXPECT_EQ(Read("dst/a.txt"), "a");
    // Overwriting is the default: leaving out the last argument replaces the content that the call
    // with false had kept.
    EXPECT_TRUE(FileUtils::CopyFile(At("src/a.txt"), At("dst/a.txt")));
    EXPECT_EQ(Read("dst/a.txt"), "new");
    EXPECT_FALSE(FileUtils::Copy(At("nothing"), At("dst2")));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "FileUtils:Copy - Can't find source folder/file at"));
}

TEST_F(FileUtilsTest, RenameOntoAFileKeepsTheOldTargetAsABackup) {
    Write("save.json", "new");
    Write("live.json", "old");
    // The old target moves aside to live.json.bak, then save.json takes its place. Only one backup
    // is held, so after the second rename it contains new, and the text old is gone.
    ASSERT_TRUE(FileUtils::Rename(At("save.json"), At("live.json")));
    EXPECT_EQ(Read("live.json"), "new");
    EXPECT_EQ(Read("live.json.bak"), "old");
    EXPECT_FALSE(fs::exists(At("save.json")));
    // A second rename replaces the older backup.
    Write("save.json", "newer");
    ASSERT_TRUE(FileUtils::Rename(At("save.json"), At("live.json")));
    EXPECT_EQ(Read("live.json"), "newer");
    EXPECT_EQ(Read("live.json.bak"), "new");

    Write("from/x.txt", "x");
    Write("to/old.txt", "o");
    // A folder target is replaced, not merged: old.txt does not survive beside x.txt.
    ASSERT_TRUE(FileUtils::Rename(At("from"), At("to")));
    EXPECT_EQ(Read("to/x.txt"), "x");
    EXPECT_FALSE(fs::exists(At("to/old.txt")));
    // The source has already been moved away, so repeating the call fails with a warning and
    // returns false.
    EXPECT_FALSE(FileUtils::Rename(At("from"), At("to")));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "FileUtils:Rename - Can't find source folder/file at"));
}

TEST_F(FileUtilsTest, EmptyFoldersAreRemovedDepthFirst) {
    ExpectErrorLog("FileUtils:DeleteEmptyDirsRecursively - Can't find folder at");
    // Only c is empty at the start. Removing it empties b, and removing b empties a, so the whole
    // chain disappears only if children are handled before their parents.
    fs::create_directories(At("root/a/b/c"));
    Write("root/kept/file.txt", "x");
    ASSERT_TRUE(FileUtils::DeleteEmptyDirsRecursively(At("root")));
    EXPECT_FALSE(fs::exists(At("root/a")));
    EXPECT_TRUE(fs::exists(At("root/kept/file.txt")));
    // The one folder counted is kept, which its file protects from removal.
    EXPECT_EQ(FileUtils::GetDirectoryCount(At("root")), 1);
    EXPECT_FALSE(FileUtils::DeleteEmptyDirsRecursively(At("absent")));
}

TEST_F(FileUtilsTest, FileNameValidity) {
    // A valid name comes back unchanged. Otherwise slashes and trailing dots become an underscore,
    // with a run of them giving just one: a/b.. becomes a_b_, and //.. becomes a single
    // underscore. Dots elsewhere stay, as in a_.b_ made from a/.b. with its final dot replaced.
    struct Case {
        const char* name;
        bool valid;
        const char* made;
    } cases[] = {
        {"report.txt", true, "report.txt"}, {"report.", false, "report_"}, {"a//b", false, "a_b"},
        {"a/b..", false, "a_b_"},           {"dir/", false, "dir_"},       {"a..b", true, "a..b"},
        {"a/.b.", false, "a_.b_"},          {"//..", false, "_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::IsValidFileName(c.name), c.valid) << c.name;
        EXPECT_EQ(FileUtils::MakeValidFileName(c.name), c.made) << c.name;
    }
}

TEST_F(FileUtilsTest, PersistentNamesStayInsideTheDataFolder) {
    ExpectErrorLog("Test - filename must stay inside the data folder:");
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"shot.png", true},         {"shots/today.png", true}, {"..", false},
        {"../outside.png", false},  {"a/../../b.png", false},  {"/etc/passwd", false},
        {"..\\outside.png", false}, {"name..png", true},       {"./shot.png", false},
    };
    for (const Case& c : cases) {
        // Clearing in each round ties the error to the current name. A name is either accepted
        // without this error or refused with it.
        log().Clear();
        auto path = FileUtils::PersistentDataPath(c.name, "Test");
        // Whole path parts are judged, not the mere presence of two dots: name..png passes. The
        // name ./shot.png is refused although it would resolve inside the folder, and a backslash
        // is not accepted as a way around the parent check.
        EXPECT_EQ(path.has_value(), c.accepted) << c.name;
        EXPECT_EQ(log().Contains(LogLevel::Error, "must stay inside the data folder"), !c.accepted) << c.name;
    }
    Write("victim.txt", "x");
    EXPECT_TRUE(FileUtils::DeletePersistentDataFile("victim.txt"));
    EXPECT_FALSE(fs::exists(At("victim.txt")));
}

} // namespace
