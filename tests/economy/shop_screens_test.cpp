// The shop's screen parts on objects built here: a slot's texts and markers per
// price kind, the quick-shop click guard in real time, the show button's last
// kind, the first-purchase button, and the energy info panel's video refill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/BonusScreens.h"
#include "economy/shop/Energy.h"
#include "economy/shop/FirstPurchaseManager.h"
#include "economy/shop/ShopManager.h"
#include "economy/shop/ShopScreens.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "services/data/Database.h"
#include "tests/economy/AdsFixture.h"
#include "ui/Message.h"

namespace {

using Tolvane::ItemType;
using Tolvane::ShopData;
using Tolvane::ShopItem;
using Tolvane::ShopItemSlot;
using Tolvane::UI::MessagePtr;

// Collects each message shown during a test in posted, in order, so that the tests can check
// dialogs without a screen.
class ShopScreensTest : public AdsTest {
protected:
    // The store is created and stepped once before the subscription, so posted starts empty
    // whatever start-up may show. The resets come earlier, so the store starts on fresh shop
    // state.
    void SetUp() override {
        AdsTest::SetUp();
        Tolvane::DatabaseManager::ResetForTests();
        ShopManager::ResetForTests();
        Tolvane::UI::QuickShopSlot::ResetForTests();
        Tolvane::EnergyManager::ResetForTests();
        CreateStore();
        Step();
        shown = Tolvane::UI::MessageManager::messageShown.Subscribe([this](MessagePtr m) { posted.push_back(m); });
    }
    // The subscription goes first because its handler writes to this fixture's posted list and
    // must not run while the rest is being taken down.
    void TearDown() override {
        shown.Release();
        Tolvane::DatabaseManager::ResetForTests();
        ShopManager::ResetForTests();
        AdsTest::TearDown();
    }
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }
    // Builds any slot class that has these fields and wires them by hand. Each text and marker
    // gets its own child object, so a marker can be switched on or off without touching the
    // others.
    template <class Slot> Slot* MakeSlot() {
        engine::GameObject* root = engine::GameObject::Create("Slot");
        auto* slot = root->AddComponent<Slot>();
        slot->_productNameText = Child(root, "Name")->AddComponent<engine::Text>();
        slot->_costAmountText = Child(root, "Cost")->AddComponent<engine::Text>();
        slot->_descriptionLabel = Child(root, "Description")->AddComponent<engine::Text>();
        slot->_videoAdGO = Child(root, "Video");
        slot->_coinIconGO = Child(root, "Coin");
        slot->_gemIconGO = Child(root, "Gem");
        slot->_extraCurrencyIconGO = Child(root, "Extra");
        return slot;
    }
    // Joins the names of the active markers, each with a space after it, in the order video, coin,
    // gem, extra. Comparing the whole string, such as "Coin ", also catches a second marker that
    // should be off.
    static std::string Markers(const ShopItemSlot& s) {
        std::string out;
        for (auto* go : {&s._videoAdGO, &s._coinIconGO, &s._gemIconGO, &s._extraCurrencyIconGO})
            out += (*go)->activeSelf() ? (*go)->name + " " : "";
        return out;
    }
    std::vector<MessagePtr> posted;
    engine::EventToken shown;
};

