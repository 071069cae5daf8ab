// Scene and template files are data that may be broken or hostile: the build list's
// paths stay inside the assets folder, and nesting is cut off at a documented depth.
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AssetLoader;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;

class SceneFilesTest : public engine::testing::EngineFixture {
protected:
    // A chain of `length` objects, each the only child of the one before.
    static std::string Chain(int length) {
        // Chain(2) gives {"name": "L0", "children": [{"name": "L1"}]}. The first loop leaves every
        // object open, and the second closes them from the inside out.
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += R"({"name": "L)" + std::to_string(i) + "\"";
            if (i + 1 < length) text += R"(, "children": [)";
        }
        // Each "}]" closes an object and the children list around it; the final "}" closes L0,
        // which is in no list here.
        for (int i = 0; i < length; ++i) text += i + 1 < length ? "}]" : "}";
        return text;
    }
    // Follows the first child at each level and counts the root as well, so a lone object gives 1
    // and null gives 0.
    static int ChainLength(const GameObject* root) {
        int length = 0;
        for (const engine::Transform* t = root ? root->transform() : nullptr; t;
             t = t->childCount() > 0 ? t->GetChild(0) : nullptr) {
            ++length;
        }
        return length;
    }
};

TEST_F(SceneFilesTest, BuildListPathsThatLeaveTheAssetsFolderAreRefused) {
    ExpectErrorLog("[SceneManager] Scene 'Evil': path '");
    // A well-formed scene just outside the assets folder, so a missed check would load it.
    std::ofstream(assetsDir().parent_path() / "outside.json") << R"({"objects": [{"name": "Outsider"}]})";
    // Home is loaded first so that a refused load can be seen to leave the active scene in place.
    WriteScene("Home", R"({"objects": [{"name": "HomeRoot"}]})");
    WriteAsset("Scenes/Sub/Level.json", R"({"objects": [{"name": "LevelRoot"}]})");
    LoadSceneNow("Home");

    // Kept in a named string because the array below holds a pointer into it for the whole loop.
    const std::string absolute = (assetsDir().parent_path() / "outside.json").string();
    // The spellings cover a plain step up, steps hidden behind a folder, an absolute path, a
    // leading "./" and backslashes.
    const char* refused[] = {"../outside.json", "Scenes/../../outside.json", absolute.c_str(), "./../outside.json",
                             "Scenes\\..\\..\\outside.json"};
    for (const char* path : refused) {
        SceneManager::SetBuildList({{"Home", "Scenes/Home.json"}, {"Evil", path}});
        log().Clear();
        SceneManager::LoadScene("Evil");
        Step();
        EXPECT_EQ(GameObject::Find("Outsider"), nullptr) << path;
        EXPECT_EQ(SceneManager::GetActiveScene()->name, "Home") << path;
        EXPECT_TRUE(
            log().Contains(LogLevel::Error, "Scene 'Evil': path '" + std::string(path) + "' leaves the assets folder"))
            << path << "\n"
            << Errors();
    }

    // Folders inside the assets folder are still fine.
    SceneManager::SetBuildList({{"Home", "Scenes/Home.json"}, {"Level", "Scenes/Sub/Level.json"}});
    // LoadScene is followed by a Step before the result is checked, here and in the loop, whereas
    // LoadSceneNow needs none.
    SceneManager::LoadScene("Level");
    Step();
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr) << Errors();
}

TEST_F(SceneFilesTest, NestingBeyondTheLimitIsCutWithOneErrorNamingTheFile) {
    ExpectErrorLog("[Assets] Scenes/Deep.json: 'L0/L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/L11/L12/");
    constexpr int FULL = AssetLoader::MAX_CHILD_DEPTH + 1; // a root and MAX_CHILD_DEPTH levels below it
    struct Case {
        int length;
        bool cut;
    };
    // The lengths are exactly at the limit, one object over it and far over it. With a limit of
    // 100 levels below the root, these are chains of 101, 102 and 200.
    for (Case c : {Case{FULL, false}, Case{FULL + 1, true}, Case{200, true}}) {
        SCOPED_TRACE(c.length);
        WriteScene("Deep", R"({"objects": [)" + Chain(c.length) + R"(, {"name": "Sibling"}]})");
        log().Clear();
        ASSERT_NE(LoadSceneNow("Deep"), nullptr);
        Step();
        // The objects up to the limit are kept, so even the 200 chain loads with its first 101
        // objects.
        EXPECT_EQ(ChainLength(GameObject::Find("L0")), FULL);
        EXPECT_NE(GameObject::Find("Sibling"), nullptr) << "the rest of the file loads";
        // The cut is reported once for the chain and not once per dropped object: 99 objects are
        // lost at length 200, yet one error is logged.
        EXPECT_EQ(log().Count(LogLevel::Error), c.cut ? 1 : 0) << Errors();
        if (c.cut) {
            EXPECT_TRUE(log().Contains(LogLevel::Error, "Scenes/Deep.json: "));
            // The number is written out here, so changing MAX_CHILD_DEPTH means changing this text
            // as well.
            EXPECT_TRUE(log().Contains(LogLevel::Error, "nest deeper than 100 levels"));
        }
    }
}

TEST_F(SceneFilesTest, DeepTemplatesAreCutAtTheSameDepth) {
    ExpectErrorLog("[Assets] Resources/Prefabs/Deep.json: 'L0/L1/L2/L3/L4/L5/L6/L7/L8/L9/L");
    WriteResource("Prefabs/Deep.json", R"({"root": )" + Chain(200) + "}");
    GameObject* prefab = engine::Resources::Load<GameObject>("Prefabs/Deep");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(ChainLength(prefab), AssetLoader::MAX_CHILD_DEPTH + 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Resources/Prefabs/Deep.json: ")) << Errors();

    GameObject* copy = engine::Instantiate(prefab);
    Step();
    // The copy is made from the template as it was cut, so it has the same length.
    EXPECT_EQ(ChainLength(copy), AssetLoader::MAX_CHILD_DEPTH + 1);
}

} // namespace
