/*
 * Provides the shared behaviour of items: class registration, amount arithmetic, and creating,
 * granting or spending an item from a bare kind. The link between a kind and its class is text, so
 * an item learns its ItemType by trimming its registered class name and parsing the rest as an
 * enumerator. The static Try functions go the other way: they wrap their arguments in a
 * SerializableItem, whose ToItem looks up the factory registered here. Errors thrown on that path
 * are logged and become a false result.
 */
#include "economy/Item.h"

#include <climits>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "economy/SerializableItem.h"
#include "engine/core/Log.h"
#include "services/data/Database.h"
#include "services/localization/LocalizeUtils.h"

namespace Tolvane {

namespace {
// The two directions of one registration: full name to factory, and C++ type to full name. The
// transparent std::less<> lets Find search with a string_view without building a string.
struct ClassTable {
    std::map<std::string, std::function<ItemPtr()>, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};
// Registration runs from static initialisers in many source files, whose relative order C++ does
// not fix. A function-local static is built on first use, so the table exists whichever file
// registers first.
ClassTable& Classes() {
    static ClassTable table;
    return table;
}

// Searches again from the start after each erase, so a match formed by joining the two remaining
// halves is removed as well.
void RemoveAll(std::string& s, std::string_view what) {
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

// Expects "#rrggbb": the offsets 1, 3 and 5 skip the '#'. In "#7b7b7b" each pair is 123, giving
// about 0.48 per channel. Alpha is fixed at 1, and std::stoi throws when a pair does not start
// with a hex digit.
engine::Color ParseHex(std::string_view hex) {
    auto channel = [&](std::size_t at) { return float(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)) / 255; };
    return engine::Color(channel(1), channel(3), channel(5), 1.0f);
}
} // namespace

int SaturatedAmount(double value) {
    // NaN compares false with everything, so it would pass both limit tests below and reach the
    // cast, which is undefined for it. The limit tests come before the cast for the same reason.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int>(std::trunc(value));
}

bool ItemClasses::Add(std::type_index type, std::string fullName, std::function<ItemPtr()> factory) {
    // Copies the name before the next line moves it away; swapping the two would store an empty
    // name. Registering a name again replaces its factory.
    Classes().names[type] = fullName;
    Classes().byName[std::move(fullName)] = std::move(factory);
    return true;
}

const std::function<ItemPtr()>* ItemClasses::Find(std::string_view fullName) {
    auto found = Classes().byName.find(fullName);
    return found == Classes().byName.end() ? nullptr : &found->second;
}

// The view points into the table's own string, so it stays valid only while that entry is left
// unchanged.
std::string_view ItemClasses::NameOf(std::type_index type) {
    auto found = Classes().names.find(type);
    return found == Classes().names.end() ? std::string_view() : std::string_view(found->second);
}

std::string Item::ToString() const { return engine::Format("[Item: amount={0}]", amount()); }

std::string Item::kindName() const {
    // typeid on *this gives the most derived class, so "Tolvane.CoinItem" becomes "Tolvane.Coin"
    // and then "Coin". An unregistered class yields an empty name.
    std::string name(ItemClasses::NameOf(typeid(*this)));
    RemoveAll(name, "Item");
    RemoveAll(name, "Tolvane.");
    return name;
}

ItemType Item::type() const {
    if (auto kind = engine::EnumParse<ItemType>(kindName())) return *kind;
    return ItemType::None;
}

std::string Item::typeString() const { return engine::EnumName(type()); }

std::string Item::localizedString() const {
    const std::string name = kindName();
    // The kind's name serves twice, as the term to look up and as its category; a kind with no
    // category of that name uses Default.
    const TermCategory category = engine::EnumParse<TermCategory>(name).value_or(TermCategory::Default);
    const std::string word = LocalizeUtils::GetPlural(category, name, amount());
    return LocalizeUtils::GetFormat(TermCategory::Default, "{0} {1}", amount(), word);
}

void Item::AddAmount(int value) {
    if (value < 0) return;
    // Added in 64 bits, because the int sum could overflow before it is compared: 2,147,483,000
    // plus 1,000 is held at 2,147,483,647.
    const long long sum = static_cast<long long>(amount()) + value;
    SetAmount(sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum));
}

void Item::SubtractAmount(int value) {
    // Negative values are ignored, so this cannot raise the amount. SetAmount stops the result at
    // 0: 3 minus 5 leaves 0.
    if (value >= 0) SetAmount(amount() - value);
}

void Item::SetAmount(int value) { amount(value > 0 ? value : 0); }

// A kind counts as obtainable when its class grants something itself; the
// kinds that do override isObtainable.
bool Item::isObtainable() const { return false; }

