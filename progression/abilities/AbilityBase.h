#pragma once
// One granted ability of an equippable record: its level (0 to maxLevel), the bonus
// at that level, the coin price of the next level, its texts and icon, and what it
// puts into the run when a run starts.
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/scene/TransformUtils.h"
#include "foundation/singletons/TypeNames.h"
#include "progression/abilities/Ability.h"

namespace engine {
class Sprite;
} // namespace engine

namespace Quillrun {
class BalanceSettings;
}

namespace Quillrun::Abilities {

class AbilityBase {
public:
    static constexpr int DEFAULT_MAX_LEVEL = 5;
    static constexpr const char* ICON_ATLAS_PATH = "Images/AbilityIconAtlas";

    AbilityBase();
    virtual ~AbilityBase();
    AbilityBase(const AbilityBase&) = delete;
    AbilityBase& operator=(const AbilityBase&) = delete;

    virtual Ability type() const = 0;
    // English source texts, shown through localisation category Inventory.
    virtual std::string displayName() const = 0;
    virtual std::string displayDescription() const = 0;
    virtual std::string _iconName() const = 0;
    // Coins for the next level.
    virtual int upgradeCost() const;
    int currentLevel() const { return _currentLevel; }
    virtual int maxLevel() const { return DEFAULT_MAX_LEVEL; }
    // 1 when maxLevel is 0, else level / maxLevel.
    virtual float normalizedLevelProgress() const;
    bool isMaxLevel() const { return normalizedLevelProgress() >= 1.0f; }
    virtual float GetCurrentBonus() const = 0;
    // The bonus as the short text of the collection screen's ability rows.
    virtual std::string GetBonusDescription() const = 0;
    // Puts the bonus into the run, at game start; owner is the applier's ability holder.
    virtual void ApplyAbility(engine::GameObject& owner) = 0;

    // Level clamped to 0 .. maxLevel.
    void SetLevel(int level);
    // The icon of the atlas named like _iconName, else a small white square. Read from
    // the atlas on first use (the kind's icon name is not known while the base is built).
    engine::Sprite* displayIcon();

    std::string localizedName() const;
    std::string localizedDescription() const;

    // The run-time component T under the owner: one found on it or below (inactive ones
    // too), else a new child named after T with a reset transform; its object is switched on.
    template <class T> static T* AddAbilityBehaviourToGameObject(engine::GameObject& owner) {
        T* component = owner.GetComponentInChildren<T>(true);
        if (!component) {
            engine::GameObject* child = engine::GameObject::Create(Tolvane::ShortTypeName<T>());
            child->transform()->SetParent(owner.transform(), false);
            Tolvane::TransformUtils::ResetTransform(child->transform());
            component = child->GetOrAddComponent<T>();
        }
        component->gameObject()->SetActive(true);
        return component;
    }

    // index × offset when diff is 0, else offset + diff × index × (index + 1) / 2.
    static float LinearRisingValue(float index, float diff, float offset);

protected:
    // The engine's clamped interpolation from a to b by normalizedLevelProgress.
    float LevelLerp(float a, float b) const;
    static const BalanceSettings& balance();

private:
    int _currentLevel = 0;
    bool _iconLoaded = false;
    std::map<std::string, engine::Ref<engine::Sprite>> _spriteSheetAtlas;
    engine::Ref<engine::Sprite> _displayIcon;
    std::unique_ptr<engine::Sprite> _fallbackIcon;
};

} // namespace Quillrun::Abilities
