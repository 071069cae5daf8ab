/*
 * Holds an amount twice, as an int for balances and as a float for prices and display, beside the
 * currency kind. The constructors that take an amount fill both forms, while the single setters
 * amount() and floatAmount() write one each. Obtaining goes through CurrencyManager and then
 * raises `obtained`, which listeners can follow without knowing where the item came from. The
 * three subclasses differ from the base only in their class and starting kind.
 */
#pragma once
// CurrencyItem: an amount of one currency (coins, gems, the extra currency, or
// real money and rewarded videos as prices), whole and with fractions. Coin,
// gem and extra-currency items are the same with their kind preset.
#include <cmath>
#include <string>

#include "economy/Item.h"
#include "engine/core/Event.h"

namespace Tolvane {

class CurrencyItem : public ItemOf<CurrencyItem> {
public:
    // Raised with every currency item obtained.
    static inline engine::Event<const Item*> obtained;

    CurrencyItem() = default;
    // The amount stays at the field defaults, so this is one unit of the kind.
    explicit CurrencyItem(ItemType itemType) : _itemType(itemType) {}
    CurrencyItem(ItemType itemType, int amount) : _itemType(itemType), _amount(amount), _floatAmount(float(amount)) {}
    // Halves round to the even neighbour: 2.5 holds 2, 3.5 holds 4.
    CurrencyItem(ItemType itemType, float floatAmount)
        : _itemType(itemType), _amount(SaturatedAmount(std::nearbyint(floatAmount))), _floatAmount(floatAmount) {}
    // For a kind given as a number; the cast does not check that the value names a kind.
    CurrencyItem(int itemTypeInt, float floatAmount) : CurrencyItem(static_cast<ItemType>(itemTypeInt), floatAmount) {}
    // Copies the whole amount only: a price of 4.99 holds 5, so the new item is worth 5.0.
    explicit CurrencyItem(const Item& item) : CurrencyItem(item.type(), item.amount()) {}

    std::string ToString() const override;
    int amount() const override { return _amount; }
    void amount(int value) override { _amount = value; }
    std::string amountString() const override;
    ItemType type() const override { return _itemType; }
    void type(ItemType value) override { _itemType = value; }
    std::string iconSprite() const override;
    bool canBeDoubled() const override { return true; }
    void SetAmount(int value) override;
    bool isObtainable() const override { return true; }
    bool Obtain() override;
    bool Obtain(std::string_view eventName) override;
    void Spend(std::function<void()> onSucceed, std::function<void()> onFailed) override;
    std::string ToDisplayString() const override { return amountFullString(); }
    std::string ToAmountString() const override { return std::to_string(amount()); }

    float floatAmount() const;
    void floatAmount(float value) { _floatAmount = value; }
    float currencyAmount() const { return floatAmount(); }
    std::string amountFullString() const;
    std::string typeLocalizedString() const;
    void AddFloatAmount(float value);
    void SetFloatAmount(float value);

    // Plain number text: 100 as "100", 4.99 as "4.99".
    static std::string NumberText(float value);

private:
    ItemType _itemType = ItemType::Coin;
    // Mutable because iconSprite() is const and fills it on its first call.
    mutable std::string _iconSprite;
    // Both defaults mean one unit and have to agree.
    int _amount = 1;
    float _floatAmount = 1.0f;
};

// The preset kind is a starting value; the inherited type setter can still change it.
class CoinItem : public ItemOf<CoinItem, CurrencyItem> {
public:
    CoinItem() : ItemOf(ItemType::Coin, 1) {}
    explicit CoinItem(int amount) : ItemOf(ItemType::Coin, amount) {}
};

class GemItem : public ItemOf<GemItem, CurrencyItem> {
public:
    GemItem() : ItemOf(ItemType::Gem, 1) {}
    explicit GemItem(int amount) : ItemOf(ItemType::Gem, amount) {}
};

class ExtraCurrencyItem : public ItemOf<ExtraCurrencyItem, CurrencyItem> {
public:
    ExtraCurrencyItem() : ItemOf(ItemType::ExtraCurrency, 1) {}
    explicit ExtraCurrencyItem(int amount) : ItemOf(ItemType::ExtraCurrency, amount) {}
};

} // namespace Tolvane
