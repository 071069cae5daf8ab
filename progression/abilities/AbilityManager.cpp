/*
 * Maps each registered Ability to a factory that makes its kind, and keeps a second map of the
 * abilities granted by the active equipment records. Both maps are filled by Init, which the two
 * accessors run before handing a map out, so queries need no set-up call. From then on a selection
 * change rebuilds the active map, while the factories stay as they are.
 */
#include "progression/abilities/AbilityManager.h"

#include "progression/abilities/AbilityKinds.h"
#include "progression/equippables/EquippableManager.h"

namespace Quillrun::Abilities {

void AbilityManager::Init() {
    // The flag goes up before the maps are filled, so a call that comes back through an accessor
    // during set-up returns at once instead of recursing.
    if (_initialized) return;
    _initialized = true;
    IntializeAbilityDict();
    TrackAllAbilities();
    // The handler ignores which type changed and rebuilds the whole map.
    _selectionToken =
        EquippableManager::selectedEquippableChanged.Subscribe([](EquippableType, BaseEquippableData*) {
            TrackAllAbilities();
        });
}

void AbilityManager::IntializeAbilityDict() {
    _abilityTypeDict.clear();
    const auto add = [](Ability a, auto make) { _abilityTypeDict[a] = make; };
    add(Ability::SlopeClimbingBonus, [] { return std::unique_ptr<AbilityBase>(new SlopeClimbAbility()); });
    add(Ability::FatBoost, [] { return std::unique_ptr<AbilityBase>(new FatBoostAbility()); });
    add(Ability::MagnetBoost, [] { return std::unique_ptr<AbilityBase>(new MagnetBoostAbility()); });
    add(Ability::DashBoost, [] { return std::unique_ptr<AbilityBase>(new DashBoostAbility()); });
    add(Ability::CoinDoubler, [] { return std::unique_ptr<AbilityBase>(new CoinDoubleAbility()); });
    add(Ability::DeathBoost, [] { return std::unique_ptr<AbilityBase>(new DeathBoostAbility()); });
    add(Ability::PropDestroy, [] { return std::unique_ptr<AbilityBase>(new PropDestroyAbility()); });
    add(Ability::BubbleShield, [] { return std::unique_ptr<AbilityBase>(new ShieldAbility()); });
    add(Ability::BikeBoost, [] { return std::unique_ptr<AbilityBase>(new BikeBoostAbility()); });
    add(Ability::FreeRevive, [] { return std::unique_ptr<AbilityBase>(new FreeReviveAbility()); });
    add(Ability::BlackholeBoost, [] { return std::unique_ptr<AbilityBase>(new BlackholeBoostAbility()); });
    // Made without arguments, both multipliers are 0 and so equal, which makes maxLevel() return 0
    // for this instance.
    add(Ability::MaxInkBoost, [] { return std::unique_ptr<AbilityBase>(new MaxInkBoostAbility()); });
    add(Ability::InkRegenBoost, [] { return std::unique_ptr<AbilityBase>(new InkRegenBoostAbility()); });
}

const std::map<Ability, AbilityManager::Factory>& AbilityManager::abilityTypeDict() {
    Init();
    return _abilityTypeDict;
}

const std::map<Ability, std::shared_ptr<AbilityBase>>& AbilityManager::activeAbilityDictionary() {
    Init();
    return _activeAbilityDictionary;
}

bool AbilityManager::TryObtain(Ability ability, Factory& kind) {
    const auto& dict = abilityTypeDict();
    const auto it = dict.find(ability);
    if (it == dict.end()) return false;
    // Written on a hit only; on a miss the caller's factory keeps its old value.
    kind = it->second;
    return true;
}

std::unique_ptr<AbilityBase> AbilityManager::GetNewAbilityInstance(Ability ability) {
    Factory make;
    return TryObtain(ability, make) ? make() : nullptr;
}

bool AbilityManager::IsAbilityActive(Ability ability) { return activeAbilityDictionary().count(ability) > 0; }

void AbilityManager::TrackAllAbilities() {
    // Emptied first, so abilities of a record that is no longer active drop out.
    _activeAbilityDictionary.clear();
    for (EquippableType type : EQUIPPABLE_TYPES) {
        BaseEquippableData* record = EquippableManager::GetActiveData(type);
        if (!record) continue;
        // The map shares the record's ability object. If two records grant the same kind, the one
        // whose type comes later in EQUIPPABLE_TYPES wins.
        for (const auto& ability : record->activeAbilities()) _activeAbilityDictionary[ability->type()] = ability;
    }
}

void AbilityManager::ResetForTests() {
    _initialized = false;
    _selectionToken = {};
    _abilityTypeDict.clear();
    _activeAbilityDictionary.clear();
}

} // namespace Quillrun::Abilities
