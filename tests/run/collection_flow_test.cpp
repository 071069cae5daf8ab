// The equipment screens of "Main" played by clicks on object paths: the collection's row
// scrolled to the active record two frames after it opens; a lootbox bought from the
// menu's state, its box tapped open, its prize used at once.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "foundation/scene/GameObjectUtils.h"
#include "progression/collection/InventoryPanel.h"
#include "progression/collection/Lootboxes.h"
#include "progression/collection/RewardPanel.h"
#include "progression/equippables/EquippableManager.h"
#include "services/state/StateManager.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"
#include "ui/PanelManager.h"

namespace {

using Quillrun::InventoryPanel;
using Quillrun::LootAnimationHandler;
using Quillrun::RewardPanel;
using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// ScreenCentreOf gives no value when the path has no visible place on the screen, so this doubles
// as a check that the object is shown.
bool Visible(const std::string& path) { return ScreenCentreOf(path).has_value(); }

// Ends in a slash so that child names can be appended directly.
const std::string REVEAL = "MainCanvas/RewardPanel/Card/";

PilotOptions MenuOptions() {
    PilotOptions options;
    options.startFromMenu = true;
    options.draw = false;
    options.width = 480;
    options.height = 800;
    return options;
}

TEST(CollectionFlow, TheRowScrollsToTheActiveRecordTwoFramesAfterItOpens) {
    RunPilot pilot(MenuOptions());
    // Gives the menu one second's worth of frames at 60 per second to come up; the assertion stops
    // the test here if it hasn't.
    for (int i = 0; i < 60; ++i) pilot.Frame();
    ASSERT_TRUE(StateManager::Compare(State::Menu));
    // A pet far along the row, where the row has to scroll to show it in the middle.
    std::vector<BaseEquippableData*> row = EquippableManager::GetAllData(EquippableType::Pet).value_or(
        std::vector<BaseEquippableData*>{});
    // Rank first, then id, so that equal ranks still have one fixed order. The third record from
    // the end is then far along the row, but not at its very edge.
    std::stable_sort(row.begin(), row.end(), [](const BaseEquippableData* a, const BaseEquippableData* b) {
        return a->rank != b->rank ? a->rank < b->rank : a->id < b->id;
    });
    ASSERT_GE(row.size(), 5u);
    BaseEquippableData* active = row[row.size() - 3];
    active->Unlock();
    active->SetSelected();
    // Checked before the panel opens: if the selection had not taken hold, the scroll checks below
    // would be looking for the wrong slot.
    ASSERT_EQ(EquippableManager::GetActiveData(EquippableType::Pet), active);

    auto* panel = Tolvane::UI::PanelManager::Get<InventoryPanel>();
    ASSERT_NE(panel, nullptr);
    // Set before Show, so that the panel opens with the pets.
    panel->_inventoryType = EquippableType::Pet;
    panel->Show();
    const std::string rowPath = "MainCanvas/InventoryPanel/Row";
    const std::string slotPath = rowPath + "/" + panel->_collectionScrollRect->content->gameObject()->name +
                                 "/Inventory" + std::to_string(active->id);
    // Read straight after Show. The exact comparison one frame later is meant: no scroll may have
    // been written by then.
    const float opened = panel->_collectionScrollRect->horizontalNormalizedPosition();
    pilot.Frame();
    EXPECT_EQ(panel->_collectionScrollRect->horizontalNormalizedPosition(), opened) << "one frame on, not yet";
    const auto view = ScreenCentreOf(rowPath);
    const auto before = ScreenCentreOf(slotPath);
    ASSERT_TRUE(view && before);
    // The slot must begin well away from the middle, or the final check could pass without any
    // scrolling.
    EXPECT_GT(before->x, view->x + 100.0f) << "the row opens at its start";
    pilot.Frame();
    EXPECT_NE(panel->_collectionScrollRect->horizontalNormalizedPosition(), opened) << "two frames on";
    pilot.Frame(); // the scroll's new place reaches the rects on the next layout
    const auto after = ScreenCentreOf(slotPath);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->x, view->x, 2.0f) << "the active record's slot stands in the middle of the row";
    EXPECT_TRUE(panel->slots().size() == row.size() && panel->currentlySelectedData() == active);
}

TEST(CollectionFlow, ABoxOpensOnItsDrawnTapAndItsPrizeIsUsedAtOnce) {
    RunPilot pilot(MenuOptions());
    // Handed to ClickPath so that it can let frames pass while it carries out the click.
    auto frame = [&] { pilot.Frame(); };
    for (int i = 0; i < 60; ++i) pilot.Frame();
    ASSERT_TRUE(StateManager::Compare(State::Menu));
    // Enough coins for the purchase, so that the price can't stop it.
    CurrencyManager::SetCoins(100000);
    RewardPanel* panel = Tolvane::UI::PanelManager::Get<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    panel->BuyRandomLootbox(EquippableType::Pet);
    for (int i = 0; i < 10; ++i) pilot.Frame();
    BaseEquippableData* prize = panel->purchasedItem();
    ASSERT_NE(prize, nullptr);
    // The prize is chosen and owned as soon as the box is bought; the taps that follow only reveal
    // it.
    EXPECT_TRUE(prize->isOwned());
    ASSERT_TRUE(Visible(REVEAL + "Lootbox"));
    ASSERT_TRUE(Visible(REVEAL + "RankBadge/Rank" + std::string(engine::EnumName(prize->rank))));

    auto* box = engine::GameObject::Find(REVEAL + "Lootbox")->GetComponent<LootAnimationHandler>();
    ASSERT_NE(box, nullptr);
    int taps = 0;
    // The limit of six ends the loop if the box never opens, and the check on openCount then
    // reports it. The 30 frames after each tap give the box time to react before the next one.
    while (box->openCount != LootAnimationHandler::OPENED && taps < 6) {
        ASSERT_TRUE(ClickPath(REVEAL + "Lootbox", frame));
        ++taps;
        for (int i = 0; i < 30; ++i) pilot.Frame();
    }
    EXPECT_EQ(box->openCount, LootAnimationHandler::OPENED);
    EXPECT_GE(taps, 3);
    EXPECT_LE(taps, 6);

    // One click has two results: the panel closes, and the prize becomes the selected pet rather
    // than just an owned one.
    ASSERT_TRUE(ClickPath(REVEAL + "UseNowButton", frame));
    for (int i = 0; i < 10; ++i) pilot.Frame();
    EXPECT_FALSE(Visible("MainCanvas/RewardPanel"));
    EXPECT_EQ(EquippableManager::GetSelectedData(EquippableType::Pet), prize);
}

} // namespace
