#pragma once
// The item model: everything the game grants, sells or charges is an Item of
// some ItemType. A kind is tied to its class by the class's full name
// ("Tolvane.CoinItem" is the class of Coin), kept in ItemClasses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/data/Enum.h"
#include "engine/math/Color.h"

namespace Tolvane {

enum class ItemType : std::int32_t {
    Money = 0,
    Coin = 1,
    Gem = 2,
    ExtraCurrency = 3,
    RemoveAds = 4,
    RewardedVideo = 5,
    AskFriend = 6,
    Character = 7,
    CharacterExp = 8,
    CharacterLevel = 9,
    Energy = 10,
    Inventory = 11,
    InventoryDraw = 12,
    Token = 13,
    Weapon = 14,
    Gadget = 15,
    Consumable = 16,
    Prop = 17,
    World = 18,
    Level = 19,
    Resource = 20,
    Pack = 21,
    Revive = 22,
    Chest = 23,
    Pet = 24,
    PetExtra = 25,
    Skin = 26,
    Subscription = 100,
    None = 999
};
ENGINE_ENUM(ItemType, "Tolvane.ItemType", Money, Coin, Gem, ExtraCurrency, RemoveAds, RewardedVideo, AskFriend,
            Character, CharacterExp, CharacterLevel, Energy, Inventory, InventoryDraw, Token, Weapon, Gadget,
            Consumable, Prop, World, Level, Resource, Pack, Revive, Chest, Pet, PetExtra, Skin, Subscription, None)

// An amount read from outside (tables, float prices) as an int: truncated toward zero,
// held at the 32-bit limits instead of wrapping, 0 for NaN.
int SaturatedAmount(double value);

class Item;
using ItemPtr = std::unique_ptr<Item>;
using ItemTable = nlohmann::json;

// Item classes by full name; each concrete item class registers itself with
// ENGINE_ITEM_CLASS so stored items can be turned into it and so an item knows
// its own kind from its class name.
class ItemClasses {
public:
    static bool Add(std::type_index type, std::string fullName, std::function<ItemPtr()> factory);
    // The class's factory, or null when no item class has that full name.
    static const std::function<ItemPtr()>* Find(std::string_view fullName);
    // The full name of a registered class ("" when not registered).
    static std::string_view NameOf(std::type_index type);
};

#define ENGINE_ITEM_CLASS_CONCAT2(a, b) a##b
#define ENGINE_ITEM_CLASS_CONCAT(a, b) ENGINE_ITEM_CLASS_CONCAT2(a, b)
#define ENGINE_ITEM_CLASS(T, fullName)                                                                                 \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool ENGINE_ITEM_CLASS_CONCAT(itemClassRegistered_, __LINE__) =                             \
        ::Tolvane::ItemClasses::Add(typeid(T), fullName, [] { return ::Tolvane::ItemPtr(new T()); });                  \
    }

// An item; abstract. Callers go through the virtual operations, never a field:
// several kinds keep their amount and kind elsewhere.
class Item {
public:
    virtual ~Item() = default;

    virtual std::string ToString() const;
    virtual int amount() const { return _amount; }
    // Stored as given; only SetAmount clamps.
    virtual void amount(int value) { _amount = value; }
    virtual std::string amountString() const { return std::to_string(amount()); }
    virtual ItemType type() const;
    virtual void type(ItemType) {}
    std::string typeString() const;
    virtual std::string localizedString() const;
    // Resource name of the icon sprite ("" for none).
    virtual std::string iconSprite() const { return {}; }
    virtual std::string iconPrefab() const { return {}; }
    virtual bool canBeDoubled() const { return false; }
    virtual void SetId(int) {}
    virtual void SetId(std::string_view) {}
    virtual void Set(const ItemTable&) {}
    virtual void AddAmount(int value);
    virtual void SubtractAmount(int value);
    virtual void SetAmount(int value);
    virtual bool isObtainable() const;
    virtual bool CheckObtainable() const { return isObtainable(); }
    virtual bool Obtain() { return true; }
    virtual bool Obtain(std::string_view) { return true; }
    // Takes the item from the player and runs one callback; only currencies spend.
    virtual void Spend(std::function<void()> onSucceed, std::function<void()> onFailed);
    virtual float GetRealMoneyValue() const { return 0.0f; }
    virtual std::string ToDisplayString() const { return {}; }
    virtual std::string ToAmountString() const { return {}; }
    // A shallow copy of the same class.
    virtual ItemPtr Clone() const = 0;

    // The class's full name with "Item" and "Tolvane." removed ("RemoveAds").
    std::string kindName() const;

    static bool TryParse(ItemType itemType, int amount, ItemPtr& item);
    static bool TryParse(ItemType itemType, int amount, int itemId, ItemPtr& item);
    static bool TryParse(const ItemTable& ht, ItemPtr& item);
    static bool TryObtain(ItemType itemType, int amount);
    static bool TryObtain(ItemType itemType, int amount, int itemId);
    static void TrySpend(ItemType itemType, int amount, std::function<void()> onSucceed,
                         std::function<void()> onFailed);
    static void TrySpend(ItemType itemType, int amount, int itemId, std::function<void()> onSucceed,
                         std::function<void()> onFailed);

private:
    int _amount = 0;
};

// Clone for a concrete class: a copy of *this.
template <class T, class Base = Item> class ItemOf : public Base {
public:
    using Base::Base;
    ItemPtr Clone() const override { return ItemPtr(new T(static_cast<const T&>(*this))); }
};

class BaseData;

// An item that stands for one database record (a shop entry, ...); abstract.
// The record belongs to its database, which lives for the process.
class DataItem : public Item {
public:
    explicit DataItem(const BaseData* data) : _data(data) { amount(1); }
    DataItem(const BaseData* data, int amount) : _data(data) { this->amount(amount); }

    // "[DataItem: data={0} amount:{1}]"; "null" without a record.
    std::string ToString() const override;
    const BaseData* data() const { return _data; }
    void data(const BaseData* value) { _data = value; }

private:
    const BaseData* _data = nullptr;
};

enum class Rarity : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3, Mythical = 4 };
ENGINE_ENUM(Rarity, "Tolvane.Rarity", Common, Rare, Epic, Legendary, Mythical)

class RarityExtensions {
public:
    static constexpr std::string_view COMMON_COLOUR_HEX = "#7b7b7b";
    static constexpr std::string_view RARE_COLOUR_HEX = "#3a7913";
    static constexpr std::string_view EPIC_COLOUR_HEX = "#1258a2";
    static constexpr std::string_view LEGENDARY_COLOUR_HEX = "#bd3ffa";
    static constexpr std::string_view MYTHICAL_COLOUR_HEX = "#ff7605";
    static engine::Color COMMON_COLOUR();
    static engine::Color RARE_COLOUR();
    static engine::Color EPIC_COLOUR();
    static engine::Color LEGENDARY_COLOUR();
    static engine::Color MYTHICAL_COLOUR();
    // Magenta for a value outside the enumeration.
    static engine::Color ToRarityColour(Rarity rarity);
};

} // namespace Tolvane
