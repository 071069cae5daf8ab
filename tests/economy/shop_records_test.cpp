// Shop records from tables of the tests' own: the parse rule of each column,
// rejected rows and their neighbours, narrow and wide tables, the kind index,
// the cheapest record and the money price text.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "economy/Consumables.h"
#include "economy/shop/ShopData.h"
#include "services/data/Database.h"
#include "tests/support/EngineFixture.h"

namespace {

using Tolvane::DatabaseManager;
using Tolvane::ItemType;
using Tolvane::ShopData;
using Tolvane::ShopDatabase;

// Gives the cell order that the rows in these tests follow. It ends in a newline so that rows can
// be appended as they are, and the wide-table test relies on that newline being the last
// character.
const char* HEADER = "Id,Name,ItemType,ItemAmount,ItemId,ProductId,AltProductId,CostType,CostAmount,NoAds,Description,Icon\n";

// Every test follows one order: write ShopDatabase.csv, call DatabaseManager::Init, then query. A
// table written after Init would not be the one the queries see.
class ShopRecordsTest : public engine::testing::EngineFixture {
protected:
    // The base fixture comes up first, then both databases are emptied, so a test starts without
    // records from an earlier one. The settings name ShopDatabase alone, which keeps the other
    // tables out of these tests.
    void SetUp() override {
        EngineFixture::SetUp();
        DatabaseManager::ResetForTests();
        ShopDatabase::ResetForTests();
        WriteResource("DatabaseSettings.json",
                      R"({"type": "Tolvane.DatabaseSettings", "fields": {"databaseNames": ["ShopDatabase"]}})");
    }
    // Runs in the reverse order of SetUp: the records go while the engine fixture is still up.
    void TearDown() override {
        DatabaseManager::ResetForTests();
        ShopDatabase::ResetForTests();
        EngineFixture::TearDown();
    }
    // Each row must bring its own newline, since the rows are joined to the header without any
    // separator.
    void UseTable(const std::string& rows) { WriteResource("ShopDatabase.csv", HEADER + rows); }
    static std::vector<int> Ids(const std::vector<ShopData*>& records) {
        std::vector<int> ids;
        for (auto* r : records) ids.push_back(r->id);
        return ids;
    }
    // value() demands that a result exists, so an empty list here means that the table was handled
    // and gave no records.
    static std::vector<int> AllIds() { return Ids(DatabaseManager::GetDatas<ShopData>().value()); }
};

TEST_F(ShopRecordsTest, EachColumnFollowsItsParseRuleAndABadKindOrIdRejectsOnlyItsRow) {
    // Three of the seven rows below are refused: 8 for its item kind, 11 for its cost kind and x
    // for its id. Kind names ignore case but must match whole, so cOiN passes while Coins does
    // not.
    ExpectErrorLog("ShopData:FeedData - Error=Requested value 'Coins' was not found.");
    ExpectErrorLog("ShopData:FeedData - Error=Requested value 'Gemz' was not found.");
    ExpectErrorLog("ShopData:FeedData - Error=The id must be a number other than 0.");
    // The device's language must not change how table numbers read.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // German writes a decimal comma, so a parser that followed the locale would stop at the point
    // and read 0.99 as 0. The old name was copied into a string because a later setlocale call may
    // overwrite the buffer it returns.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    UseTable("7,Pile,cOiN,1000,0,p5,p6,Money,0.99,0,Desc,Sprites/None\n"
             "8,Plural,Coins,5,0,,,Coin,1,0,,\n"
             "9,Gems,GEM,10,0,,,coin,2.5,false,,\n"
             "10,Dash,16,2,3,,,Gem,3.5,,,\n"
             "11,Bad cost,Coin,1,0,,,Gemz,1,0,,\n"
             "x,No id,Coin,1,0,,,Coin,1,0,,\n"
             "12,Empty kinds,,oops,,only5,,,,0,,\n");
    DatabaseManager::Init();
    // The locale belongs to the whole process, so it is put back as soon as the table is loaded.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(AllIds(), (std::vector<int>{7, 9, 10, 12})) << "rejected rows drop out, their neighbours stay";

