// The shipped shop table: it loads without an error, holds exactly the authored
// rows by kind, and every name, description and icon it names resolves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "economy/sdk/OrlambPelluxPack.h"
#include "economy/shop/ShopData.h"
#include "services/data/Database.h"
#include "services/localization/LocalizeUtils.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Tolvane::ItemType;
using Tolvane::LocalizeUtils;
using Tolvane::ShopData;
using Tolvane::TermCategory;

class ShopTableTest : public ServicesTest {
protected:
    void TearDown() override {
        Tolvane::DatabaseManager::ResetForTests();
        ServicesTest::TearDown();
    }
};

TEST_F(ShopTableTest, TheShippedTableHoldsEveryAuthoredRowAndItsTextsAndIconsResolve) {
    Tolvane::DatabaseManager::ResetForTests();
    engine::LogCapture log;
    // English terms are their own text; German shows whether a term exists.
    LocalizeUtils::SetLanguage(Tolvane::Language::German);
    auto all = Tolvane::DatabaseManager::GetDatas<ShopData>();
    ASSERT_TRUE(all.has_value());
    std::map<ItemType, int> byItem, byCost;
    for (const ShopData* d : *all) {
        SCOPED_TRACE(d->ToString());
        ++byItem[d->itemType()];
        ++byCost[d->costType()];
        EXPECT_NE(d->id, 0);
        EXPECT_TRUE(LocalizeUtils::HasTerm(TermCategory::Shop, d->name));
        EXPECT_TRUE(LocalizeUtils::HasTerm(TermCategory::Shop, d->description));
        EXPECT_NE(d->iconSprite(), nullptr);
        if (d->costType() == ItemType::Money) {
            EXPECT_FALSE(d->productId.empty());
            // The store charges (in cents) what the shop shows.
            EXPECT_EQ(OrlambPelluxPack::GetPrice(d->productId), std::lround(d->cost.floatAmount() * 100));
        }
    }
    LocalizeUtils::SetLanguage(Tolvane::Language::English);
    for (const auto& e : log.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    EXPECT_EQ(all->size(), 19u);
    EXPECT_EQ(byItem, (std::map<ItemType, int>{{ItemType::Coin, 8},
                                              {ItemType::Gem, 3},
                                              {ItemType::RemoveAds, 1},
                                              {ItemType::Character, 1},
                                              {ItemType::Consumable, 3},
                                              {ItemType::Pet, 1},
                                              {ItemType::PetExtra, 1},
                                              {ItemType::Weapon, 1}}));
    EXPECT_EQ(byCost, (std::map<ItemType, int>{
                          {ItemType::Money, 10}, {ItemType::Coin, 6}, {ItemType::Gem, 2}, {ItemType::RewardedVideo, 1}}));
    // Coin packs: each buys more coins per dollar than the one before, on the store's products.
    float lastRate = 0;
    int pack = 0;
    for (const ShopData* d : Tolvane::ShopDatabase::GetDatasByItemType(ItemType::Coin)) {
        if (d->costType() != ItemType::Money) continue;
        EXPECT_EQ(d->productId, "044" + std::to_string(++pack));
        EXPECT_GT(d->valueRate(), lastRate) << d->name;
        lastRate = d->valueRate();
    }
    EXPECT_EQ(pack, 5);
    // The unlock product sells every equippable unlocked with money; the character comes first.
    EXPECT_EQ(Tolvane::ShopDatabase::GetDataByProductId("0452")->itemType(), ItemType::Character);
    for (const ItemType kind : {ItemType::Character, ItemType::Pet, ItemType::PetExtra, ItemType::Weapon})
        for (const ShopData* d : Tolvane::ShopDatabase::GetDatasByItemType(kind)) EXPECT_EQ(d->productId, "0452");
    EXPECT_TRUE(Tolvane::ShopDatabase::GetData(401)->noAds);
}

} // namespace
