/*
 * Defines the concrete abilities: their texts, the bonus at the current level, the wording of that
 * bonus and its hand-over to the run. A bonus usually runs between a minimum-level and a
 * maximum-level figure through LevelLerp, so raising the level changes both the text and the
 * effect without further bookkeeping. ApplyAbility reaches the run through the hooks in
 * abilityTargets, which have to be filled in before a run starts for a bonus to arrive. An empty
 * hook is skipped silently.
 */
#include "progression/abilities/AbilityKinds.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "progression/abilities/AbilityTargets.h"
#include "services/game/BalanceSettings.h"
#include "services/localization/LocalizeUtils.h"

namespace Quillrun::Abilities {

namespace {

// A number in a pattern ("0" or "0.#") inside a composite format ("{0}%").
std::string Text(std::string_view pattern, float value, std::string_view format) {
    // Two passes: pattern "0.#" becomes "{0:0.#}" and turns 7.5 into "7.5", then that finished
    // text goes into "{0}s" to give "7.5s". The second pass sees a string, so it cannot change the
    // digits.
    const std::string number = engine::Format(std::string("{0:") + std::string(pattern) + "}", value);
    return engine::Format(format, number);
}

} // namespace

// Writes the type, name, description and icon overrides for one kind. Kind and value are separate
// because class and enumerator names can differ, as with ShieldAbility and BubbleShield.
#define QUILLRUN_ABILITY_TEXTS(Kind, value, name, description, icon)                                                   \
    Ability Kind::type() const { return Ability::value; }                                                              \
    std::string Kind::displayName() const { return name; }                                                             \
    std::string Kind::displayDescription() const { return description; }                                               \
    std::string Kind::_iconName() const { return icon; }

// The English name and description are also the terms AbilityBase looks up for translation, so
// altering even one letter changes the lookup. The icon text must equal a sprite name in the
// atlas, or displayIcon falls back to the white square.
QUILLRUN_ABILITY_TEXTS(SlopeClimbAbility, SlopeClimbingBonus, "Slope Climbing",
                       "Increases speed at which you will be able to climb up slopes and ramps.", "Icon_SlopeClimbing")
QUILLRUN_ABILITY_TEXTS(FatBoostAbility, FatBoost, "Fat Boost", "Increases the duration of the Fat mode powerup.",
                       "Icon_FatBoost")
QUILLRUN_ABILITY_TEXTS(MagnetBoostAbility, MagnetBoost, "Magnet Boost", "Increases the duration of the magnet powerup.",
                       "Icon_MagnetBoost")
QUILLRUN_ABILITY_TEXTS(DashBoostAbility, DashBoost, "Dash Boost", "Increases the distance of the dash powerup.",
                       "Icon_DashBoost")
QUILLRUN_ABILITY_TEXTS(CoinDoubleAbility, CoinDoubler, "Coin Multiplier",
                       "Multiplies the coins recieved by the player for a short period of time.", "Icon_CoinDoubler")
QUILLRUN_ABILITY_TEXTS(DeathBoostAbility, DeathBoost, "Swansong", "Gives an extra distance boost to the player on death.",
                       "Icon_DeathBoost")
QUILLRUN_ABILITY_TEXTS(PropDestroyAbility, PropDestroy, "Prop Destroyer",
                       "Occasionally will destroy props which get too close to the player.", "Icon_PropDestroy")
QUILLRUN_ABILITY_TEXTS(ShieldAbility, BubbleShield, "Bubble Shield",
                       "Grants temporary invincibility against a single hit after a recharge time.", "Icon_BubbleShield")
QUILLRUN_ABILITY_TEXTS(BikeBoostAbility, BikeBoost, "Vehicle Boost", "Increases the duration of the vehicle powerup.",
                       "Icon_BikeBoost")
QUILLRUN_ABILITY_TEXTS(FreeReviveAbility, FreeRevive, "Extra Life",
                       "Gives the user extra lives, to protect from death during a run.", "Icon_FreeRevive")
QUILLRUN_ABILITY_TEXTS(BlackholeBoostAbility, BlackholeBoost, "Blackhole Boost",
                       "Increases the distance travelled with the Blackhole powerup.", "Icon_BlackholeBoost")
QUILLRUN_ABILITY_TEXTS(MaxInkBoostAbility, MaxInkBoost, "Max Ink Boost",
                       "Increases the max amount of ink the brush will have.", "Icon_MaxInkBoost")
QUILLRUN_ABILITY_TEXTS(InkRegenBoostAbility, InkRegenBoost, "Ink Regen Boost",
                       "Increases the speed at which ink will regenerate.", "Icon_InkRegenBoost")

#undef QUILLRUN_ABILITY_TEXTS

// --- SlopeClimbingBonus ----------------------------------------------------

float SlopeClimbAbility::GetCurrentBonus() const {
    // Level 0 gives the first weight and the maximum level the second. Both must be above zero,
    // since the methods below divide by the result.
    return LevelLerp(balance().MIN_LEVEL_PLAYER_WEIGHT, balance().MAX_LEVEL_PLAYER_WEIGHT);
}

std::string SlopeClimbAbility::GetBonusDescription() const {
    // Shows the plain weight ratio, not the factor given to the run: a ratio of 2 reads as 200%,
    // while climbSpeedFactor turns it into 1.3.
    return Text("0", balance().DEFAULT_PLAYER_WEIGHT / GetCurrentBonus() * 100, "{0}%");
}

// The lighter weight reads as a speed ratio (default weight over the bonus, above 1);
// the ground contact takes a factor of at most 1.3, so the ratio's gain is scaled by
// 0.3: 1.03 at level 0 up to 1.3 at level 5. Handing over the weight itself (below 1)
// would be clamped to 1 at every level.
float SlopeClimbAbility::climbSpeedFactor() const {
    const float ratio = balance().DEFAULT_PLAYER_WEIGHT / GetCurrentBonus();
    // A ratio of 1.5 gives 1.15. The lower bound means a weight above the default never slows the
    // climb, and ratios beyond 2 gain nothing more.
    return std::clamp(1.0f + 0.3f * (ratio - 1.0f), 1.0f, 1.3f);
}

void SlopeClimbAbility::ApplyAbility(engine::GameObject&) {
    // There is no level test here, so level 0 still applies its own bonus.
    if (abilityTargets.UpdateClimbSpeed) abilityTargets.UpdateClimbSpeed(climbSpeedFactor());
}

// --- FatBoost ----------------------------------------------------------------

float FatBoostAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_FAT_MODE_DURATION, balance().MAX_LEVEL_FAT_MODE_DURATION);
}
// At most one decimal is shown, so 8 reads as "8s" and 7.5 as "7.5s".
std::string FatBoostAbility::GetBonusDescription() const { return Text("0.#", GetCurrentBonus(), "{0}s"); }
void FatBoostAbility::ApplyAbility(engine::GameObject& owner) {
    // Hands over the ability itself where the other kinds pass plain values, so the receiver can
    // ask it for the bonus. A receiver that keeps the reference must not outlive the ability.
    if (abilityTargets.AttachFatBoost) abilityTargets.AttachFatBoost(owner, *this);
}