TEST_F(ShopScreensTest, ASlotShowsItsRecordsTextsAndOnlyThePricesMarker) {
    struct Case {
        int id;
        const char* name;
        const char* cost;
        const char* markers;
        const char* description;
    };
    // A money price shows its text and no marker, and a video price shows its marker and no text.
    // Record 401 also gets the no-ads note added to its description.
    const Case cases[] = {
        {301, "Tiny Dash", "300 Coins", "Coin ", "A short burst of speed."},
        {111, "Coin Bundle", "10 Gems", "Gem ", "Trade gems for coins."},
        {101, "Handful of Coins", "USD $0.99", "", "A handful to get going."},
        {121, "Free Coins", "", "Video ", "Watch a video, three times a day."},
        {401, "Remove Ads", "USD $0.99", "", "Once, for good. + No Forced Ads"},
    };
    // One slot serves all the cases, so a text or marker left over from the previous record would
    // fail the next case.
    ShopItemSlot* slot = MakeSlot<ShopItemSlot>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        slot->Set(ShopItem(Tolvane::ShopDatabase::GetData(c.id)));
        EXPECT_EQ(slot->_productNameText->text, c.name);
        EXPECT_EQ(slot->_costAmountText->text, c.cost);
        EXPECT_EQ(Markers(*slot), c.markers);
        EXPECT_EQ(slot->_descriptionLabel->text, c.description);
    }
    // An extra-currency price shows its own marker.
    ShopData extra(std::make_unique<Tolvane::CoinItem>(5), Tolvane::CurrencyItem(ItemType::ExtraCurrency, 3));
    // The ShopItem keeps a pointer to the record, so the local record has to outlive its use in
    // the slot.
    slot->Set(ShopItem(&extra));
    EXPECT_EQ(Markers(*slot), "Extra ");

    // A failed coin purchase: "Not Enough Coin!" first, then the QuickShop dialog with the price.
    CurrencyManager::SetCoins(0);
    // Record 301 costs 300 coins and the player has none, so the click must fail. The slot is set
    // again because it still shows the extra-currency record.
    slot->Set(ShopItem(Tolvane::ShopDatabase::GetData(301)));
    slot->OnPurchaseClick();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]->title, "Not Enough Coin!");
    EXPECT_EQ(posted[1]->format, Tolvane::UI::MessageFormat::QuickShop);
    // The dialog carries the price as plain integers, hence the cast of the kind. The amount is
    // the full price of 300.
    ASSERT_TRUE(posted[1]->cost.has_value());
    EXPECT_EQ(posted[1]->cost->itemType, static_cast<int>(ItemType::Coin));
    EXPECT_EQ(posted[1]->cost->amount, 300);
}

// The clicks fall at 0, 1.5 and 2.5 seconds. The second is blocked, and the third counts because
// the window runs from the last click that was accepted; had the blocked click restarted it, only
// 1.0 second would have passed.
TEST_F(ShopScreensTest, QuickShopClicksWithinTwoRealSecondsOfTheLastStartOnePurchase) {
    auto* first = MakeSlot<Tolvane::UI::QuickShopSlot>();
    auto* second = MakeSlot<Tolvane::UI::QuickShopSlot>();
    first->Set(ShopItem(Tolvane::ShopDatabase::GetData(301)));
    second->Set(ShopItem(Tolvane::ShopDatabase::GetData(302)));
    // Enough coins for both records, so the guard is the one thing that can stop a purchase.
    CurrencyManager::SetCoins(100000);
    Tolvane::TimeScaleManager::ResetForTests();
    first->OnClick(); // the first click of a process always counts
    RunFor(1.5);
    second->OnClick();
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(1), 1);
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(2), 0) << "blocked by the other slot's click";
    RunFor(1.0);
    second->OnClick();
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(2), 1);
    // The success dialog replaces the quick shop's and drops it.
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back()->title, "Purchase Succeed");
    EXPECT_EQ(posted.back()->content, "Received 1 Consumable.");
}

TEST_F(ShopScreensTest, AShowButtonOfNoKindOpensTheKindOpenedLast) {
    engine::GameObject* go = engine::GameObject::Create("ShowButton");
    go->AddComponent<engine::Button>();
    auto* button = go->AddComponent<Tolvane::UI::ShopShowButton>();
    button->_itemType = ItemType::None;
    std::vector<ItemType> opened;
    // Closing events are left out, so the list holds just the kinds that were opened.
    auto t = ShopManager::uiToggled.Subscribe([&](ItemType kind, bool show) {
        if (show) opened.push_back(kind);
    });
    button->OnClick();
    ShopManager::ToggleUI(ItemType::Gem, true);
    button->OnClick();
    // Before anything has been opened the button falls back to Coin. The first Gem is the direct
    // ToggleUI call, and the second is the button repeating it.
    EXPECT_EQ(opened, (std::vector<ItemType>{ItemType::Coin, ItemType::Gem, ItemType::Gem}));
}

