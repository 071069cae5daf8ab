#include <filesystem>

#include <gtest/gtest.h>

#include "economy/CurrencyDisplays.h"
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
    RunPilot pilot(options);
    while (pilot.frame() < 30) pilot.Frame();
    ASSERT_FALSE(pilot.runStarted()) << "still on the menu";
    CoinFxPanel::ShowCoins(45, 2.0f);
    while (pilot.frame() < 72) pilot.Frame();
    engine::testing::ExpectScreenMatchesGolden(GOLDEN, options.width, options.height);
}

} // namespace
