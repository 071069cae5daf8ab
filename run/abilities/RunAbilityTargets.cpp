// The run's side of the hooks progression declares: what the abilities write at game
// start reaches the run's player, ground contact and brush; a rewarded equippable's
// analytics event; the vehicle a trialled mount starts with.
#include "progression/abilities/AbilityTargets.h"
#include "progression/equippables/EquippableItem.h"
#include "run/abilities/ActiveAbilities.h"
#include "run/analytics/AnalyticsManager.h"
#include "run/drawing/BrushController.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/powerups/PowerUpObjects.h"

namespace {

using Quillrun::BrushController;
using Quillrun::PlayerController;
using Quillrun::PlayerLandInteraction;

// Runs f on the current player and does nothing when there is none: a value written before a
// player exists is dropped, not kept for later.
template <class F> void WithPlayer(F&& f) {
    if (PlayerController* p = PlayerController::instance.Get()) f(*p);
}

// A run-time component under the ability holder, found (also inactive) or added, switched on.
template <class T> T* Attach(engine::GameObject& owner) {
    return Quillrun::Abilities::AbilityBase::AddAbilityBehaviourToGameObject<T>(owner);
}

// Fills the table while the program's statics are initialised; the bool exists only to make that
// happen, and its value carries nothing. The lambdas are just stored here and look up the player
// or the brush when they are called, so neither has to exist yet.
[[maybe_unused]] const bool filled = [] {
    Quillrun::Abilities::AbilityTargetTable& t = Quillrun::Abilities::abilityTargets;
    t.UpdateClimbSpeed = [](float factor) { PlayerLandInteraction::UpdateClimbSpeed(factor); };
    t.SetTinyDashDistance = [](float d) { WithPlayer([d](PlayerController& p) { p.tinyDashDistance = d; }); };
    t.SetDeathBoost = [](int count, float force) {
        WithPlayer([=](PlayerController& p) {
            p.SetDeathBoostCount(count);
            p.SetDeathBoostForce(force);
        });
    };
    t.SetVehicleBonusDuration = [](float s) { WithPlayer([s](PlayerController& p) { p.SetVehicleBonusDuration(s); }); };
    // Adds to the count the player already has, where the neighbouring player hooks overwrite:
    // with 1 revive left and n = 2 the player ends with 3, and a second call adds again.
    t.AddFreeRevives = [](int n) {
        WithPlayer([n](PlayerController& p) { p.SetFreeReviveCount(p.currentFreeReviveCount + n); });
    };
    // The multiplier is a static, so it is stored even when no brush exists. The refill comes
    // after it, so that it runs with the new value in place.
    t.SetMaxInkMultiplier = [](float f) {
        BrushController::maxInkMultiplier = f;
        if (BrushController* brush = BrushController::instance.Get()) brush->RefillInk();
    };
    t.SetInkRegenMultiplier = [](float f) { BrushController::inkRegenMultiplier = f; };
    t.SetMagnet = [](bool boosted, float duration) {
        Quillrun::Magnet::boostedMagnet = boosted;
        Quillrun::Magnet::duration = duration;
    };
    // Attach may hand back a component from an earlier call; Set then reconfigures that one, and
    // no second copy piles up on the owner.
    t.AttachFatBoost = [](engine::GameObject& owner, Quillrun::Abilities::FatBoostAbility& ability) {
        Attach<Quillrun::FatBoostActiveAbility>(owner)->Set(ability);
    };
    t.AttachCoinDoubler = [](engine::GameObject& owner, float duration, float cooldown, float multiplier) {
        Attach<Quillrun::DoubleCoinActiveAbility>(owner)->Set(duration, cooldown, multiplier);
    };
    t.AttachPetShield = [](engine::GameObject& owner, float recharge) {
        Attach<Quillrun::PetShieldActiveAbility>(owner)->Set(recharge);
    };
    t.AttachPropDestroyer = [](engine::GameObject& owner, float chance) {
        Attach<Quillrun::DestroyPropsActiveAbility>(owner)->Set(chance);
    };
    Tolvane::EquippableItem::rewardEquippableEvent = [](EquippableType type, std::string_view name,
                                                        std::string_view eventName) {
        AnalyticsManager::RewardEquippable(type, name, eventName);
    };
    return true;
}();

} // namespace
