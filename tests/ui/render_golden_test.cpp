// Golden images of the rendering helpers on the shipped content, drawn by the software
// backend: icons of a coin and of the character (orthographic and perspective, with
// transparent corners), a snapshot with its backdrop and watermark, and "Main" at the
// lowest and the highest graphics quality (the world drawn into the scaled texture).
// QUILLRUN_UPDATE_GOLDEN=1 writes new references instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlBackend.h"
#include "services/settings/SettingManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/RunState.h"
#include "ui/render/PrefabToImage.h"
#include "ui/render/RenderTextures.h"

namespace {

using namespace engine;

const std::filesystem::path GOLDEN = std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR).parent_path() / "ui/golden";

class ShippedContentTest : public ::testing::Test {
protected:
    void Boot(int width, int height) {
        Log::SetConsoleEnabled(false);
        Graphics::SetBackend(SdlBackend::CreateSoftware(width, height));
        clock = std::make_shared<ManualClock>();
        EngineOptions options;
        options.assetsDir = QUILLRUN_ASSETS_DIR;
        options.clock = clock;
        options.dataDir = temp.path();
        ASSERT_TRUE(Engine::Init(options));
        Tolvane::SettingManager::ResetForTests();
        Tolvane::ScalingRenderTextureManager::ResetForTests();
        Tolvane::ImageCreator::ResetForTests();
        // As in a fresh process: earlier tests of this program leave the quality level they
        // chose, the game's databases of the engine they booted and their permanent objects'
        // balances (a test that spent coins showed its balance on this menu).
        engine::DisplaySettings::ResetForTests();
        Quillrun::testing::ResetRunState();
    }
    void TearDown() override {
        Tolvane::ScalingRenderTextureManager::ResetForTests();
        Engine::Shutdown();
        Graphics::SetBackend(nullptr);
        Tolvane::SettingManager::ResetForTests();
        Log::SetConsoleEnabled(true);
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(1.0 / 60.0);
            Engine::Step();
        }
    }
    static GameObject* FindIn(GameObject* g, const std::string& name) {
        if (!g) return nullptr;
        if (g->name == name) return g;
        for (const auto& c : g->children()) {
            if (GameObject* f = FindIn(c.get(), name)) return f;
        }
        return nullptr;
    }
    engine::testing::TempDir temp;
    std::shared_ptr<ManualClock> clock;
};

TEST_F(ShippedContentTest, IconsOfTheCoinAndTheCharacter) {
    Boot(480, 800);
    ASSERT_TRUE(Engine::LoadScene("Main"));
    Step(2);
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    GameObject* model = FindIn(player, "Model");
    GameObject* coin = FindIn(Resources::Load<GameObject>("Prefabs/Floors/Buffer"), "Coin");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(coin, nullptr);
    // Four 64 x 64 icons side by side: coin, coin in perspective, character, character in perspective.
    PixelImage sheet{256, 64, std::vector<Color32>(256 * 64)};
    int slot = 0;
    for (GameObject* subject : {coin, model}) {
        for (bool orthographic : {true, false}) {
            const Vector3 angle = orthographic ? Vector3(0, 0, -1) : Vector3(-20, -35, 0);
            std::unique_ptr<Texture2D> icon =
                Tolvane::PrefabToImage::GetTextureWithAlphaInstant(subject, 64, 64, orthographic, angle);
            ASSERT_NE(icon, nullptr);
            for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}}) {
                EXPECT_EQ(icon->GetPixel32(x, y).a, 0) << subject->name << " corners are transparent";
            }
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) sheet.pixels[static_cast<std::size_t>(y) * 256 + slot * 64 + x] = icon->GetPixel32(x, y);
            }
            ++slot;
        }
    }
    engine::testing::ExpectImageMatchesGolden(sheet, GOLDEN / "icons.png", true);
}

TEST_F(ShippedContentTest, SnapshotWithBackdropAndWatermark) {
    Boot(480, 800);
    ASSERT_TRUE(Engine::LoadScene("Main"));
    Step(2);
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    std::unique_ptr<Texture2D> shot;
    GameObject* spot = GameObject::Create("Spot");
    spot->transform()->SetPosition(player->transform()->position() + Vector3(0, 2, -10));
    Tolvane::ImageCreator::CreateImage(spot->transform(), true, true,
                                       [&](std::unique_ptr<Texture2D> t) { shot = std::move(t); });
    ASSERT_NE(shot, nullptr);
    engine::testing::ExpectImageMatchesGolden(PixelImage{shot->width(), shot->height(), shot->GetPixels32()},
                                              GOLDEN / "snapshot.png");
}

class MainQualityTest : public ShippedContentTest {
protected:
    void MainAt(Tolvane::SettingManager::GraphicsSetting quality, const char* file, int height) {
        Boot(480, 800);
        PlayerPrefs::SetInt(Tolvane::SettingManager::PREFS_GRAPHICS_SETTING, static_cast<int>(quality));
        Tolvane::SettingManager::ResetForTests();
        ASSERT_TRUE(Engine::LoadScene("Main"));
        Step(45);
        RenderTexture* world = Tolvane::ScalingRenderTextureManager::renderTexture();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->height(), height);
        engine::testing::ExpectScreenMatchesGolden(GOLDEN / file, 480, 800);
    }
};

TEST_F(MainQualityTest, MainAtTheLowestQuality) {
    MainAt(Tolvane::SettingManager::GraphicsSetting::Fastest, "main_fastest.png", 360);
}

TEST_F(MainQualityTest, MainAtTheHighestQuality) {
    MainAt(Tolvane::SettingManager::GraphicsSetting::Best, "main_best.png", 720);
}

} // namespace
