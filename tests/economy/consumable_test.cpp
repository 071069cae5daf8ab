/*
 * Checks consumables from the grant to the save: items and rewards add units to the counts in
 * ConsumableManager, Consume takes one off, and the tests compare those counts with the dictionary
 * stored under OwnedConsumables. The manager holds its counts in memory, so a direct write to the
 * save shows only after gameSaveUpdated is raised. Names, icons and ready-made items are looked up
 * by id in the settings asset.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/Consumables.h"
#include "economy/SerializableItem.h"
#include "engine/core/Log.h"
#include "services/save/GameSaveSync.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Tolvane::ConsumableItem;
using Tolvane::ConsumableManager;
using Tolvane::GameSave;
using Tolvane::ItemType;

class ConsumableTest : public EconomyTest {
protected:
    // Reads the save and not the manager, so a test can tell a stored change from one that is only
    // held in memory.
    std::map<int, int> Stored() { return GameSave::GetIntDictionary("OwnedConsumables"); }
};

TEST_F(ConsumableTest, ObtainingGrantsTheItemsAmountAndReportsIt) {
    EXPECT_TRUE(ConsumableItem(2, 3).Obtain());
    EXPECT_EQ(ConsumableManager::GetAmount(2), 3);
    EXPECT_TRUE(ConsumableItem(1, 0).Obtain("shop"));
    EXPECT_EQ(ConsumableManager::GetAmount(1), 1) << "an item of no amount still stands for one unit";
    EXPECT_TRUE(Tolvane::SerializableItem(3, ItemType::Consumable, 2).Obtain("game_end"));
    EXPECT_EQ(ConsumableManager::GetAmount(3), 2);
    EXPECT_EQ(Stored(), (std::map<int, int>{{1, 1}, {2, 3}, {3, 2}}));
    const auto events = Events();
    // Three grants were made, but only the two with an event name, "shop" and "game_end", are
    // reported.
    EXPECT_EQ(std::count(events.begin(), events.end(), "consumable_acquired"), 2);
    const auto& last = engine::AnalyticsService::sent().back();
    ASSERT_TRUE(last.params.Contains("name"));

    const Tolvane::Reward reward(Tolvane::SerializableItem(2, ItemType::Consumable, 1));
    EXPECT_TRUE(reward.canBeDoubled());
    reward.ObtainDouble();
    // Doubling a reward of one unit adds two to the three already owned: 3 + 2 = 5.
    EXPECT_EQ(ConsumableManager::GetAmount(2), 5);
}

TEST_F(ConsumableTest, ConsumeTakesOneUnitOrLogsAndFails) {
    ConsumableManager::Add(1, 2);
    ConsumableManager::Consume(1);
    EXPECT_EQ(ConsumableManager::GetAmount(1), 1);
    EXPECT_EQ(Stored(), (std::map<int, int>{{1, 1}}));

    LogCapture log;
    ConsumableManager::Consume(5);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Not enough consumable with ID=5, please use Check() before using Consume()."));
    // The failed call must not leave an entry for id 5 behind, not even one of zero.
    EXPECT_EQ(Stored(), (std::map<int, int>{{1, 1}}));

    std::vector<std::string> calls;
    // One unit is left, so the first call takes it and the second fails. Exactly one of the two
    // callbacks runs per call.
    ConsumableManager::Consume(
        1, [&] { calls.push_back("ok"); }, [&] { calls.push_back("failed"); });
    ConsumableManager::Consume(
        1, [&] { calls.push_back("ok"); }, [&] { calls.push_back("failed"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "failed"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not enough consumable with ID=1."));
    EXPECT_EQ(ConsumableManager::GetAmount(1), 0);

    // A negative add on an id that was not owned must not make it count as owned. The add of 3
    // then passes the check whether the count was held at 0 or went to -2.
    ConsumableManager::Add(4, -2);
    EXPECT_FALSE(ConsumableManager::CheckAmount(4));
    ConsumableManager::Add(4, 3);
    EXPECT_TRUE(ConsumableManager::CheckAmount(4));
}

TEST_F(ConsumableTest, CountsSurviveARelaunchAndFollowAReplacedSave) {
    ConsumableManager::Add(1, 4);
    ConsumableManager::Add(3, 1);
    Relaunch(nullptr);
    EXPECT_EQ(ConsumableManager::GetAmount(1), 4);
    EXPECT_EQ(ConsumableManager::GetAmount(3), 1);

    GameSave::SetIntDictionary("OwnedConsumables", std::map<int, int>{{2, 9}});
    EXPECT_EQ(ConsumableManager::GetAmount(2), 0) << "the counts are held, not read on each ask";
    Tolvane::GameSaveSync::gameSaveUpdated.Raise();
    // The new save replaces the counts and is not merged into them: id 1 had 4 units, is absent
    // from the new dictionary and drops to 0.
    EXPECT_EQ(ConsumableManager::GetAmount(1), 0);
    EXPECT_EQ(ConsumableManager::GetAmount(2), 9);
}

TEST_F(ConsumableTest, NamesAndIconsComeFromTheSettingsAsset) {
    EXPECT_EQ(ConsumableManager::GetName(1), "Tiny Dash");
    EXPECT_EQ(ConsumableManager::GetName(2), "Super Dash");
    EXPECT_EQ(ConsumableManager::GetName(3), "Bike");
    // Ids 0 and 4 lie just outside the known range of 1 to 3. They give an empty name, and id 4 a
    // null sprite, instead of an error.
    EXPECT_EQ(ConsumableManager::GetName(0), "");
    EXPECT_EQ(ConsumableManager::GetName(4), "");
    for (int id = 1; id <= 3; ++id) EXPECT_NE(ConsumableManager::GetSprite(id), nullptr) << id;
    EXPECT_EQ(ConsumableManager::GetSprite(4), nullptr);
    const ConsumableItem item = ConsumableManager::GetItem(3);
    EXPECT_EQ(item.id(), 3);
    EXPECT_EQ(item.amount(), 1);
    EXPECT_EQ(item.name(), "Bike");
    EXPECT_EQ(item.iconSprite(), "Sprites/Items/Bike");
    EXPECT_EQ(item.ToString(), "[ConsumableItem: id=3, amount=1]");
}

} // namespace
