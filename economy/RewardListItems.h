#pragma once
// What a Reward dialog lists for an item: its kind, amount and icon.
#include "economy/Item.h"
#include "ui/Message.h"

namespace Tolvane {

inline UI::RewardListItem ToRewardListItem(const Item& item) {
    return {static_cast<int>(item.type()), item.amount(), item.iconSprite()};
}

} // namespace Tolvane
