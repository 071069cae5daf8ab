// Every scene of the build list and every object template the game ships loads
// without an error: a clash of ids or a missing type in a merged asset shows here
// before anyone starts the game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "tests/services/ServicesFixture.h"

namespace {

std::string ErrorsOf(const engine::LogCapture& log, bool sdkAnswersAllowed = false) {
    std::string out;
    for (const engine::LogEntry& e : log.entries()) {
        // The SDK test logs each answer of the SDK at error level, on purpose.
        if (sdkAnswersAllowed && e.message.starts_with("OrlambPelluxPack.")) continue;
        if (e.level == engine::LogLevel::Error) out += e.message + "\n";
    }
    return out;
}

// Resource paths (no extension, "/" separated) of the JSON files that hold objects.
std::vector<std::string> TemplatePaths() {
    const std::filesystem::path root = std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Resources";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !(doc.contains("root") || doc.contains("objects"))) continue;
        std::filesystem::path rel = std::filesystem::relative(entry.path(), root);
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ShippedAssetsTest : public ServicesTest {};

TEST_F(ShippedAssetsTest, EveryBuildSceneLoadsWithoutErrorsAndMainHasOneMainCamera) {
    const auto& scenes = engine::SceneManager::buildScenes();
    ASSERT_FALSE(scenes.empty());
    for (const engine::SceneInfo& info : scenes) {
        engine::LogCapture log;
        ASSERT_NE(engine::SceneManager::LoadSceneNow(info.name), nullptr) << info.name;
        Step(2);
        EXPECT_EQ(ErrorsOf(log, info.name == "SDKTest"), "") << "scene " << info.name;
        const std::size_t cameras = engine::GameObject::FindGameObjectsWithTag("MainCamera").size();
        if (info.name == "Main")
            EXPECT_EQ(cameras, 1u);
        else
            EXPECT_LE(cameras, 1u) << info.name;
    }
}

TEST_F(ShippedAssetsTest, EveryObjectTemplateLoadsAndInstantiatesWithoutErrors) {
    const std::vector<std::string> paths = TemplatePaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        engine::LogCapture log;
        auto* root = engine::Resources::Load<engine::GameObject>(path);
        ASSERT_NE(root, nullptr) << path << "\n" << ErrorsOf(log);
        engine::GameObject* copy = engine::Instantiate(root);
        Step(1);
        engine::DestroyImmediate(copy);
        EXPECT_EQ(ErrorsOf(log), "") << "template " << path;
    }
}

} // namespace
