#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

namespace {

class FrameFlushTest : public engine::testing::EngineFixture {};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(FrameFlushTest, PreferencesWrittenInAFrameAreOnDiskAfterIt) {
    EXPECT_EQ(engine::PlayerPrefs::FilePath().parent_path(), dataDir());
    engine::PlayerPrefs::SetInt("LVMPROGRESS", 4);
    EXPECT_TRUE(engine::PlayerPrefs::isDirty());
    Step();
    EXPECT_FALSE(engine::PlayerPrefs::isDirty());
    EXPECT_NE(ReadFile(engine::PlayerPrefs::FilePath()).find("LVMPROGRESS"), std::string::npos);
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS"), 4);
}

} // namespace
