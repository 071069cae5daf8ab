#pragma once
// One slot of the collection row (and of the reward reveal): a record's model placed
// under the slot, dimmed with a locked material while the record is not owned, lifted
// and grabbed by the claw while picked, shaken when a purchase is refused. The model
// draws through the slot's picture, which follows the model's place and tilt.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Graphic.h"
#include "engine/math/Vector2.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Material.h"
#include "progression/equippables/BaseEquippableData.h"

namespace Quillrun {

class PrefabUIDisplay : public engine::Script {
public:
    using ClickCallback = std::function<void(PrefabUIDisplay&)>;
    static constexpr float RECT_TF_ITEM_WIDTH = 150.0f;
    static constexpr float SELECTED_Y = 160.0f;
    static constexpr float MOVE_SECONDS = 0.5f;

    float _displayScale = 40.0f;
    engine::Vector2 _displayOffset{0.0f, -70.0f};
    engine::Ref<engine::Material> _lockedColorMat;
    engine::Ref<engine::Material> _unlockedMat;
    // Draws the model on the screen.
    engine::Ref<engine::Image> _picture;
    bool isSelected = false;
    bool cachedIsSelected = false;

    void SetData(BaseEquippableData* data, ClickCallback onClick);
    void SetSelected(bool selected);
    void ShakeUI();
    void ForceRefreshUI();
    // Takes over the click callback, model and record of the slot on `other` (when it has one).
    void CopyFrom(engine::GameObject* other);
    void OnItemClicked();

    BaseEquippableData* baseData() const { return _baseData.Get(); }
    engine::GameObject* prefabInstance() const { return _prefabInstance.Get(); }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplySelection();
    void SyncPicture();

    ClickCallback _slotClickEvent;
    engine::TweenId _prefabMoveLeanID = engine::NO_TWEEN;
    engine::TweenId _shakeLeanTweenID = engine::NO_TWEEN;
    engine::Ref<engine::GameObject> _prefabInstance;
    engine::Ref<BaseEquippableData> _baseData;
};

} // namespace Quillrun
