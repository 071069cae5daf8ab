/*
 * Checks how an item gets its kind, is built from a kind or a JSON table and changes the player's
 * balances, then how rewards and slots put such items to use. The fixture creates the currency
 * store and clears coins and gems before each test, so balances are running totals from zero, and
 * later lines of a test can rest on what earlier ones granted. A SerializableItem can hold a kind
 * that has no item class. AskFriend is such a kind and serves in several tests to show what
 * happens when the class cannot be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Consumables.h"
#include "economy/CurrencyItem.h"
#include "economy/RewardComponents.h"
#include "economy/SerializableItem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gui/RectTransform.h"
#include "services/data/Database.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/Message.h"
#include "ui/SlotPanel.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Tolvane::Item;
using Tolvane::ItemPtr;
using Tolvane::ItemType;
using Tolvane::Reward;
using Tolvane::SerializableItem;

// An item class the registry does not know: its kind is None.
class PlainItem : public Tolvane::ItemOf<PlainItem> {};

class ItemTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateStore();
        CurrencyManager::SetCoins(0);
        CurrencyManager::SetGems(0);
    }
};

TEST_F(ItemTest, BaseAmountRulesClampOnlyThroughSetAmount) {
    struct Case {
        const char* what;
        int start;
        void (*change)(Item&);
        int after;
    };
    // Adding or subtracting a negative amount is ignored. A subtraction stops at 0 (3 - 5 gives 0)
    // and an addition at INT32_MAX instead of wrapping round. The plain setter does none of this
    // and stores -7, so code that needs the lower limit has to go through SetAmount.
    const Case cases[] = {
        {"SetAmount(-3)", 4, [](Item& i) { i.SetAmount(-3); }, 0},
        {"AddAmount(-3)", 4, [](Item& i) { i.AddAmount(-3); }, 4},
        {"SubtractAmount(-3)", 4, [](Item& i) { i.SubtractAmount(-3); }, 4},
        {"SubtractAmount(5)", 3, [](Item& i) { i.SubtractAmount(5); }, 0},
        {"AddAmount near the limit", INT32_MAX - 1, [](Item& i) { i.AddAmount(5); }, INT32_MAX},
        {"setter keeps a negative", 4, [](Item& i) { i.amount(-7); }, -7},
    };
    for (const Case& c : cases) {
        PlainItem item;
        item.amount(c.start);
        c.change(item);
        EXPECT_EQ(item.amount(), c.after) << c.what;
    }
    PlainItem plain;
    EXPECT_EQ(plain.type(), ItemType::None);
    EXPECT_EQ(plain.ToString(), "[Item: amount=0]");
}

TEST_F(ItemTest, KindsComeFromTheRegisteredClassName) {
    EXPECT_EQ(Tolvane::ConsumableItem().type(), ItemType::Consumable);
    EXPECT_EQ(Tolvane::ConsumableItem().typeString(), "Consumable");
    EXPECT_EQ(Tolvane::CoinItem().type(), ItemType::Coin);
    EXPECT_EQ(Tolvane::CurrencyItem(ItemType::Gem).type(), ItemType::Gem) << "a currency keeps its stored kind";
    EXPECT_EQ(Tolvane::ConsumableItem(1, 3).localizedString(), "3 Consumables");
}

TEST_F(ItemTest, TheFactoryResolvesKindsByNameAndLogsUnknownOnes) {
    EXPECT_TRUE(Item::TryObtain(ItemType::Coin, 50));
    EXPECT_EQ(CurrencyManager::coinCount(), 50);

    LogCapture log;
    // A kind without a class fails by returning false. The log gets an error with the class name
    // that was looked for and an info line with the call's arguments.
    EXPECT_FALSE(Item::TryObtain(ItemType::AskFriend, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AskFriendItem is not a known ItemType"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Item:TryObtain(AskFriend,1) - Error="));
    bool called = false;
    // Neither callback runs when the class cannot be found, so a caller cannot count on the
    // failure callback to learn of an unknown kind.
    Item::TrySpend(
        ItemType::Gadget, 1, 4, [&] { called = true; }, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GadgetItem is not a known ItemType"))
        << "the global name is the last one tried";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Item:TrySpend(Gadget,1,4) - Error="));

    SerializableItem askFriend(ItemType::AskFriend, 2);
    EXPECT_EQ(askFriend.amountString(), "");
    EXPECT_EQ(askFriend.ToDisplayString(), "");
    EXPECT_FALSE(askFriend.Obtain());
    EXPECT_FALSE(askFriend.canBeDoubled());

    ItemPtr item;
    // The amount comes before the id here, 3 pieces of consumable 2; SerializableItem takes the id
    // first.
    ASSERT_TRUE(Item::TryParse(ItemType::Consumable, 3, 2, item));
    auto* consumable = dynamic_cast<Tolvane::ConsumableItem*>(item.get());
    ASSERT_NE(consumable, nullptr);
    EXPECT_EQ(consumable->id(), 2);
    EXPECT_EQ(consumable->amount(), 3);

    std::vector<SerializableItem> stored{SerializableItem(ItemType::Gem, 4), askFriend};
    // Positions are kept: the unknown second entry becomes a null pointer instead of being
    // dropped, so callers have to check each element.
    auto items = Tolvane::SerializableItemExt::ToItems(stored);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NE(dynamic_cast<Tolvane::GemItem*>(items[0].get()), nullptr);
    EXPECT_EQ(items[1], nullptr);
}

TEST_F(ItemTest, ItemsFromATableApplyItsKindIdAndAmount) {
    struct Case {
        const char* json;
        bool parses;
        ItemType type;
        int id;
        int amount;
    };
    // A kind may be written in lower case or as digits in a string: "16" is Consumable, while the
    // JSON number 3 is refused. Numeric strings work as amounts, fractions are cut off (2.9
    // becomes 2, 4.7 becomes 4) and values that are too large stop at INT32_MAX. The string far
    // below zero ends at 1, not at the negative limit.
    const Case cases[] = {
        {R"({"itemType":"Consumable","id":2,"amount":3})", true, ItemType::Consumable, 2, 3},
        {R"({"itemType":"gem","amount":"12"})", true, ItemType::Gem, 0, 12},
        {R"({"itemType":"16","id":2.9,"amount":4.7})", true, ItemType::Consumable, 2, 4},
        {R"({"itemType":"","amount":5})", true, ItemType::Money, 0, 5},
        {R"({"itemType":"Coin","amount":5000000000})", true, ItemType::Coin, 0, INT32_MAX},
        {R"({"itemType":"Coin","amount":"-5000000000"})", true, ItemType::Coin, 0, 1},
        {R"({"itemType":"Gem","amount":1e30})", true, ItemType::Gem, 0, INT32_MAX},
        {R"({"itemType":"Nothing","amount":5})", false, ItemType::None, 0, 0},
        {R"({"itemType":3,"amount":5})", false, ItemType::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto table = nlohmann::json::parse(c.json);
        // A new capture for each row, so a message logged by an earlier row cannot satisfy the
        // check.
        LogCapture log;
        ItemPtr item;
        EXPECT_EQ(Item::TryParse(table, item), c.parses);
        if (!c.parses) {
            EXPECT_EQ(item, nullptr);
            EXPECT_TRUE(log.Contains(LogLevel::Info, "Item:TryParse({"));
            continue;
        }
        EXPECT_EQ(SerializableItem(table).type(), c.type);
        if (c.type == ItemType::Money) continue; // no money class yet
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type(), c.type);
        EXPECT_EQ(item->amount(), c.amount);
        // The id is compared for consumables alone; in the other rows that column has no effect.
        if (auto* consumable = dynamic_cast<Tolvane::ConsumableItem*>(item.get())) {
            EXPECT_EQ(consumable->id(), c.id);
        }
    }
    SerializableItem missing(nlohmann::json::parse(R"({"amount":2})"));
    EXPECT_EQ(missing.type(), ItemType::None);
}

TEST_F(ItemTest, ADoubledRewardGrantsTwiceAndLeavesTheRewardAsAuthored) {
    const Reward authored(
        std::vector<SerializableItem>{SerializableItem(ItemType::Coin, 10), SerializableItem(ItemType::Gem, 3)});
    authored.ObtainDouble();
    EXPECT_EQ(CurrencyManager::coinCount(), 20);
    EXPECT_EQ(CurrencyManager::gemCount(), 6);
    // Doubling leaves the stored amounts alone, so this call grants 2 x 10 coins like the first:
    // 20 + 20 = 40. Had the first call doubled the reward itself, this one would add 40 and give
    // 60. The argument becomes the end of the event name checked below.
    authored.ObtainDouble("daily");
    EXPECT_EQ(CurrencyManager::coinCount(), 40) << "the second doubling grants 20 again, not 40";
    EXPECT_EQ(authored.items()[0].amount(), 10);
    EXPECT_EQ(authored.items()[1].amount(), 3);
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "coin_rewarded_daily"), events.end());

    Reward mixed(SerializableItem(ItemType::Coin, 5));
    mixed.AddItem(SerializableItem(ItemType::AskFriend, 1));
    // One item that can be doubled is enough here, although AskFriend on its own answers false.
    EXPECT_TRUE(mixed.canBeDoubled());
    EXPECT_FALSE(mixed.isObtainable()) << "an item without a class is not obtainable";
    // The balance goes 40 + 5 = 45 and then 50: both calls grant the coins once and pass over the
    // unknown item. A false isObtainable() therefore does not hold Obtain() back.
    mixed.ObtainCanBeDouble();
    EXPECT_EQ(CurrencyManager::coinCount(), 45);
    mixed.Obtain();
    EXPECT_EQ(CurrencyManager::coinCount(), 50) << "an unknown item is skipped, the rest granted";
}

TEST_F(ItemTest, AClaimedRewardGrantsAndPostsOneLinePerItem) {
    Reward reward(SerializableItem(ItemType::Coin, 100));
    reward.AddItem(SerializableItem(ItemType::Gem, 5));
    reward.AddItem(SerializableItem(ItemType::AskFriend, 1));
    reward.AddItem(SerializableItem(ItemType::Coin, 20));
    std::vector<Tolvane::UI::MessagePtr> posted;
    auto token = Tolvane::UI::MessageManager::messageShown.Subscribe(
        [&](Tolvane::UI::MessagePtr m) { posted.push_back(std::move(m)); });
    // Text and totals differ: the text has a line for each granted item in order, so coins appear
    // twice, while the message adds them up, 100 + 20 = 120. The AskFriend item gets no line.
    const std::string text = reward.Claim("Well done");
    EXPECT_EQ(text, "Received 100 Coins.\nReceived 5 Gems.\nReceived 20 Coins.\n");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->format, Tolvane::UI::MessageFormat::Reward);
    EXPECT_EQ(posted[0]->title, "Well done");
    EXPECT_EQ(posted[0]->content, text);
    EXPECT_EQ(posted[0]->rewardCoins, 120) << "the dialog shows every coin granted";
    EXPECT_EQ(posted[0]->rewardGems, 5);
    EXPECT_EQ(CurrencyManager::coinCount(), 120);
    EXPECT_EQ(CurrencyManager::gemCount(), 5);
    // Shrinking cuts from the end, so the 20 coins drop out and three items remain for the text
    // and the analytics, the unknown one included.
    reward.count(3);
    EXPECT_EQ(reward.ToString(), "[Reward: items=[[Item: id=0, itemType=Coin, amount=100],[Item: id=0, "
                                 "itemType=Gem, amount=5],[Item: id=0, itemType=AskFriend, amount=1]]]");
    auto analytics = reward.ToAnalytics();
    ASSERT_EQ(analytics.size(), 3u);
    EXPECT_EQ(analytics[1].itemType, Tolvane::GameAnalytics::ITEM_GEM);
    EXPECT_EQ(analytics[1].amount, 5);
}

TEST_F(ItemTest, RewardCountResizesWithDefaultCoins) {
    Reward reward(SerializableItem(ItemType::Gem, 2));
    // Growing keeps the items there are and pads with single coins. At 0 the list is empty:
    // nothing in it stands against obtaining, but doubling needs at least one item that allows it.
    reward.count(3);
    ASSERT_EQ(reward.count(), 3);
    EXPECT_EQ(reward.items()[0].type(), ItemType::Gem);
    EXPECT_EQ(reward.items()[2].type(), ItemType::Coin);
    EXPECT_EQ(reward.items()[2].amount(), 1);
    reward.count(0);
    EXPECT_TRUE(reward.isObtainable()) << "an empty reward is obtainable";
    EXPECT_FALSE(reward.canBeDoubled());
}

// A record of some table and the item that stands for it.
struct ShelfRecord : Tolvane::BaseData {
    bool FeedData(const Tolvane::CsvCells&) override { return true; }
};
class ShelfItem : public Tolvane::ItemOf<ShelfItem, Tolvane::DataItem> {
public:
    using ItemOf::ItemOf;
};

TEST_F(ItemTest, ADataItemNamesItsRecordAndHasNoKind) {
    ShelfRecord record;
    record.id = 12;
    // The inherited constructors take a record and an optional amount, which is 1 by default,
    // where PlainItem above starts at 0.
    ShelfItem one(&record);
    EXPECT_EQ(one.amount(), 1);
    EXPECT_EQ(one.ToString(), "[DataItem: data=id=12 amount:1]");
    EXPECT_EQ(one.type(), ItemType::None);
    ShelfItem some(&record, -2);
    EXPECT_EQ(some.amount(), -2) << "the amount setter stores what it is given";
    EXPECT_EQ(ShelfItem(nullptr).ToString(), "[DataItem: data=null amount:1]");
    EXPECT_EQ(one.Clone()->ToString(), one.ToString());
}

TEST_F(ItemTest, RewardOnEnableGrantsEachTimeItIsEnabled) {
    engine::GameObject* go = engine::GameObject::Create("Gift");
    // Inactive while it is set up, so the component is not enabled before its reward and event
    // name are in place.
    go->SetActive(false);
    auto* gift = go->AddComponent<Tolvane::RewardOnEnable>();
    gift->_reward = Reward(SerializableItem(ItemType::Coin, 25));
    gift->_eventName = "gift";
    go->SetActive(true);
    EXPECT_EQ(CurrencyManager::coinCount(), 25);
    // Off and on again enables the component a second time, and it grants again: 25 + 25 = 50,
    // with a second event. An earlier grant does not stop a later one.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(CurrencyManager::coinCount(), 50);
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "coin_rewarded_gift"), 2);
}

TEST_F(ItemTest, AnItemSlotShowsOnlyItsKindsIconAndItsAmount) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* slot = row->AddComponent<SerializedItemSlot>();
    engine::GameObject* holders = engine::GameObject::Create("Icons");
    for (const char* name : {"Coin", "Gem", "Consumable"}) {
        engine::GameObject::Create(name)->transform()->SetParent(holders->transform(), false);
    }
    slot->_itemHolders = holders;
    slot->_amountText = engine::GameObject::Create("Amount")->AddComponent<engine::Text>();
    // Joins the names of the active icons, so the comparison also fails when an icon of another
    // kind stays on: Coin and Gem together would read CoinGem.
    auto shown = [&] {
        std::string on;
        for (int i = 0; i < holders->transform()->childCount(); ++i) {
            engine::GameObject* icon = holders->transform()->GetChild(i)->gameObject();
            if (icon->activeSelf()) on += icon->name;
        }
        return on;
    };
    slot->Set(SerializableItem(ItemType::Gem, 5));
    EXPECT_EQ(shown(), "Gem");
    EXPECT_EQ(slot->_amountText->text, "5");
    slot->Set(SerializableItem(2, ItemType::Consumable, 3));
    EXPECT_EQ(shown(), "Consumable");
    EXPECT_EQ(slot->_amountText->text, "3");
    LogCapture log;
    // The slot has just shown 3 consumables, so both the old icon and the old amount must be
    // cleared.
    slot->Set(SerializableItem(ItemType::AskFriend, 1));
    EXPECT_EQ(shown(), "") << "no icon for a kind without one";
    EXPECT_EQ(slot->_amountText->text, "") << "an item without a class has no amount text";
}

TEST_F(ItemTest, ARewardsItemsFillASlotListFromItsRowTemplate) {
    engine::GameObject* row = engine::GameObject::Create("ItemRow");
    row->SetActive(false);
    row->AddComponent<engine::RectTransform>();
    auto* slot = row->AddComponent<SerializedItemSlot>();
    engine::GameObject* holders = engine::GameObject::Create("Icons");
    // Icons and amount are children of the row this time, so a copy of the row brings its own.
    // Were they outside it, the rows would share one set and could not show different items.
    holders->transform()->SetParent(row->transform(), false);
    for (const char* name : {"Coin", "Gem"}) {
        engine::GameObject::Create(name)->transform()->SetParent(holders->transform(), false);
    }
    slot->_itemHolders = holders;
    engine::GameObject* amount = engine::GameObject::Create("Amount");
    amount->transform()->SetParent(row->transform(), false);
    slot->_amountText = amount->AddComponent<engine::Text>();

    engine::GameObject* list = engine::GameObject::Create("List");
    auto* panel = list->AddComponent<Tolvane::UI::SlotPanel<SerializableItem>>();
    panel->_slotPrefab = row;
    panel->_slotHolder = list->AddComponent<engine::RectTransform>();
    const Reward reward(
        std::vector<SerializableItem>{SerializableItem(ItemType::Coin, 100), SerializableItem(ItemType::Gem, 5)});
    panel->InitSlots(reward.items());
    ASSERT_EQ(panel->slotList().size(), 2u);
    auto* gems = dynamic_cast<SerializedItemSlot*>(panel->slotList()[1].Get());
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->_amountText->text, "5");
    // Children keep the order they were added in: 0 is Coin and 1 is Gem.
    EXPECT_FALSE(gems->_itemHolders->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(gems->_itemHolders->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_NE(gems->_itemHolders.Get(), holders) << "each row shows its own icons";
}

TEST_F(ItemTest, RarityColoursParseTheirHexAndOthersAreMagenta) {
    const auto rare = Tolvane::RarityExtensions::ToRarityColour(Tolvane::Rarity::Rare);
    // Each channel is one pair of hex digits over 255, so 0x3a is 58 / 255, about 0.227. The small
    // tolerance takes up float rounding.
    EXPECT_NEAR(rare.r, 0x3a / 255.0f, 1e-6);
    EXPECT_NEAR(rare.g, 0x79 / 255.0f, 1e-6);
    EXPECT_NEAR(rare.b, 0x13 / 255.0f, 1e-6);
    EXPECT_EQ(rare.a, 1.0f);
    const auto outside = Tolvane::RarityExtensions::ToRarityColour(static_cast<Tolvane::Rarity>(7));
    EXPECT_EQ(outside, engine::Color(1, 0, 1, 1));
}

} // namespace
