#include <filesystem>

#include <gtest/gtest.h>

#include "economy/CurrencyDisplays.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

const std::filesystem::path GOLDEN = std::filesystem::path(QUILLRUN_TESTS_DIR) / "economy/golden/coin_gain.png";

// "Main" in the portrait window, on the menu, 0.7 s into a gain of 45 coins: icons
// burst from the middle and fly into the coin counter, labelled "+45".
TEST(GainEffectGolden, CoinsFlyIntoTheMenusCounter) {
    PilotOptions options;
    options.software = true;
    options.draw = false;
    options.width = 480;
    options.height = 800;
    options.startFromMenu = true;
    RunPilot pilot(options);
    while (pilot.frame() < 30) pilot.Frame();
    ASSERT_FALSE(pilot.runStarted()) << "still on the menu";
    CoinFxPanel::ShowCoins(45, 2.0f);
    while (pilot.frame() < 72) pilot.Frame();
    engine::testing::ExpectScreenMatchesGolden(GOLDEN, options.width, options.height);
}

// The effect's canvas outlives a reload of "Main": the reloaded copy gives way, and the
// kept one draws for the new scene's camera and still plays.
TEST(GainEffectScene, OneEffectCanvasStaysAcrossReloads) {
    PilotOptions options;
    options.draw = false;
    RunPilot pilot(options);
    while (pilot.frame() < 10) pilot.Frame();
    ASSERT_EQ(engine::FindObjectsOfType<CoinFxPanel>().size(), 1u);
    CoinFXPersistent* kept = engine::FindObjectOfType<CoinFXPersistent>();
    ASSERT_NE(kept, nullptr);
    engine::Ref<CoinFXPersistent> keptRef(kept);
    engine::SceneManager::LoadScene("Main");
    while (pilot.frame() < 20) pilot.Frame();
    ASSERT_TRUE(keptRef) << "the first canvas is kept";
    EXPECT_EQ(engine::FindObjectsOfType<CoinFXPersistent>().size(), 1u) << "the reloaded copy gave way";
    EXPECT_EQ(keptRef->myCanvas->worldCamera.Get(), engine::Camera::main());
    CoinFxPanel::ShowCoins(5, 2.0f);
    CurrencyBurst* burst = keptRef->GetComponent<CoinFxPanel>()->coinFX.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    pilot.Frame();
    EXPECT_EQ(engine::FindObjectsOfType<CurrencyBurst>().size(), 1u) << "one coin burst listens";
}

} // namespace
