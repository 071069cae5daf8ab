// The shop from a fresh install, played by clicks on object paths only: a coin pack
// bought through the SDK stand-in, a consumable bought with coins, a gem pack that
// fails for want of coins (its "Not Enough" dialog, then the quick shop), and the
// first-purchase bonus collected; then the balances, the stored keys and analytics.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Consumables.h"
#include "economy/CurrencyManager.h"
#include "economy/shop/Energy.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PublisherSdk.h"
#include "foundation/scene/GameObjectUtils.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;
using Quillrun::testing::ScreenCentreOf;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

bool Visible(const std::string& path) { return ScreenCentreOf(path).has_value(); }

bool TabOn(const std::string& tab) {
    engine::GameObject* go = engine::GameObject::Find("MainCanvas/ShopHolderPanel/" + tab);
    auto* toggle = go ? go->GetComponent<engine::Toggle>() : nullptr;
    return toggle && toggle->isOn();
}

const std::string HOLDER = "MainCanvas/ShopHolderPanel/";
const std::string FIRST_SLOT = "/Rows/ShopItemSlot(Clone)/PriceButton";

TEST(ShopFlow, BuyAPackAConsumableFailAGemPackAndCollectTheFirstPurchaseBonus) {
    PilotOptions options;
    options.startFromMenu = true;
    options.draw = false;
    options.width = 480;
    options.height = 800;
    RunPilot pilot(options);
    auto frame = [&] { pilot.Frame(); };
    auto clickAndWait = [&](const std::string& path) {
        ASSERT_TRUE(ClickPath(path, frame)) << path;
        for (int i = 0; i < 30; ++i) pilot.Frame();
    };
    for (int i = 0; i < 200; ++i) pilot.Frame(); // clear of the purchase guard's first window
    ASSERT_TRUE(StateManager::Compare(State::Menu));
    engine::AnalyticsService::ClearSent();
    EXPECT_EQ(CurrencyManager::coinCount(), 100);
    EXPECT_EQ(CurrencyManager::gemCount(), 10);

    // The coin shop from the coin counter, its tab on and only its.
    clickAndWait("ShopMenuCanvas/CoinShopButton");
    ASSERT_TRUE(Visible(HOLDER + "CoinShopPanel"));
    EXPECT_TRUE(StateManager::Compare(State::Shop));
    EXPECT_TRUE(TabOn("CoinTab"));
    EXPECT_FALSE(TabOn("GemTab"));

    // The first pack through the store.
    engine::PublisherSdk::ScriptNextReply("OBPay", {engine::SdkReply::Kind::Success});
    clickAndWait(HOLDER + "CoinShopPanel" + FIRST_SLOT);
    ASSERT_TRUE(pilot.RunUntil([] { return Visible("MainCanvas/MessagePanel/Reward"); }, 120));
    EXPECT_EQ(CurrencyManager::coinCount(), 1100);
    EXPECT_FLOAT_EQ(Tolvane::GameSave::GetFloat("TotalRealMoneySpent"), 0.99f);
    clickAndWait("MainCanvas/MessagePanel/Reward/ConfirmButton");

    // A tiny dash for 300 coins from the extras tab; the tabs switch without re-opening.
    EXPECT_FALSE(Visible("MainCanvas/MessagePanel/Reward"));
    EXPECT_TRUE(Visible(HOLDER + "ExtraTab"));
    clickAndWait(HOLDER + "ExtraTab");
    ASSERT_TRUE(Visible(HOLDER + "ConsumableShopPanel"));
    EXPECT_FALSE(Visible(HOLDER + "CoinShopPanel"));
    EXPECT_TRUE(TabOn("ExtraTab"));
    EXPECT_FALSE(TabOn("CoinTab"));
    clickAndWait(HOLDER + "ConsumableShopPanel" + FIRST_SLOT);
    ASSERT_TRUE(Visible("MainCanvas/MessagePanel/Reward"));
    EXPECT_TRUE(Visible("MainCanvas/MessagePanel/Reward/ItemIcon")) << "the dash's icon in the dialog";
    EXPECT_EQ(CurrencyManager::coinCount(), 800);
    clickAndWait("MainCanvas/MessagePanel/Reward/ConfirmButton");

    // Gems for 1250 coins with 800: "Not Enough Coin!", then the quick shop behind it.
    clickAndWait(HOLDER + "GemTab");
    clickAndWait(HOLDER + "GemShopPanel" + FIRST_SLOT);
    ASSERT_TRUE(Visible("MainCanvas/MessagePanel/Confirm"));
    EXPECT_EQ(CurrencyManager::coinCount(), 800);
    EXPECT_EQ(CurrencyManager::gemCount(), 10);
    clickAndWait("MainCanvas/MessagePanel/Confirm/CancelButton");
    ASSERT_TRUE(Visible("MainCanvas/QuickShopPanel/Content"));
    EXPECT_TRUE(Visible("MainCanvas/QuickShopPanel/Content/Card/Tiles/QuickShopSlot(Clone)"));
    // Each tile shows its offer's own icon.
    engine::GameObject* tiles = engine::GameObject::Find("MainCanvas/QuickShopPanel/Content/Card/Tiles");
    ASSERT_NE(tiles, nullptr);
    ASSERT_GT(tiles->transform()->childCount(), 0);
    for (int i = 0; i < tiles->transform()->childCount(); ++i) {
        engine::Transform* icon = tiles->transform()->GetChild(i)->Find("Icon");
        auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
        ASSERT_NE(image, nullptr) << "tile " << i;
        EXPECT_TRUE(image->sprite.Get()) << "tile " << i << " has no icon";
    }
    clickAndWait("MainCanvas/QuickShopPanel/Content/Card/CloseButton");
    EXPECT_FALSE(Visible("MainCanvas/QuickShopPanel/Content"));
    clickAndWait(HOLDER + "CloseButton");
    EXPECT_TRUE(StateManager::Compare(State::Menu));

    // The bonus: the panel offers to collect, and collecting hides the button for good.
    clickAndWait("ShopMenuCanvas/FirstPurchaseButton");
    ASSERT_TRUE(Visible("MainCanvas/FirstPurchasePanel/Card/CollectButton"));
    EXPECT_FALSE(Visible("MainCanvas/FirstPurchasePanel/Card/GoPurchaseButton"));
    clickAndWait("MainCanvas/FirstPurchasePanel/Card/CollectButton");
    EXPECT_FALSE(Visible("ShopMenuCanvas/FirstPurchaseButton"));
    for (int i = 0; i < 5; ++i) pilot.Frame();

    EXPECT_EQ(CurrencyManager::coinCount(), 2800);
    EXPECT_EQ(CurrencyManager::gemCount(), 30);
    EXPECT_EQ(Tolvane::ConsumableManager::ownedConsumables(), (std::map<int, int>{{1, 1}, {2, 2}}));
    EXPECT_FLOAT_EQ(Tolvane::GameSave::GetFloat("TotalRealMoneySpent"), 0.99f);
    EXPECT_TRUE(Tolvane::GameSave::GetBool("FirstPurchasedObtained"));
    std::vector<std::string> shopEvents;
    const std::vector<std::string> wanted = {"store_opened", "coin_acquired", "transaction", "purchase",
                                             "item_acquired", "coin_spent", "coin_spent_buy_consumable",
                                             "first_purchase"};
    for (const auto& e : engine::AnalyticsService::sent())
        if (std::find(wanted.begin(), wanted.end(), e.name) != wanted.end()) shopEvents.push_back(e.name);
    // The coin shop opens, the pack is bought, the extras tab opens, the dash is bought, the gem tab opens.
    EXPECT_EQ(shopEvents, (std::vector<std::string>{"store_opened", "coin_acquired", "transaction", "purchase",
                                                    "store_opened", "item_acquired", "coin_spent",
                                                    "coin_spent_buy_consumable", "store_opened", "first_purchase"}));

    // The energy shop: each refill named, with the bolt.
    Tolvane::EnergyShopManager::ToggleUI(true);
    for (int i = 0; i < 5; ++i) pilot.Frame();
    engine::GameObject* rows = engine::GameObject::Find("MainCanvas/EnergyShopPanel/Card/Rows");
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> refills;
    for (int i = 0; i < rows->transform()->childCount(); ++i) {
        engine::Transform* row = rows->transform()->GetChild(i);
        refills.push_back(row->Find("Name")->gameObject()->GetComponent<engine::Text>()->text);
        EXPECT_TRUE(row->Find("Icon")->gameObject()->GetComponent<engine::Image>()->sprite.Get()) << "row " << i;
    }
    EXPECT_EQ(refills, (std::vector<std::string>{"2 Energies", "6 Energies", "10 Energies"}));
    EXPECT_TRUE(Visible("MainCanvas/EnergyShopPanel/Card"));
    clickAndWait("MainCanvas/EnergyShopPanel/Card/CloseButton");

    // Ad removal from the menu's button: once bought it is not offered again.
    engine::PublisherSdk::ScriptNextReply("OBPay", {engine::SdkReply::Kind::Success});
    clickAndWait("ShopMenuCanvas/RemoveAdsButton");
    ASSERT_TRUE(pilot.RunUntil([] { return !Visible("ShopMenuCanvas/RemoveAdsButton"); }, 120));
    EXPECT_FLOAT_EQ(Tolvane::GameSave::GetFloat("TotalRealMoneySpent"), 1.98f);
    clickAndWait("ShopMenuCanvas/ShopButton");
    clickAndWait(HOLDER + "OtherTab");
    ASSERT_TRUE(Visible(HOLDER + "RemoveAdsShopPanel"));
    EXPECT_TRUE(Visible(HOLDER + "RemoveAdsShopPanel/Rows/ShopItemSlot(Clone)/Lock/Owned"));
}

} // namespace