// Default for kinds that cannot be spent: nothing is taken and neither callback runs, so a
// spendable kind must override it.
void Item::Spend(std::function<void()>, std::function<void()>) {}

namespace {
// True means only that nothing was thrown. The item is still null when no class matches the kind,
// which is why TryObtain and TrySpend test both.
bool Parse(const SerializableItem& stored, ItemPtr& item) {
    item = stored.ToItem();
    return true;
}
} // namespace

bool Item::TryParse(ItemType itemType, int amount, ItemPtr& item) { return TryParse(itemType, amount, 0, item); }

bool Item::TryParse(ItemType itemType, int amount, int itemId, ItemPtr& item) {
    item.reset();
    try {
        return Parse(SerializableItem(itemId, itemType, amount), item);
    } catch (const std::exception& e) {
        if (itemId == 0) {
            engine::Log::Info("Item:TryParse({0},{1}) - Error={2}", engine::EnumName(itemType), amount, e.what());
        } else {
            engine::Log::Info("Item:TryParse({0},{1},{2}) - Error={3}", engine::EnumName(itemType), amount, itemId,
                              e.what());
        }
        item.reset();
        return false;
    }
}

bool Item::TryParse(const ItemTable& ht, ItemPtr& item) {
    item.reset();
    try {
        // The table is read inside the try because its constructor throws on an itemType it cannot
        // interpret.
        return Parse(SerializableItem(ht), item);
    } catch (const std::exception& e) {
        engine::Log::Info("Item:TryParse({0}) - Error={1}", ht.dump(), e.what());
        item.reset();
        return false;
    }
}

bool Item::TryObtain(ItemType itemType, int amount) { return TryObtain(itemType, amount, 0); }

bool Item::TryObtain(ItemType itemType, int amount, int itemId) {
    ItemPtr item;
    // False can therefore mean either that no item could be made or that the item's own Obtain
    // refused.
    if (TryParse(itemType, amount, itemId, item) && item) return item->Obtain();
    const char* error = "no item of this kind";
    if (itemId == 0) {
        engine::Log::Info("Item:TryObtain({0},{1}) - Error={2}", engine::EnumName(itemType), amount, error);
    } else {
        engine::Log::Info("Item:TryObtain({0},{1},{2}) - Error={3}", engine::EnumName(itemType), amount, itemId, error);
    }
    return false;
}

void Item::TrySpend(ItemType itemType, int amount, std::function<void()> onSucceed, std::function<void()> onFailed) {
    TrySpend(itemType, amount, 0, std::move(onSucceed), std::move(onFailed));
}

void Item::TrySpend(ItemType itemType, int amount, int itemId, std::function<void()> onSucceed,
                    std::function<void()> onFailed) {
    ItemPtr item;
    if (TryParse(itemType, amount, itemId, item) && item) {
        item->Spend(std::move(onSucceed), std::move(onFailed));
        return;
    }
    const char* error = "no item of this kind";
    if (itemId == 0) {
        engine::Log::Info("Item:TrySpend({0},{1}) - Error={2}", engine::EnumName(itemType), amount, error);
    } else {
        engine::Log::Info("Item:TrySpend({0},{1},{2}) - Error={3}", engine::EnumName(itemType), amount, itemId, error);
    }
}

std::string DataItem::ToString() const {
    return engine::Format("[DataItem: data={0} amount:{1}]", _data ? _data->ToString() : std::string("null"), amount());
}

engine::Color RarityExtensions::COMMON_COLOUR() { return ParseHex(COMMON_COLOUR_HEX); }
engine::Color RarityExtensions::RARE_COLOUR() { return ParseHex(RARE_COLOUR_HEX); }
engine::Color RarityExtensions::EPIC_COLOUR() { return ParseHex(EPIC_COLOUR_HEX); }
engine::Color RarityExtensions::LEGENDARY_COLOUR() { return ParseHex(LEGENDARY_COLOUR_HEX); }
engine::Color RarityExtensions::MYTHICAL_COLOUR() { return ParseHex(MYTHICAL_COLOUR_HEX); }

engine::Color RarityExtensions::ToRarityColour(Rarity rarity) {
    switch (rarity) {
    case Rarity::Common: return COMMON_COLOUR();
    case Rarity::Rare: return RARE_COLOUR();
    case Rarity::Epic: return EPIC_COLOUR();
    case Rarity::Legendary: return LEGENDARY_COLOUR();
    case Rarity::Mythical: return MYTHICAL_COLOUR();
    }
    // Reached by a Rarity cast from a number outside 0 to 4. Leaving out a default label lets
    // compilers warn when a new enumerator has no case.
    return engine::Color(1, 0, 1, 1);
}

} // namespace Tolvane