TEST_F(ShopScreensTest, TheFirstPurchaseButtonBadgesAPayerAndHidesOnceCollected) {
    engine::GameObject* go = engine::GameObject::Create("FirstPurchaseButton");
    go->AddComponent<engine::Button>();
    auto* button = go->AddComponent<Tolvane::UI::FirstPurchaseButton>();
    button->_notificationIconGO = Child(go, "Badge");
    button->Check();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(button->_notificationIconGO->activeSelf());
    // Check is not called again after the payment, so the badge has to come from the button
    // listening to the change event. In the same way, Reward alone must hide the button.
    ShopManager::totalRealMoneySpent(0.99f);
    ShopManager::totalRealMoneySpentChanged.Raise();
    EXPECT_TRUE(button->_notificationIconGO->activeSelf()) << "the badge as soon as the total changes";
    Tolvane::FirstPurchaseManager::Reward();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ShopScreensTest, TheEnergyInfoVideoAddsThreeAndWithoutAVideoSaysNoAds) {
    engine::GameObject* go = engine::GameObject::Create("EnergyInfoPanel");
    auto* panel = go->AddComponent<Tolvane::UI::EnergyInfoPanel>();
    // Uses up some energy so that there is something to refill. The final count of 8 is the 5 left
    // after this plus the video's 3.
    Tolvane::EnergyManager::ConsumeEnergy(5);
    panel->OnVideoAdClick();
    ASSERT_EQ(posted.size(), 1u) << "no ads manager: no video";
    EXPECT_EQ(posted[0]->title, "No Ads");
    EXPECT_EQ(posted[0]->content, "Sorry, no ads are currently available. Come back later.");
    // Created only now, because the first click needs a world without an ads manager. Drain lets
    // the pending work finish before the next click.
    CreateAds();
    Drain();
    panel->OnVideoAdClick();
    EXPECT_EQ(engine::PublisherSdk::openVideo(), "rv-14") << "the refill's own unit";
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(Tolvane::EnergyManager::energyCount(), 8);
}

// Walks one button through its three cases in turn: a record id, then neither id, then a product
// id. State carries over, so the consumable bought in the first part stays at 1 to the end.
TEST_F(ShopScreensTest, ABuyButtonBuysItsRecordOrItsProductAndWithNeitherLogsAndBuysNothing) {
    engine::GameObject* go = engine::GameObject::Create("BuyButton");
    go->AddComponent<engine::Button>();
    auto* button = go->AddComponent<Tolvane::UI::ShopBuyButton>();
    button->_item = Tolvane::SerializableItem(ItemType::Consumable, 1);
    std::vector<std::pair<ItemType, bool>> toggled;
    auto t = ShopManager::uiToggled.Subscribe([&](ItemType kind, bool show) { toggled.emplace_back(kind, show); });
    // Exactly one event is expected, with the kind taken from the button's _item and show set to
    // false.
    const std::vector<std::pair<ItemType, bool>> closed{{ItemType::Consumable, false}};

    // A record: bought through the shop, then the shop of the button's kind closes.
    CurrencyManager::SetCoins(300);
    button->_shopDataId = 301;
    button->OnClick();
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(1), 1);
    EXPECT_EQ(CurrencyManager::coinCount(), 0);
    EXPECT_EQ(toggled, closed);

    // Neither a record nor a product: logged, and nothing is bought.
    toggled.clear();
    CreateAds();
    RunFor(3); // clear of the store's double-tap guard
    // Drops the calls made while the ads started, so the later checks see just what the clicks
    // send.
    engine::PublisherSdk::ClearCalls();
    // An id of 0 stands for no record, and _productId has not been set yet, so the button has
    // nothing to buy.
    button->_shopDataId = 0;
    {
        // The capture lives in its own block so that it holds this click's entries and no others;
        // one error is expected and nothing else.
        engine::LogCapture log;
        button->OnClick();
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message,
                  "ShopBuyButton:OnClick - BuyButton names neither a shop record nor a product; nothing is bought");
    }
    EXPECT_TRUE(engine::PublisherSdk::calls().empty());

    // A product: straight to the store, which grants nothing by itself.
    button->_productId = "0446";
    // The store gets a single payment call. Its argument is searched as text because just the
    // product id matters here. The consumable count stays at 1 and no shop closes, since sending
    // the request is not yet a purchase.
    button->OnClick();
    ASSERT_EQ(engine::PublisherSdk::callMethods(), std::vector<std::string>{"OBPay"});
    EXPECT_NE(engine::PublisherSdk::calls()[0].argument.find("\"productId\":\"0446\""), std::string::npos);
    EXPECT_EQ(Tolvane::ConsumableManager::GetAmount(1), 1);
    EXPECT_TRUE(toggled.empty());
}

} // namespace
