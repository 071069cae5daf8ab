/*
 * Reads stored items from JSON tables, turns them into concrete Item objects and grants whole
 * rewards made of them. A stored item holds plain data; ToItem finds the class factory and applies
 * the table, id and amount. Most queries and grants go through Forward, which builds a temporary
 * item for the call and replaces an error with a fallback. Reward loops over its stored items on
 * top of that, and Claim also gathers what it granted into a dialog message.
 */
#include "economy/SerializableItem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "economy/RewardListItems.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/localization/LocalizeUtils.h"
#include "ui/Message.h"

namespace Tolvane {

namespace {
// Lenient by design of its returns: a table that is no object, a missing key, unreadable text or
// another JSON type all give 0.
int ReadInt(const ItemTable& ht, const char* key) {
    if (!ht.is_object() || !ht.contains(key)) return 0;
    const auto& v = ht[key];
    // Numbers beyond 32 bits hold at the limits rather than wrapping into another amount.
    if (v.is_number_unsigned()) return SaturatedAmount(static_cast<double>(v.get<std::uint64_t>()));
    // In nlohmann::json this test is also true for unsigned numbers, so the unsigned case must
    // come first; a value above the signed 64-bit range would otherwise turn negative.
    if (v.is_number_integer()) return SaturatedAmount(static_cast<double>(v.get<std::int64_t>()));
    if (v.is_number_float()) return SaturatedAmount(v.get<double>());
    if (v.is_string()) {
        try {
            // std::stoll stops at the first character that is no digit, so "12.9" gives 12.
            // "3000000000" fits 64 bits and is then held at 2,147,483,647.
            return SaturatedAmount(static_cast<double>(std::stoll(v.get<std::string>())));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

float ReadFloat(const ItemTable& ht, const char* key) {
    if (!ht.is_object() || !ht.contains(key)) return 0.0f;
    const auto& v = ht[key];
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        try {
            // Trailing text is ignored, so "1.5x" reads as 1.5.
            return std::stof(v.get<std::string>());
        } catch (const std::exception&) {
            return 0.0f;
        }
    }
    return 0.0f;
}

// Stricter than the number readers: a missing itemType is None, but one that is present and
// unreadable throws, so a mistyped kind does not pass as a valid item. Text may be an enumerator
// name or its number.
ItemType ReadType(const ItemTable& ht) {
    if (!ht.is_object() || !ht.contains("itemType")) return ItemType::None;
    const auto& v = ht["itemType"];
    if (!v.is_string()) throw std::invalid_argument("itemType is not text");
    const std::string text = v.get<std::string>();
    if (text.empty()) return ItemType::Money;
    if (auto kind = engine::EnumParse<ItemType>(text, true)) return *kind;
    std::size_t used = 0;
    try {
        const int number = std::stoi(text, &used);
        // Requires the whole text to be a number: "1" gives Coin, while "1x" falls through to the
        // throw. The number is not checked against the enumerators, so one without a name is
        // accepted too.
        if (used == text.size()) return static_cast<ItemType>(number);
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("'" + text + "' is no ItemType");
}

// Runs ask on the concrete item; an error is logged with `what` and gives fallback.
template <class R, class F> R Forward(const SerializableItem& self, std::string_view what, R fallback, F ask) {
    try {
        // Each call builds its own item and drops it on return, so changes that ask makes to the
        // item itself are lost; only effects outside it last. A kind without a class gives the
        // fallback, already logged by ToItem.
        ItemPtr item = self.ToItem();
        if (!item) return fallback;
        return ask(*item);
    } catch (const std::exception& e) {
        if (what.empty()) {
            engine::Log::Info("{0}", e.what());
        } else {
            engine::Log::Info("SerializableItem:{0} - Error={1}", what, e.what());
        }
        return fallback;
    }
}
} // namespace

// Throws when ReadType rejects the kind. The table is kept beside the parsed values so that ToItem
// can hand class-specific fields to the concrete item.
SerializableItem::SerializableItem(const ItemTable& ht)
    : _id(ReadInt(ht, "id")), _type(ReadType(ht)), _amount(ReadInt(ht, "amount")),
      _floatAmount(ReadFloat(ht, "floatAmount")), _table(ht) {}

std::string SerializableItem::ToString() const {
    return engine::Format("[Item: id={0}, itemType={1}, amount={2}]", _id, engine::EnumName(_type), _amount);
}

// Tries up to three class names in turn. For Coin these are "Tolvane.CoinItem", then "CoinItem" in
// the global namespace, and last, for items read from a table, the class named by its "type"
// field. The result is null if none is registered.
ItemPtr SerializableItem::ToItem() const {
    const std::string kind = engine::EnumName(_type);
    std::string name = "Tolvane." + kind + "Item";
    const std::function<ItemPtr()>* factory = ItemClasses::Find(name);
    if (!factory) {
        name = kind + "Item";
        factory = ItemClasses::Find(name);
    }
    if (!factory && _table) {
        name = _table->is_object() && _table->contains("type") && (*_table)["type"].is_string()
                   ? (*_table)["type"].get<std::string>()
                   : std::string();
        factory = ItemClasses::Find(name);
    }
    if (!factory) {
        // Separates two causes for the log: a type that exists but is not registered as an item
        // class, and a name nothing is registered under. The name shown is the last one tried.
        if (engine::TypeRegistry::Find(name)) {
            engine::Log::Error("{0} does not inherit from Item", name);
        } else {
            engine::Log::Error("{0} is not a known ItemType", name);
        }
        return nullptr;
    }
    ItemPtr item = (*factory)();
    // A table's own fields come first; its id and amount apply as for any stored item.
    if (_table) item->Set(*_table);
    item->SetId(_id);
    item->SetAmount(_amount);
    return item;
}

std::string SerializableItem::amountString() const {
    return Forward<std::string>(*this, "", {}, [](Item& i) { return i.amountString(); });
}
std::string SerializableItem::iconSprite() const {
    return Forward<std::string>(*this, "iconSprite", {}, [](Item& i) { return i.iconSprite(); });
}
std::string SerializableItem::iconPrefab() const {
    return Forward<std::string>(*this, "iconPrefab", {}, [](Item& i) { return i.iconPrefab(); });
}
bool SerializableItem::canBeDoubled() const {
    // Does not use Forward, so an exception from building or asking the item reaches the caller
    // instead of becoming false.
    ItemPtr item = ToItem();
    return item && item->canBeDoubled();
}
bool SerializableItem::isObtainable() const {
    return Forward<bool>(*this, "isObtainable", false, [](Item& i) { return i.isObtainable(); });
}
bool SerializableItem::CheckObtainable() const {
    return Forward<bool>(*this, "CheckObtainable", false, [](Item& i) { return i.CheckObtainable(); });
}
// Grants through a temporary item, so this stored item keeps its amount and can be obtained again.
bool SerializableItem::Obtain() {
    return Forward<bool>(*this, "Obtain", false, [](Item& i) { return i.Obtain(); });
}
bool SerializableItem::Obtain(std::string_view eventName) {
    return Forward<bool>(*this, "Obtain", false, [&](Item& i) { return i.Obtain(eventName); });
}
std::string SerializableItem::ToDisplayString() const {
    return Forward<std::string>(*this, "ToDisplayString", {}, [](Item& i) { return i.ToDisplayString(); });
}
std::string SerializableItem::ToAmountString() const {
    return Forward<std::string>(*this, "", {}, [](Item& i) { return i.ToAmountString(); });
}

std::vector<ItemPtr> SerializableItemExt::ToItems(std::span<const SerializableItem> items) {
    std::vector<ItemPtr> out;
    out.reserve(items.size());
    // Null results are kept, so each output index matches its input; callers must check before
    // use.
    for (const auto& item : items) out.push_back(item.ToItem());
    return out;
}

// All items must agree, so one refusal blocks the reward; an empty reward counts as obtainable.
bool Reward::isObtainable() const {
    for (const auto& item : _items) {
        if (!item.isObtainable()) return false;
    }
    return true;
}

bool Reward::CheckObtainable() const {
    for (const auto& item : _items) {
        if (!item.CheckObtainable()) return false;
    }
    return true;
}

// One item that can be doubled is enough, unlike the all-items rule of isObtainable; an empty
// reward gives false.
bool Reward::canBeDoubled() const {
    for (const auto& item : _items) {
        if (item.canBeDoubled()) return true;
    }
    return false;
}

void Reward::Obtain() {
    // Results are ignored, so an item that returns false does not stop the ones after it, and
    // nothing is rolled back.
    for (auto& item : _items) item.Obtain();
}

void Reward::Obtain(std::string_view eventName) {
    for (auto& item : _items) item.Obtain(eventName);
}

// Grants the items that can be doubled once more at their stored amount, not at twice it. Called
// after Obtain, a 50-coin item that can be doubled adds up to 100.
void Reward::ObtainCanBeDouble() {
    for (auto& item : _items) {
        if (item.canBeDoubled()) item.Obtain();
    }
}

void Reward::ObtainCanBeDouble(std::string_view eventName) {
    for (auto& item : _items) {
        if (item.canBeDoubled()) item.Obtain(eventName);
    }
}

namespace {
SerializableItem Doubled(const SerializableItem& item) {
    SerializableItem copy = item;
    // Computed in 64 bits: 1,500,000,000 doubles to 3,000,000,000, which an int cannot hold, and
    // is stored as 2,147,483,647.
    const long long twice = 2LL * item.amount();
    copy.SetAmount(twice > INT32_MAX ? INT32_MAX : static_cast<int>(twice));
    return copy;
}
} // namespace

// Doubles every item without asking canBeDoubled. It works on copies, so the reward keeps its
// amounts.
void Reward::ObtainDouble() const {
    for (const auto& item : _items) Doubled(item).Obtain();
}

void Reward::ObtainDouble(std::string_view eventName) const {
    for (const auto& item : _items) Doubled(item).Obtain(eventName);
}

// Grants each item while building the dialog, so calling it twice grants twice. Coins and gems are
// summed into their own message fields, and other kinds become list rows.
std::string Reward::Claim(std::string_view messageTitle) {
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Reward;
    message->title = std::string(messageTitle);
    // The dialog shows what was granted in all: two coin items show their sum.
    long long coins = 0, gems = 0;
    for (auto& item : _items) {
        item.Obtain();
        // Obtain used a temporary of its own, so a second one is built to read the kind and
        // amount. It is null for a kind without a class, which then adds no row or sum.
        ItemPtr granted = item.ToItem();
        if (granted && granted->type() == ItemType::Coin) coins += granted->amount();
        if (granted && granted->type() == ItemType::Gem) gems += granted->amount();
        if (granted && granted->type() != ItemType::Coin && granted->type() != ItemType::Gem)
            message->rewardItemList.push_back(ToRewardListItem(*granted));
        const std::string display = item.ToDisplayString();
        if (!display.empty()) {
            message->content += LocalizeUtils::GetFormat(TermCategory::Shop, "Received {0}.", display) + "\n";
        }
    }
    // Two coin items of 2,000,000,000 sum to 4,000,000,000 in 64 bits; the clamp brings that to
    // 2,147,483,647 before the narrowing cast.
    message->rewardCoins = static_cast<int>(std::clamp<long long>(coins, 0, INT32_MAX));
    message->rewardGems = static_cast<int>(std::clamp<long long>(gems, 0, INT32_MAX));
    // Copied before Show, so the returned text does not depend on what showing does to the
    // message.
    std::string text = message->content;
    message->Show();
    return text;
}

std::string Reward::ToString() const {
    std::string joined;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (i) joined += ",";
        joined += _items[i].ToString();
    }
    return "[Reward: items=[" + joined + "]]";
}

std::vector<AnalyticsItem> Reward::ToAnalytics() const {
    std::vector<AnalyticsItem> out;
    for (const auto& item : _items) out.push_back(item.ToAnalytics());
    return out;
}

} // namespace Tolvane
