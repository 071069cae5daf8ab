#pragma once
// SerializableItem: an item written down (settings assets, records, tables) as
// id, kind, amount and float amount. It answers every question through a fresh
// concrete item that ToItem builds from those fields. Reward: an ordered list
// of stored items granted as a whole.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "economy/Item.h"
#include "engine/data/FieldVisitor.h"
#include "services/analytics/GameAnalytics.h"

namespace Tolvane {

class SerializableItem : public ItemOf<SerializableItem> {
public:
    SerializableItem() = default;
    SerializableItem(ItemType itemType, int amount) : _type(itemType), _amount(amount), _floatAmount(float(amount)) {}
    SerializableItem(int id, ItemType itemType, int amount)
        : _id(id), _type(itemType), _amount(amount), _floatAmount(float(amount)) {}
    // Reads "id", "itemType", "amount" and "floatAmount"; a wrong "itemType"
    // throws std::invalid_argument (Item::TryParse catches it).
    explicit SerializableItem(const ItemTable& ht);

    std::string ToString() const override;
    int amount() const override { return _amount; }
    void amount(int value) override { _amount = value; }
    std::string amountString() const override;
    ItemType type() const override { return _type; }
    void type(ItemType value) override { _type = value; }
    std::string iconSprite() const override;
    std::string iconPrefab() const override;
    bool canBeDoubled() const override;
    void SetId(int value) override { _id = value; }
    using Item::SetId;
    bool isObtainable() const override;
    bool CheckObtainable() const override;
    bool Obtain() override;
    bool Obtain(std::string_view eventName) override;
    std::string ToDisplayString() const override;
    std::string ToAmountString() const override;

    void SetItemType(ItemType value) { type(value); }
    int id() const { return _id; }
    void id(int value) { _id = value; }
    float floatAmount() const { return _floatAmount; }
    void floatAmount(float value) { _floatAmount = value; }
    const std::optional<ItemTable>& table() const { return _table; }

    // The concrete item of the stored fields; null (logged) for an unknown kind.
    ItemPtr ToItem() const;

    AnalyticsItem ToAnalytics() const { return {static_cast<int>(_type), _amount}; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", _id);
        v.Field("type", _type);
        v.Field("amount", _amount);
        v.Field("floatAmount", _floatAmount);
    }

private:
    int _id = 0;
    ItemType _type = ItemType::Coin;
    int _amount = 1;
    float _floatAmount = 1.0f;
    std::optional<ItemTable> _table;
};

class SerializableItemExt {
public:
    static std::vector<ItemPtr> ToItems(std::span<const SerializableItem> items);
};

class Reward {
public:
    Reward() : _items(1) {}
    explicit Reward(std::vector<SerializableItem> items) : _items(std::move(items)) {}
    explicit Reward(SerializableItem item) : _items{std::move(item)} {}

    const std::vector<SerializableItem>& items() const { return _items; }
    int count() const { return static_cast<int>(_items.size()); }
    // Keeps the first items; new slots hold one coin each.
    void count(int value) { _items.resize(static_cast<std::size_t>(value > 0 ? value : 0)); }

    void AddItem(SerializableItem item) { _items.push_back(std::move(item)); }
    bool isObtainable() const;
    bool CheckObtainable() const;
    bool canBeDoubled() const;
    void Obtain();
    void Obtain(std::string_view eventName);
    void ObtainCanBeDouble();
    void ObtainCanBeDouble(std::string_view eventName);
    // Grants every item at twice its amount. A reward read from a settings
    // asset is granted from a copy, so the asset keeps its amounts.
    void ObtainDouble() const;
    void ObtainDouble(std::string_view eventName) const;
    // Obtains every item and posts a Reward dialog: one localised
    // "Received {0}." line per item that has a display text, with the coin and
    // gem amounts granted. Returns the dialog's text.
    std::string Claim(std::string_view messageTitle);
    std::string ToString() const;

    std::vector<AnalyticsItem> ToAnalytics() const;

    void VisitFields(engine::FieldVisitor& v) { v.Field("items", _items); }

private:
    std::vector<SerializableItem> _items;
};

} // namespace Tolvane
