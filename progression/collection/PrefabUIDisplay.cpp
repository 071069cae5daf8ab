/*
 * Builds a slot's model from a record's prefab and keeps a flat picture in step with it. SetData
 * replaces the model, then runs the same refresh that later ownership and selection changes use.
 * Tweens move and tilt only the model; SyncPicture copies its pose to the picture every frame, so
 * the picture needs no animation of its own. Clicks go back to whoever filled the slot through the
 * stored callback.
 */
#include "progression/collection/PrefabUIDisplay.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "progression/collection/ClawSelector.h"
#include "progression/collection/EquippableDisplay.h"

ENGINE_REGISTER_TYPE(Quillrun::PrefabUIDisplay, "PrefabUIDisplay", engine::Script, ENGINE_METHOD(OnItemClicked))

namespace Quillrun {

void PrefabUIDisplay::VisitFields(engine::FieldVisitor& v) {
    v.Field("_displayScale", _displayScale);
    v.Field("_displayOffset", _displayOffset);
    v.Field("_lockedColorMat", _lockedColorMat);
    v.Field("_unlockedMat", _unlockedMat);
    v.Field("_picture", _picture);
}

void PrefabUIDisplay::SetData(BaseEquippableData* data, ClickCallback onClick) {
    // The claw may be hanging on the old model when the slot has no picture, so it lets go before
    // that model is destroyed.
    ClawSelector::ReleaseFrom(transform());
    if (engine::GameObject* old = _prefabInstance.Get()) engine::DestroyImmediate(old);
    _baseData = data;
    engine::GameObject* prefab = data ? data->prefab.Get() : nullptr;
    if (prefab) {
        engine::GameObject* model = engine::Instantiate(prefab, transform(), false);
        model->transform()->SetLocalPosition({_displayOffset.x, _displayOffset.y, 0.0f});
        model->transform()->SetLocalScale({_displayScale, _displayScale, _displayScale});
        _prefabInstance = model;
        EquippableDisplay::ApplyRecordLook(*model, *data);
        EquippableDisplay::PrepareForScreen(*model, *gameObject());
    }
    if (engine::Image* picture = _picture.Get()) {
        picture->sprite = EquippableDisplay::PictureOf(prefab);
        // The picture gets its size here because SyncPicture copies no scale. An extent of 2 at
        // the default scale of 40 gives a side of 80.
        const float side = EquippableDisplay::ExtentOf(prefab) * _displayScale;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(picture->transform())) rt->SetSizeDelta({side, side});
        picture->gameObject()->SetActive(prefab != nullptr);
    }
    // A fresh model stands where a deselected one stands.
    cachedIsSelected = false;
    // With the cached flag cleared, a slot that is still selected lifts its new model again, while
    // an unselected one starts no tween.
    ForceRefreshUI();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, RECT_TF_ITEM_WIDTH);
    engine::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, 0.0f});
    _slotClickEvent = std::move(onClick);
    // Places the picture at once instead of leaving it at the old pose until the next LateUpdate.
    SyncPicture();
}

// Call this after ownership changes. A slot without a record counts as not owned and takes the
// locked material. The picture is tinted from the same material, as it is what the player sees.
void PrefabUIDisplay::ForceRefreshUI() {
    BaseEquippableData* data = _baseData.Get();
    const bool owned = data && data->isOwned();
    engine::Material* material = owned ? _unlockedMat.Get() : _lockedColorMat.Get();
    if (engine::GameObject* model = _prefabInstance.Get())
        for (engine::SpriteRenderer* r : model->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->sharedMaterial = material;
    if (engine::Image* picture = _picture.Get()) picture->color = EquippableDisplay::TintOf(material);
    ApplySelection();
}

void PrefabUIDisplay::SetSelected(bool selected) {
    isSelected = selected;
    ApplySelection();
}

void PrefabUIDisplay::ApplySelection() {
    // Selecting an already selected slot stops here, so the lift and the claw don't start over.
    if (isSelected == cachedIsSelected) return;
    cachedIsSelected = isSelected;
    engine::GameObject* model = _prefabInstance.Get();
    if (!model) return;
    // A quick change of selection would otherwise leave two tweens pulling the model's height in
    // different directions.
    engine::Tweens::Cancel(_prefabMoveLeanID);
    if (isSelected) {
        // The lift waits 0.5 seconds and then takes 0.5, so the model reaches 160 about a second
        // after the pick. The way back to the offset height has no delay.
        _prefabMoveLeanID = engine::Tweens::MoveLocalY(model, SELECTED_Y, MOVE_SECONDS)
                                .SetEase(engine::Ease::EaseOutBack)
                                .SetDelay(MOVE_SECONDS);
        // The claw hangs on the picture, which is not scaled up like the model.
        if (ClawSelector* claw = ClawSelector::instance.Get())
            claw->SelectTarget(_picture.Get() ? _picture.Get()->transform() : model->transform());
        if (CollectionHooks::playHanging) CollectionHooks::playHanging(*model);
    } else {
        _prefabMoveLeanID =
            engine::Tweens::MoveLocalY(model, _displayOffset.y, MOVE_SECONDS).SetEase(engine::Ease::EaseOutBack);
        if (CollectionHooks::playRunning) CollectionHooks::playRunning(*model);
    }
}

void PrefabUIDisplay::ShakeUI() {
    engine::GameObject* model = _prefabInstance.Get();
    if (!model) return;
    // The shake has its own tween id, so it can restart without stopping a lift in progress. Each
    // shake starts from a tilt of -20 degrees and swings back to upright.
    engine::Tweens::Cancel(_shakeLeanTweenID);
    model->transform()->SetLocalEulerAngles({0.0f, 0.0f, -20.0f});
    _shakeLeanTweenID =
        engine::Tweens::RotateLocal(model, {0.0f, 0.0f, 0.0f}, MOVE_SECONDS).SetEase(engine::Ease::EaseOutElastic);
}

// No model is created: both slots refer to the same one afterwards, and a later SetData on either
// destroys it. This slot's picture, materials and selection stay as they were.
void PrefabUIDisplay::CopyFrom(engine::GameObject* other) {
    PrefabUIDisplay* source = other ? other->GetComponent<PrefabUIDisplay>() : nullptr;
    if (!source) return;
    _slotClickEvent = source->_slotClickEvent;
    _prefabInstance = source->_prefabInstance;
    _baseData = source->_baseData;
}

void PrefabUIDisplay::OnItemClicked() {
    if (_slotClickEvent) _slotClickEvent(*this);
}

void PrefabUIDisplay::LateUpdate() { SyncPicture(); }

void PrefabUIDisplay::OnDestroy() { ClawSelector::ReleaseFrom(transform()); }

void PrefabUIDisplay::SyncPicture() {
    engine::Image* picture = _picture.Get();
    engine::GameObject* model = _prefabInstance.Get();
    if (!picture || !model) return;
    const engine::Transform* m = model->transform();
    engine::Transform* p = picture->transform();
    p->SetLocalPosition(m->localPosition());
    p->SetLocalRotation(m->localRotation());
}

} // namespace Quillrun