    const ShopData* pile = ShopDatabase::GetData(7);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->name, "Pile");
    EXPECT_EQ(pile->itemType(), ItemType::Coin);
    EXPECT_EQ(pile->item->amount(), 1000);
    EXPECT_EQ(pile->productId, "p6") << "the alternative product id wins";
    EXPECT_EQ(pile->costType(), ItemType::Money);
    EXPECT_FLOAT_EQ(pile->cost.floatAmount(), 0.99f);
    // The whole-number amount is rounded, not cut off: 0.99 gives 1, where truncation would give
    // 0.
    EXPECT_EQ(pile->cost.amount(), 1);
    EXPECT_FALSE(pile->noAds);
    EXPECT_EQ(pile->description, "Desc");
    EXPECT_EQ(pile->iconResourcePath, "Sprites/None");

    struct Case {
        int id;
        ItemType item, cost;
        float costFloat;
        int costInt;
        bool noAds;
        const char* productId;
    };
    // The two halves together pin the rounding: 2.5 gives 2 and 3.5 gives 4, while rounding halves
    // up would give 3 and 4. For NoAds, an empty cell and 0 read as false, but the word "false"
    // reads as true.
    const Case cases[] = {
        {9, ItemType::Gem, ItemType::Coin, 2.5f, 2, true, ""},            // halves to even; "false" is text
        {10, ItemType::Consumable, ItemType::Gem, 3.5f, 4, false, ""},    // a kind by number
        {12, ItemType::Money, ItemType::Money, 0.0f, 0, false, "only5"},  // empty kinds are Money
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ShopData* d = ShopDatabase::GetData(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->itemType(), c.item);
        EXPECT_EQ(d->costType(), c.cost);
        EXPECT_FLOAT_EQ(d->cost.floatAmount(), c.costFloat);
        EXPECT_EQ(d->cost.amount(), c.costInt);
        EXPECT_EQ(d->noAds, c.noAds);
        EXPECT_EQ(d->productId, c.productId);
    }
    EXPECT_EQ(ShopDatabase::GetData(12)->item->amount(), 0) << "an unparsable amount reads as 0";
    // The cast is what proves the class, as the kind alone would not. The record keeps ownership
    // of the item; this is a borrowed pointer.
    auto* dash = dynamic_cast<Tolvane::ConsumableItem*>(ShopDatabase::GetData(10)->item.get());
    ASSERT_NE(dash, nullptr) << "a Consumable row yields the consumable item class";
    EXPECT_EQ(dash->id(), 3);
    // The product index holds the id that won, so row 7 is found by p6 and its plain product id p5
    // leads nowhere.
    EXPECT_EQ(ShopDatabase::GetDataByProductId("p6"), pile);
    EXPECT_EQ(ShopDatabase::GetDataByProductId("p5"), nullptr);
    EXPECT_EQ(ShopDatabase::GetDataByRewardString("Gem")->id, 9);
}

// The header and both rows have 11 cells, one fewer than the 12 of HEADER. Every cell that is
// present would be acceptable, so the missing column is the sole reason for refusal.
TEST_F(ShopRecordsTest, ANarrowTableLoadsNoRecord) {
    AllowErrorLogs();
    WriteResource("ShopDatabase.csv", "a,b,c,d,e,f,g,h,i,j,k\n1,A,Coin,1,0,,,Coin,1,0,\n2,B,Coin,1,0,,,Coin,1,0,\n");
    engine::LogCapture log;
    DatabaseManager::Init();
    EXPECT_TRUE(AllIds().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShopData:FeedData - Error="));
}

TEST_F(ShopRecordsTest, AWideTableIgnoresTheExtraColumns) {
    // Inserting at size - 1 puts the new column before the closing newline, which makes 13
    // columns. The row's twelfth cell, I, must still land in the icon path.
    WriteResource("ShopDatabase.csv", std::string(HEADER).insert(std::string(HEADER).size() - 1, ",Extra") +
                                          "1,A,Coin,5,0,,,Gem,1,0,D,I,whatever\n");
    DatabaseManager::Init();
    ASSERT_EQ(AllIds(), std::vector<int>{1});
    EXPECT_EQ(ShopDatabase::GetData(1)->iconResourcePath, "I");
}

TEST_F(ShopRecordsTest, TheKindIndexKeepsRecordOrderAndTheCheapestSkipsVideos) {
    ExpectErrorLog("ShopDatabase:GetCheapestItem - not found");
    UseTable("1,A,Coin,1,0,,,Coin,50,0,,\n"
             "2,B,Gem,1,0,,,Coin,5,0,,\n"
             "3,C,Coin,1,0,,,Coin,20,0,,\n"
             "4,D,Coin,1,0,,,RewardedVideo,1,0,,\n"
             "5,E,Coin,1,0,,,Coin,20,0,,\n");
    DatabaseManager::Init();
    // Row 2 sells gems and drops out. Row 4 stays although it is paid with a video, because the
    // index looks at what is sold and not at the price.
    const auto coins = ShopDatabase::GetDatasByItemType(ItemType::Coin);
    EXPECT_EQ(Ids(coins), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_TRUE(ShopDatabase::GetDatasByItemType(ItemType::Energy).empty());
    // The prices are 50, 20, a video with amount 1, and 20. Comparing bare amounts would pick
    // record 4; skipping videos leaves 3 and 5 tied at 20, and the earlier one is kept. A list of
    // videos alone gives null and the logged error.
    EXPECT_EQ(ShopDatabase::GetCheapestData(coins)->id, 3) << "the first of two equal prices";
    EXPECT_EQ(ShopDatabase::GetCheapestData({ShopDatabase::GetData(4)}), nullptr);
}

TEST_F(ShopRecordsTest, ShopAndMoneyItemsSpeakForTheirRecord) {
    UseTable("1,Pack,Coin,250,0,p1,,Money,4.99,0,,\n");
    DatabaseManager::Init();
    const ShopData* pack = ShopDatabase::GetData(1);
    // ShopItem wraps a record pointer, while MoneyItem finds the same record from its id. Both
    // must lead back to the one loaded object, hence the pointer comparisons.
    Tolvane::ShopItem item(pack);
    EXPECT_EQ(item.amount(), 250);
    EXPECT_EQ(item.type(), ItemType::Coin);
    EXPECT_EQ(item.shopData(), pack);
    EXPECT_EQ(Tolvane::MoneyItem(1).amountString(), "$4.99");
    EXPECT_EQ(Tolvane::MoneyItem(1).shopData(), pack);
    // The rate is the amount received per unit of cost, here about 50.1 coins per dollar.
    EXPECT_FLOAT_EQ(pack->valueRate(), 250 / 4.99f);
    EXPECT_EQ(pack->costFullString(), "USD $4.99") << "no store price known: the cost's own text";
}

} // namespace