// --- MagnetBoost -------------------------------------------------------------

float MagnetBoostAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_MAGNET_DURATION, balance().MAX_LEVEL_MAGNET_DURATION);
}
std::string MagnetBoostAbility::GetBonusDescription() const { return Text("0.#", GetCurrentBonus(), "{0}s"); }
void MagnetBoostAbility::ApplyAbility(engine::GameObject&) {
    if (abilityTargets.SetMagnet) abilityTargets.SetMagnet(true, GetCurrentBonus());
}

// --- DashBoost -----------------------------------------------------------------

float DashBoostAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_DASH_DISTANCE, balance().MAX_LEVEL_DASH_DISTANCE);
}
// Only the text is cut to whole metres; the hook below receives the unrounded distance.
std::string DashBoostAbility::GetBonusDescription() const { return Text("0", GetCurrentBonus(), "{0}m"); }
void DashBoostAbility::ApplyAbility(engine::GameObject&) {
    if (abilityTargets.SetTinyDashDistance) abilityTargets.SetTinyDashDistance(GetCurrentBonus());
}

// --- CoinDoubler -------------------------------------------------------------

float CoinDoubleAbility::GetCurrentBonus() const {
    // The bonus of this kind is how long the effect lasts. How strongly it multiplies comes from
    // currentCoinMultiplier, and that is the figure the player reads.
    return LevelLerp(balance().MIN_LEVEL_COIN_DOUBLER_DURATION, balance().MAX_LEVEL_COIN_DOUBLER_DURATION);
}
// Level 0 already doubles; each level adds a quarter, so level 2 gives 2.5 and level 5 gives 3.25.
// It follows the raw level rather than level progress, so a different maxLevel would move the top
// value.
float CoinDoubleAbility::currentCoinMultiplier() const { return 2.0f + 0.25f * static_cast<float>(currentLevel()); }
// One decimal is shown, so quarter steps such as 2.25 lose their last digit in the text but not in
// the run.
std::string CoinDoubleAbility::GetBonusDescription() const { return Text("0.#", currentCoinMultiplier(), "x{0}"); }
void CoinDoubleAbility::ApplyAbility(engine::GameObject& owner) {
    if (abilityTargets.AttachCoinDoubler) {
        // Passed in the order duration, cooldown, multiplier. The cooldown is the same at every
        // level; the other two grow from the level.
        abilityTargets.AttachCoinDoubler(owner, GetCurrentBonus(), balance().DEFAULT_COIN_DOUBLER_COOLDOWN,
                                         currentCoinMultiplier());
    }
}

