#pragma once
// Items the server grants (redeem codes, leaderboard tiers), checked before
// anything is credited: only the kinds the game can grant, an amount of at least
// 1, and for an equippable a record that exists. Anything else is skipped and
// logged, so a hostile or mistaken reply never credits what it should not.
#include <optional>
#include <string_view>

#include "economy/SerializableItem.h"

namespace Tolvane {

class ServerRewards {
public:
    // The checked item, or nothing (logged as a warning naming `source`).
    static std::optional<SerializableItem> ReadItem(int type, int amount, int id, std::string_view source);
    static bool IsGrantableType(int type);
};

} // namespace Tolvane
