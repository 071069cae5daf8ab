#pragma once
// STAND-IN for the ability level row of the collection screens, as far as the run's
// ability list needs it: the ability's icon, its bonus text and up to five level bars.
// The row of the collection screens replaces it (and also refreshes when any record
// levels up).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
};

} // namespace Quillrun
