#pragma once
// The registry from Ability to its kind, and the abilities granted by the equipment
// active now (the trial record during a trial, else the selected one), kept up to
// date on every selection change.
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "progression/abilities/AbilityBase.h"

namespace Quillrun::Abilities {

class AbilityManager {
public:
    using Factory = std::function<std::unique_ptr<AbilityBase>()>;

    static const std::map<Ability, Factory>& abilityTypeDict();
    static const std::map<Ability, std::shared_ptr<AbilityBase>>& activeAbilityDictionary();

    static bool TryObtain(Ability ability, Factory& kind);
    // A new object of the registered kind, or null.
    static std::unique_ptr<AbilityBase> GetNewAbilityInstance(Ability ability);
    static bool IsAbilityActive(Ability ability);
    static void TrackAllAbilities();
    static void IntializeAbilityDict();

    // The static set-up: registry, first tracking, and the selection-change subscription.
    static void Init();
    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline std::map<Ability, Factory> _abilityTypeDict;
    static inline std::map<Ability, std::shared_ptr<AbilityBase>> _activeAbilityDictionary;
    static inline engine::EventToken _selectionToken;
};

} // namespace Quillrun::Abilities
