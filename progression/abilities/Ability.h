/*
 * Gives the abilities explicit numbers from 0 to 12 without gaps, and names them again for
 * ENGINE_ENUM.
 */
#pragma once
// The thirteen abilities an equippable record may grant.
#include "engine/data/Enum.h"

namespace Quillrun::Abilities {

enum class Ability {
    SlopeClimbingBonus = 0,
    FatBoost = 1,
    MagnetBoost = 2,
    DashBoost = 3,
    CoinDoubler = 4,
    DeathBoost = 5,
    PropDestroy = 6,
    BubbleShield = 7,
    BikeBoost = 8,
    FreeRevive = 9,
    BlackholeBoost = 10,
    MaxInkBoost = 11,
    InkRegenBoost = 12
};
// A new ability must be added to the enum and to this list, and ABILITY_COUNT raised by hand.
ENGINE_ENUM(Ability, "Quillrun.Abilities.Ability", SlopeClimbingBonus, FatBoost, MagnetBoost, DashBoost, CoinDoubler,
            DeathBoost, PropDestroy, BubbleShield, BikeBoost, FreeRevive, BlackholeBoost, MaxInkBoost, InkRegenBoost)

inline constexpr int ABILITY_COUNT = 13;

} // namespace Quillrun::Abilities
