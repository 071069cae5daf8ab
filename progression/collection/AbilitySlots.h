#pragma once
// The two list rows that show an equippable's abilities: BaseStatSlot (its icon, bonus
// text and up to five level bars, refreshed on every level-up) and
// AbilityDescriptionSlot (its icon, name and description, or the extra life's).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "progression/abilities/AbilityBase.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Quillrun {

class BaseStatSlot : public engine::Script {
public:
    static constexpr float LEVEL_ROOM = 5;
    engine::Ref<engine::Image> _statIcon;
    engine::Ref<engine::Text> _statText;
    engine::Ref<engine::GameObject> _statProgressParent;
    engine::Ref<engine::Image> _maxStatProgress;
    engine::Ref<engine::Image> _statProgress;
    std::shared_ptr<Abilities::AbilityBase> _abilityData;

    void Set(std::shared_ptr<Abilities::AbilityBase> ability);
    void UpdateUI();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

class AbilityDescriptionSlot : public engine::Script {
public:
    static constexpr const char* FREE_REVIVE_NAME = "Extra life";
    static constexpr const char* FREE_REVIVE_DESCRIPTION = "Protects from death once every run";

    engine::Ref<engine::Image> _abilityIcon;
    engine::Ref<engine::Text> _abilityName;
    engine::Ref<engine::Text> _abilityDescription;
    engine::Ref<engine::Sprite> _freeReviveIcon;

    void Set(Abilities::AbilityBase& ability);
    void SetAsFreeRevive();
    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Quillrun
