// The first-purchase bonus: granted once per save after real money was spent,
// whatever clicks, re-shows or relaunches follow; and the Reward dialog listing a
// granted consumable with its icon.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/Consumables.h"
#include "economy/SerializableItem.h"
#include "economy/shop/FirstPurchaseManager.h"
#include "economy/shop/ShopManager.h"
#include "services/save/GameSave.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/Message.h"

namespace {

using Tolvane::FirstPurchaseManager;
using Tolvane::GameSave;

class FirstPurchaseTest : public EconomyTest {
protected:
    // Balances are zeroed after the store exists and a frame has passed, so the totals in the
    // tests are exactly what a reward granted.
    void SetUp() override {
        EconomyTest::SetUp();
        store = CreateStore();
        Step();
        CurrencyManager::SetCoins(0);
        CurrencyManager::SetGems(0);
    }
    // Relaunch takes this component's game object, so a test that relaunches has to create a store
    // again and reassign the pointer.
    Tolvane::CurrencyGameSaveManager* store = nullptr;
};

TEST_F(FirstPurchaseTest, TheBonusIsGrantedOnceAfterRealMoneyAndNeverAgain) {
    int obtained = 0;
    auto t = FirstPurchaseManager::rewardObtained.Subscribe([&] { ++obtained; });
    FirstPurchaseManager::Reward();
    EXPECT_EQ(obtained, 0) << "nothing before a real-money purchase";
    EXPECT_EQ(CurrencyManager::coinCount(), 0);

    // Money spent is what opens the bonus: the call before it granted nothing, the next one
    // grants, and the third finds the bonus already taken.
    ShopManager::totalRealMoneySpent(0.99f);
    FirstPurchaseManager::Reward();
    FirstPurchaseManager::Reward();
    EXPECT_EQ(obtained, 1);
    EXPECT_TRUE(FirstPurchaseManager::isRewardObtained());
    // The shipped bonus: 2000 coins, 20 gems and two super dashes.
    EXPECT_EQ(CurrencyManager::coinCount(), 2000);
    EXPECT_EQ(CurrencyManager::gemCount(), 20);
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(2), 2);
    std::vector<std::string> claims;
    for (const auto& name : Events())
        if (name == "first_purchase") claims.push_back(name);
    EXPECT_EQ(claims.size(), 1u);

    // The counter stops here; after the relaunch the balances are the proof. Flag and items have
    // to be saved together: 4000 coins at the end would mean the flag was lost, 0 that the coins
    // were.
    t.Release();
    Relaunch(store->gameObject());
    store = CreateStore();
    Step();
    EXPECT_TRUE(GameSave::GetBool(FirstPurchaseManager::GS_FIRST_PURCHASE_OBTAINED));
    EXPECT_EQ(CurrencyManager::coinCount(), 2000) << "the items reached the save with the flag";
    FirstPurchaseManager::Reward();
    EXPECT_EQ(CurrencyManager::coinCount(), 2000);
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(2), 2);
}

TEST_F(FirstPurchaseTest, TheRewardDialogListsAGrantedConsumableWithItsIcon) {
    std::vector<Tolvane::UI::MessagePtr> posted;
    auto t = Tolvane::UI::MessageManager::messageShown.Subscribe([&](Tolvane::UI::MessagePtr m) { posted.push_back(m); });
    // The two constructors differ: (kind, amount) for the coins, (id, kind, amount) for the
    // consumable, here one piece of id 3. Coins go into the message's own total, so its item list
    // holds a single entry.
    Tolvane::Reward reward({Tolvane::SerializableItem(Tolvane::ItemType::Coin, 50),
                            Tolvane::SerializableItem(3, Tolvane::ItemType::Consumable, 1)});
    reward.Claim("Gift");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->rewardCoins, 50);
    ASSERT_EQ(posted[0]->rewardItemList.size(), 1u);
    EXPECT_EQ(posted[0]->rewardItemList[0].itemType, static_cast<int>(Tolvane::ItemType::Consumable));
    EXPECT_EQ(posted[0]->rewardItemList[0].iconSprite, "Sprites/Items/Bike");
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(3), 1);
}

} // namespace
