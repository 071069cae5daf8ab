#pragma once
// The thirteen ability kinds: each fixes its texts and icon, its bonus by level, the
// bonus's text, and what it writes into the run at game start (through the target table).
#include "progression/abilities/AbilityBase.h"

namespace Quillrun::Abilities {

#define QUILLRUN_ABILITY_KIND(Kind)                                                                                    \
    Ability type() const override;                                                                                     \
    std::string displayName() const override;                                                                          \
    std::string displayDescription() const override;                                                                   \
    std::string _iconName() const override;                                                                            \
    float GetCurrentBonus() const override;                                                                            \
    std::string GetBonusDescription() const override;                                                                  \
    void ApplyAbility(engine::GameObject& owner) override;

// Climbing: a player weight falling with the level; the ground contact gets a climb factor.
class SlopeClimbAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(SlopeClimbAbility)
    // The factor handed to the ground contact: rises with the level within 1 to 1.3.
    float climbSpeedFactor() const;
};

class FatBoostAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(FatBoostAbility)
};

class MagnetBoostAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(MagnetBoostAbility)
};

class DashBoostAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(DashBoostAbility)
};

class CoinDoubleAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(CoinDoubleAbility)
    // 2 + 0.25 × level.
    float currentCoinMultiplier() const;
};

class DeathBoostAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(DeathBoostAbility)
};

class PropDestroyAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(PropDestroyAbility)
};

class ShieldAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(ShieldAbility)
};

class BikeBoostAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(BikeBoostAbility)
};

class FreeReviveAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(FreeReviveAbility)
    int maxLevel() const override { return 3; }
    int upgradeCost() const override;
};

// Defined, granted by no record.
class BlackholeBoostAbility : public AbilityBase {
public:
    QUILLRUN_ABILITY_KIND(BlackholeBoostAbility)
};

class MaxInkBoostAbility : public AbilityBase {
public:
    float baseInkMultiplier = 0;
    float maxLvlInkMultiplier = 0;

    MaxInkBoostAbility() = default;
    MaxInkBoostAbility(float base, float maxLvl) : baseInkMultiplier(base), maxLvlInkMultiplier(maxLvl) {}
    QUILLRUN_ABILITY_KIND(MaxInkBoostAbility)
    // 0 when the pair is equal: the ability then always gives that value.
    int maxLevel() const override { return baseInkMultiplier == maxLvlInkMultiplier ? 0 : DEFAULT_MAX_LEVEL; }
};

class InkRegenBoostAbility : public AbilityBase {
public:
    float baseRegenMultiplier = 0;
    float maxLvlRegenMultiplier = 0;

    InkRegenBoostAbility() = default;
    InkRegenBoostAbility(float base, float maxLvl) : baseRegenMultiplier(base), maxLvlRegenMultiplier(maxLvl) {}
    QUILLRUN_ABILITY_KIND(InkRegenBoostAbility)
    int maxLevel() const override { return baseRegenMultiplier == maxLvlRegenMultiplier ? 0 : DEFAULT_MAX_LEVEL; }
};

#undef QUILLRUN_ABILITY_KIND

} // namespace Quillrun::Abilities
