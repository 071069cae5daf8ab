#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/DurableWriter.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineFixture.h"
#include <string>

namespace {

class FrameFlushTest : public engine::testing::EngineFixture {};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame hands the changes to the writer thread without waiting for the disk.
TEST_F(FrameFlushTest, PreferencesWrittenInAFrameLeaveWithItAndReachTheDisk) {
    EXPECT_EQ(engine::PlayerPrefs::FilePath().parent_path(), dataDir());
    engine::PlayerPrefs::SetInt("LVMPROGRESS", 4);
    EXPECT_TRUE(engine::PlayerPrefs::isDirty());
    Step();
    const auto file = engine::PlayerPrefs::FilePath();
    const std::string handedOver = engine::DurableWriter::PendingBytes(file).value_or(ReadFile(file));
    EXPECT_NE(handedOver.find("LVMPROGRESS"), std::string::npos);
    engine::DurableWriter::WaitAll();
    EXPECT_FALSE(engine::PlayerPrefs::isDirty());
    EXPECT_NE(ReadFile(engine::PlayerPrefs::FilePath()).find("LVMPROGRESS"), std::string::npos);
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS"), 4);
}

// A string that is not valid UTF-8 (bytes cut mid-character, binary text) comes back from
// the preference file exactly as it was stored, next to ordinary ones.
TEST_F(FrameFlushTest, PreferenceStringsKeepBytesThatAreNotUtf8) {
    ExpectErrorLog("[PlayerPrefs] Load - unreadable preference file");
    const std::string cut("Zo\xC3", 3);
    const std::string binary("\xFF\x00\x80|x", 5);
    engine::PlayerPrefs::SetString("cut", cut);
    engine::PlayerPrefs::SetString("binary", binary);
    engine::PlayerPrefs::SetString("plain", "caf\xC3\xA9");
    ASSERT_TRUE(engine::PlayerPrefs::Flush());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("cut"), cut);
    EXPECT_EQ(engine::PlayerPrefs::GetString("binary"), binary);
    EXPECT_EQ(engine::PlayerPrefs::GetString("plain"), "caf\xC3\xA9");
    EXPECT_EQ(Errors(), "");

    // Malformed string entries make the file unreadable: logged and moved aside, no crash.
    for (const char* entry : {R"({"type": "string", "value": 5})", R"({"type": "string", "bytes": "zz"})",
                              R"({"type": "string", "value": "x", "bytes": 7})"}) {
        SCOPED_TRACE(entry);
        {
            std::ofstream out(engine::PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc);
            out << R"({"version": 1, "entries": {"k": )" << entry << "}}";
        }
        log().Clear();
        engine::PlayerPrefs::Reload();
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "unreadable preference file"));
    }
}

} // namespace
