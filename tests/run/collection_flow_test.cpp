// The equipment screens of "Main" played by clicks on object paths: a lootbox bought
// from the menu's state, its box tapped open, its prize used at once.
#include <string>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "foundation/scene/GameObjectUtils.h"
#include "progression/collection/Lootboxes.h"
#include "progression/collection/RewardPanel.h"
#include "progression/equippables/EquippableManager.h"
#include "services/state/StateManager.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"
#include "ui/PanelManager.h"

namespace {

using Quillrun::LootAnimationHandler;
using Quillrun::RewardPanel;
using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

bool Visible(const std::string& path) { return ScreenCentreOf(path).has_value(); }

const std::string REVEAL = "MainCanvas/RewardPanel/Card/";

PilotOptions MenuOptions() {
    PilotOptions options;
    options.startFromMenu = true;
    options.draw = false;
    options.width = 480;
    options.height = 800;
    return options;
}

TEST(CollectionFlow, ABoxOpensOnItsDrawnTapAndItsPrizeIsUsedAtOnce) {
    RunPilot pilot(MenuOptions());
    auto frame = [&] { pilot.Frame(); };
    for (int i = 0; i < 60; ++i) pilot.Frame();
    ASSERT_TRUE(StateManager::Compare(State::Menu));
    CurrencyManager::SetCoins(100000);
    RewardPanel* panel = Tolvane::UI::PanelManager::Get<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    panel->BuyRandomLootbox(EquippableType::Pet);
    for (int i = 0; i < 10; ++i) pilot.Frame();
    BaseEquippableData* prize = panel->purchasedItem();
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->isOwned());
    ASSERT_TRUE(Visible(REVEAL + "Lootbox"));
    ASSERT_TRUE(Visible(REVEAL + "RankBadge/Rank" + std::string(engine::EnumName(prize->rank))));

    auto* box = engine::GameObject::Find(REVEAL + "Lootbox")->GetComponent<LootAnimationHandler>();
    ASSERT_NE(box, nullptr);
    int taps = 0;
    while (box->openCount != LootAnimationHandler::OPENED && taps < 6) {
        ASSERT_TRUE(ClickPath(REVEAL + "Lootbox", frame));
        ++taps;
        for (int i = 0; i < 30; ++i) pilot.Frame();
    }
    EXPECT_EQ(box->openCount, LootAnimationHandler::OPENED);
    EXPECT_GE(taps, 3);
    EXPECT_LE(taps, 6);

    ASSERT_TRUE(ClickPath(REVEAL + "UseNowButton", frame));
    for (int i = 0; i < 10; ++i) pilot.Frame();
    EXPECT_FALSE(Visible("MainCanvas/RewardPanel"));
    EXPECT_EQ(EquippableManager::GetSelectedData(EquippableType::Pet), prize);
}

} // namespace