// --- DeathBoost --------------------------------------------------------------

float DeathBoostAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_DEATH_BOOST_STRENGTH, balance().MAX_LEVEL_DEATH_BOOST_STRENGTH);
}
std::string DeathBoostAbility::GetBonusDescription() const {
    // Expressed against the default strength, which must not be zero: one and a half times the
    // default reads as 150%.
    return Text("0", GetCurrentBonus() / balance().DEFAULT_DEATH_BOOST_STRENGTH * 100, "{0}%");
}
void DeathBoostAbility::ApplyAbility(engine::GameObject&) {
    // The first argument stays 1 at every level; only the strength varies.
    if (abilityTargets.SetDeathBoost) abilityTargets.SetDeathBoost(1, GetCurrentBonus());
}

// --- PropDestroy ---------------------------------------------------------------

float PropDestroyAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_PROP_DESTROY_CHANCE, balance().MAX_LEVEL_PROP_DESTROY_CHANCE);
}
// The chance is a fraction, so 0.25 reads as 25%. The hook gets the fraction, not the percentage.
std::string PropDestroyAbility::GetBonusDescription() const { return Text("0", GetCurrentBonus() * 100, "{0}%"); }
void PropDestroyAbility::ApplyAbility(engine::GameObject& owner) {
    if (abilityTargets.AttachPropDestroyer) abilityTargets.AttachPropDestroyer(owner, GetCurrentBonus());
}

// --- BubbleShield --------------------------------------------------------------

float ShieldAbility::GetCurrentBonus() const {
    // A recharge time, where less is better. Interpolation works in either direction, so the
    // maximum-level figure may be the smaller one.
    return LevelLerp(balance().MIN_LEVEL_SHIELD_RECHARGE_TIME, balance().MAX_LEVEL_SHIELD_RECHARGE_TIME);
}
std::string ShieldAbility::GetBonusDescription() const { return Text("0", GetCurrentBonus(), "{0}s"); }
void ShieldAbility::ApplyAbility(engine::GameObject& owner) {
    if (abilityTargets.AttachPetShield) abilityTargets.AttachPetShield(owner, GetCurrentBonus());
}

