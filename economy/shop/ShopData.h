#pragma once
// Shop records: ShopData is one row of the "ShopDatabase" CSV table (what is
// sold, its price, the store product behind a real-money row, its texts and
// icon); ShopDatabase keeps them with an index by item kind; ShopItem wraps a
// record so item lists can show it; MoneyItem is a real-money price.
#include <map>
#include <string>
#include <vector>

#include "economy/CurrencyItem.h"
#include "economy/Item.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "services/data/Database.h"

namespace Tolvane {

class ShopData : public BaseData {
public:
    static constexpr std::string_view TYPE_NAME = "ShopData";
    static constexpr std::size_t COLUMN_COUNT = 12;

    std::string name;
    ItemPtr item;
    std::string productId;
    CurrencyItem cost{ItemType::Money, 0.0f};
    bool noAds = false;
    std::string description;
    std::string iconResourcePath;

    ShopData() = default;
    ShopData(ItemPtr item, CurrencyItem cost) : item(std::move(item)), cost(std::move(cost)) {}
    ShopData(std::string name, ItemPtr item, CurrencyItem cost)
        : name(std::move(name)), item(std::move(item)), cost(std::move(cost)) {}

    std::string ToString() const override;
    // Fills the record from one row; false (logged) rejects it.
    bool FeedData(const CsvCells& cells) override;

    ItemType itemType() const { return item ? item->type() : ItemType::None; }
    ItemType costType() const { return cost.type(); }
    // Item amount over the cost's float amount.
    float valueRate() const;
    std::string localizedName() const;
    std::string localizedDescription() const;
    // The price text: the store's for Money (empty without a product), else the cost's full text.
    std::string costFullString() const;
    // The sprite at iconResourcePath, cached once found; a miss is tried again next time.
    engine::Sprite* iconSprite() const;

private:
    mutable engine::Ref<engine::Sprite> _iconSprite;
};

class ShopDatabase : public Database<ShopData> {
public:
    static ShopData* GetData(int id);
    static ShopData* GetDataByProductId(std::string_view productId);
    // The kind's records in record order; empty for a kind without any.
    static std::vector<ShopData*> GetDatasByItemType(ItemType itemType);
    static ShopData* GetDataByRewardString(std::string_view rewardString);
    // The cheapest record by integer cost that is not paid by videos; null (logged) when none.
    static ShopData* GetCheapestData(const std::vector<ShopData*>& datas);

    void PostDatabaseRead() override;

    // Forgets the index (tests, together with DatabaseManager::ResetForTests).
    static void ResetForTests() { index().clear(); }

private:
    static std::map<ItemType, std::vector<ShopData*>>& index();
};

// An item standing for one shop record; its amount, kind and grant are the record's item's.
class ShopItem : public ItemOf<ShopItem, DataItem> {
public:
    ShopItem() : ItemOf(nullptr) {}
    explicit ShopItem(const ShopData* data) : ItemOf(data) {}

    const ShopData* shopData() const { return static_cast<const ShopData*>(data()); }
    std::string ToString() const override;
    int amount() const override;
    using DataItem::amount;
    ItemType type() const override;
    using DataItem::type;
    std::string localizedString() const override;
    std::string amountString() const override;
    std::string iconSprite() const override;
    void SetId(int id) override;
    using Item::SetId;
    bool Obtain() override;
    bool Obtain(std::string_view eventName) override;
};

// A real-money price, bound to the shop record whose price it stands for.
class MoneyItem : public ItemOf<MoneyItem, CurrencyItem> {
public:
    MoneyItem() : ItemOf(ItemType::Money, 0) {}
    // The amount is a shop record id.
    explicit MoneyItem(int shopDataId);
    explicit MoneyItem(float amount) : ItemOf(ItemType::Money, amount) {}

    const ShopData* shopData() const { return _shopData; }
    // A stored money price names its record by id (0: none).
    void SetId(int shopDataId) override;
    using Item::SetId;
    // "$" and the bound record's price ("${0}" of the Default terms); the plain amount unbound.
    std::string amountString() const override;
    std::string iconSprite() const override { return {}; }

private:
    const ShopData* _shopData = nullptr;
};

} // namespace Tolvane
