// The run's side of the hooks progression declares: what the abilities write at game
// start reaches the run's player, ground contact and brush; a rewarded equippable's
// analytics event; the vehicle a trialled mount starts with.
#include "progression/abilities/AbilityTargets.h"
#include "progression/equippables/EquippableItem.h"
#include "progression/trials/EquippableTrialManager.h"
#include "run/abilities/ActiveAbilities.h"
#include "run/analytics/AnalyticsManager.h"
#include "run/drawing/BrushController.h"
#include "run/player/PlayerController.h"
#include "engine/core/Transform.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/powerups/PowerUpController.h"
#include "run/powerups/PowerUpObjects.h"

namespace {

using Quillrun::BrushController;
using Quillrun::PlayerController;
using Quillrun::PlayerLandInteraction;

template <class F> void WithPlayer(F&& f) {
    if (PlayerController* p = PlayerController::instance.Get()) f(*p);
}

// A run-time component anywhere under the owner (also on an inactive object) is reused;
// otherwise it is added on a child named after it. Either way it ends up switched on.
template <class T> T* AttachUnder(engine::GameObject& owner, const char* name) {
    T* component = owner.GetComponentInChildren<T>(true);
    if (!component) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(owner.transform(), false);
        component = child->AddComponent<T>();
    }
    component->SetEnabled(true);
    component->gameObject()->SetActive(true);
    return component;
}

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
    t.AddFreeRevives = [](int n) {
        WithPlayer([n](PlayerController& p) { p.SetFreeReviveCount(p.currentFreeReviveCount + n); });
    };
    t.SetMaxInkMultiplier = [](float f) {
        BrushController::maxInkMultiplier = f;
        if (BrushController* brush = BrushController::instance.Get()) brush->RefillInk();
    };
    t.SetInkRegenMultiplier = [](float f) { BrushController::inkRegenMultiplier = f; };
    t.SetMagnet = [](bool boosted, float duration) {
        Quillrun::Magnet::boostedMagnet = boosted;
        Quillrun::Magnet::duration = duration;
    };
    t.AttachFatBoost = [](engine::GameObject& owner, Quillrun::Abilities::FatBoostAbility& ability) {
        AttachUnder<Quillrun::FatBoostActiveAbility>(owner, "FatBoostActiveAbility")->Set(ability);
    };
    t.AttachCoinDoubler = [](engine::GameObject& owner, float duration, float cooldown, float multiplier) {
        AttachUnder<Quillrun::DoubleCoinActiveAbility>(owner, "DoubleCoinActiveAbility")
            ->Set(duration, cooldown, multiplier);
    };
    t.AttachPetShield = [](engine::GameObject& owner, float recharge) {
        AttachUnder<Quillrun::PetShieldActiveAbility>(owner, "PetShieldActiveAbility")->Set(recharge);
    };
    t.AttachPropDestroyer = [](engine::GameObject& owner, float chance) {
        AttachUnder<Quillrun::DestroyPropsActiveAbility>(owner, "DestroyPropsActiveAbility")->Set(chance);
    };
    Tolvane::EquippableItem::rewardEquippableEvent = [](EquippableType type, std::string_view name,
                                                        std::string_view eventName) {
        AnalyticsManager::RewardEquippable(type, name, eventName);
    };
    TrialEquippableForcer::doBike = [] {
        if (Quillrun::PowerUpController* s = Quillrun::PowerUpController::instance()) s->DoBike();
    };
    return true;
}();

} // namespace