// --- BikeBoost -------------------------------------------------------------------

float BikeBoostAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_BIKE_BOOST_DURATION, balance().MAX_LEVEL_BIKE_BOOST_DURATION);
}
// The leading plus marks seconds added to the vehicle's time, as in "+ 2.5s", not its full length.
std::string BikeBoostAbility::GetBonusDescription() const { return Text("0.#", GetCurrentBonus(), "+ {0}s"); }
void BikeBoostAbility::ApplyAbility(engine::GameObject&) {
    if (abilityTargets.SetVehicleBonusDuration) abilityTargets.SetVehicleBonusDuration(GetCurrentBonus());
}

// --- FreeRevive ------------------------------------------------------------------

float FreeReviveAbility::GetCurrentBonus() const { return static_cast<float>(currentLevel()); }
// Uses the base price curve with a step of 3000 and a start of 2000: levels 0, 1, 2 and 3 cost
// 2000, 5000, 11000 and 20000. The step comes before the start in the argument list.
int FreeReviveAbility::upgradeCost() const {
    return static_cast<int>(std::trunc(LinearRisingValue(static_cast<float>(currentLevel()), 3000, 2000)));
}
std::string FreeReviveAbility::GetBonusDescription() const {
    const int lives = static_cast<int>(GetCurrentBonus());
    // One life has its own translation term because the plural pattern would not fit it. Zero
    // takes the plural, giving "0 lives".
    if (lives == 1) return Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Game, "1 life");
    return Tolvane::LocalizeUtils::GetFormat(Tolvane::TermCategory::Game, "{0} lives", lives);
}
void FreeReviveAbility::ApplyAbility(engine::GameObject&) {
    // Small whole numbers are exact in a float, so the cast back to int loses no life.
    if (abilityTargets.AddFreeRevives) abilityTargets.AddFreeRevives(static_cast<int>(GetCurrentBonus()));
}

// --- BlackholeBoost --------------------------------------------------------------

float BlackholeBoostAbility::GetCurrentBonus() const {
    return LevelLerp(balance().MIN_LEVEL_BLACKHOLE_DISTANCE, balance().MAX_LEVEL_BLACKHOLE_DISTANCE);
}
std::string BlackholeBoostAbility::GetBonusDescription() const { return Text("0", GetCurrentBonus(), "{0}m"); }
// Nothing in the run takes this bonus; logged rather than thrown, so a run goes on.
void BlackholeBoostAbility::ApplyAbility(engine::GameObject&) {
    engine::Log::Error("BlackholeBoostAbility:ApplyAbility - not implemented");
}

// --- ink -------------------------------------------------------------------------

float MaxInkBoostAbility::GetCurrentBonus() const { return LevelLerp(baseInkMultiplier, maxLvlInkMultiplier); }
// A multiplier of 1.5 reads as 150%, the total relative to the normal amount rather than the gain
// alone.
std::string MaxInkBoostAbility::GetBonusDescription() const { return Text("0", GetCurrentBonus() * 100, "{0}%"); }
void MaxInkBoostAbility::ApplyAbility(engine::GameObject&) {
    if (abilityTargets.SetMaxInkMultiplier) abilityTargets.SetMaxInkMultiplier(GetCurrentBonus());
}

// Works as the maximum-ink bonus does, with its own pair of multipliers, so the two can be tuned
// apart.
float InkRegenBoostAbility::GetCurrentBonus() const { return LevelLerp(baseRegenMultiplier, maxLvlRegenMultiplier); }
std::string InkRegenBoostAbility::GetBonusDescription() const { return Text("0", GetCurrentBonus() * 100, "{0}%"); }
void InkRegenBoostAbility::ApplyAbility(engine::GameObject&) {
    if (abilityTargets.SetInkRegenMultiplier) abilityTargets.SetInkRegenMultiplier(GetCurrentBonus());
}

} // namespace Quillrun::Abilities
