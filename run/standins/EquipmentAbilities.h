#pragma once
// STAND-IN for the abilities of the active equipment as far as the run's HUD needs
// them: one granted ability (its icon, bonus text and level), the ability lists of the
// active character, pet and ink pet, and the three managers' selection changes. The
// progression subsystem replaces it with the records, abilities and managers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}

namespace Quillrun {

class AbilityBase {
public:
    engine::Ref<engine::Sprite> displayIcon;
    std::string bonusDescription;
    int maxLevel = 5;
    int currentLevel = 0;

    std::string GetBonusDescription() const { return bonusDescription; }
    float normalizedLevelProgress() const {
        return maxLevel > 0 ? static_cast<float>(currentLevel) / static_cast<float>(maxLevel) : 0.0f;
    }
};

using AbilityList = std::vector<std::shared_ptr<AbilityBase>>;

class EquipmentAbilities {
public:
    enum class Kind { Character = 0, Pet = 1, InkPet = 2 };
    static constexpr int KIND_COUNT = 3;

    // The selection changes of the character, pet and ink-pet managers.
    static inline engine::Event<> characterSelectionChanged;
    static inline engine::Event<> petSelectionChanged;
    static inline engine::Event<> inkPetSelectionChanged;

    // The abilities of the active record of a kind (the one on trial, else the selected one).
    static const AbilityList& activeAbilities(Kind kind) { return lists()[static_cast<int>(kind)]; }
    // Makes a record with these abilities the active one of its kind, and announces it.
    static void SetActive(Kind kind, AbilityList abilities) {
        lists()[static_cast<int>(kind)] = std::move(abilities);
        (kind == Kind::Character ? characterSelectionChanged
         : kind == Kind::Pet     ? petSelectionChanged
                                 : inkPetSelectionChanged)
            .Raise();
    }
    static void ResetForTests() {
        for (AbilityList& l : lists()) l.clear();
    }

private:
    static std::vector<AbilityList>& lists() {
        static std::vector<AbilityList> all(KIND_COUNT);
        return all;
    }
};

} // namespace Quillrun
