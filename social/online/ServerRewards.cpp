/*
 * Turns the raw numbers of a server reward into an item through three checks in turn: type,
 * amount, then the record behind an equippable; the first one that fails logs a warning and ends
 * with no item.
 */
#include "social/online/ServerRewards.h"

#include "engine/core/Log.h"

namespace Tolvane {

bool ServerRewards::IsGrantableType(int type) {
    switch (static_cast<ItemType>(type)) {
    case ItemType::Coin:
    case ItemType::Gem:
    case ItemType::ExtraCurrency:
    case ItemType::Character:
    case ItemType::Weapon:
    case ItemType::Pet:
    case ItemType::PetExtra: return true;
    default: return false;
    }
}

std::optional<SerializableItem> ServerRewards::ReadItem(int type, int amount, int id, std::string_view source) {
    if (!IsGrantableType(type)) {
        engine::Log::Warning("{0} - a reward of unknown item type {1} was skipped", source, type);
        return std::nullopt;
    }
    if (amount < 1) {
        engine::Log::Warning("{0} - a reward of type {1} with amount {2} was skipped", source, type, amount);
        return std::nullopt;
    }
    SerializableItem item(id, static_cast<ItemType>(type), amount);
    const ItemType kind = static_cast<ItemType>(type);
    // The id is checked only for these four kinds; a Coin, Gem or ExtraCurrency passes with the id
    // it came with, so a Coin with amount 50 and id 0 is returned.
    const bool equippable = kind == ItemType::Character || kind == ItemType::Weapon || kind == ItemType::Pet ||
                            kind == ItemType::PetExtra;
    if (equippable && !item.isObtainable()) {
        engine::Log::Warning("{0} - a reward of type {1} names no record with id {2} and was skipped", source, type, id);
        return std::nullopt;
    }
    return item;
}

} // namespace Tolvane
