/*
 * Shows the trial offer between a play press and its run. The trial manager's event brings the
 * completion, which is stored before the panel opens; enabling the panel draws a record and builds
 * its model, text and picture. The buttons and the failure paths only hide the panel, and
 * OnDisable is the single place that runs the completion, so every way of closing leads on to the
 * run.
 */
#include "progression/trials/EquippableTrialPanel.h"

#include "economy/AdsManager.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/RectTransform.h"
#include "foundation/scene/TransformUtils.h"
#include "progression/collection/EquippableDisplay.h"
#include "services/localization/LocalizeUtils.h"
#include "ui/motion/TweenOnEnable.h"

ENGINE_REGISTER_TYPE(Quillrun::EquippableTrialPanel, "EquippableTrialPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnTrialCharacterClicked), ENGINE_METHOD(OnCloseClicked))

namespace Quillrun {

void EquippableTrialPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_trialHolder", _trialHolder);
    v.Field("_descriptionText", _descriptionText);
    v.Field("_picture", _picture);
}

void EquippableTrialPanel::Init() {
    Panel::Init();
    _uiToken = EquippableTrialManager::uiEnabledEvent.Subscribe(
        [this](EquippableTrialManager::Completion onComplete) { OnUIToggled(std::move(onComplete)); });
}

void EquippableTrialPanel::Reset() {
    Panel::Reset();
    // The handler holds a raw this, so the subscription must not outlive the panel's set-up.
    _uiToken.Release();
}

void EquippableTrialPanel::OnUIToggled(EquippableTrialManager::Completion onComplete) {
    // Stored before Toggle, because opening can run Prepare, which may close the panel again at
    // once and needs the completion in place.
    onCompleteAction = std::move(onComplete);
    Toggle(true);
}

void EquippableTrialPanel::OnEnable() { Prepare(); }

void EquippableTrialPanel::Prepare() {
    BaseEquippableData* data = EquippableTrialManager::GetTriallableEquippable();
    // Kept for the click handler: a second draw there could lend another record than the one
    // shown.
    _trialData = data;
    if (!data || !Tolvane::AdsManager::IsRewardedVideoAvailable(Tolvane::AdTag::Trial)) {
        Toggle(false);
        return;
    }
    using Tolvane::LocalizeUtils;
    using Tolvane::TermCategory;
    if (engine::Text* text = _descriptionText.Get())
        text->text = LocalizeUtils::GetFormat(TermCategory::Game, DESCRIPTION_TEXT_FORMAT,
                                              LocalizeUtils::Get(TermCategory::Inventory, data->displayName));
    engine::Transform* holder = _trialHolder.Get();
    engine::GameObject* prefab = data->prefab.Get();
    if (holder && prefab) {
        engine::GameObject* model = engine::Instantiate(prefab, holder, false);
        model->transform()->SetLocalPosition({0, 0, 0});
        model->transform()->SetLocalRotation(engine::Quaternion::identity());
        EquippableDisplay::ApplyRecordLook(*model, *data);
        EquippableDisplay::PrepareForScreen(*model, *gameObject());
        // The model's own enable tweens are cancelled and switched off so that they don't animate
        // it inside the offer.
        for (Tolvane::TweenOnEnable* t : model->GetComponentsInChildren<Tolvane::TweenOnEnable>(true)) {
            t->ForceCancelTween();
            t->SetEnabled(false);
        }
    }
    if (engine::Image* picture = _picture.Get()) {
        picture->sprite = EquippableDisplay::PictureOf(prefab);
        // The picture is a square scaled by the model's extent: an extent of 3 gives 3 * 40 = 120
        // a side.
        const float side = EquippableDisplay::ExtentOf(prefab) * DISPLAY_SCALE;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(picture->transform())) rt->SetSizeDelta({side, side});
    }
}

void EquippableTrialPanel::OnDisable() {
    // Whenever it hides, the play press goes on; an unloading scene starts nothing.
    if (gameObject()->isBeingDestroyed()) {
        onCompleteAction = nullptr;
        return;
    }
    // Taken out and cleared before the call, so a completion that opens or hides this panel again
    // can't run twice. The explicit null is needed because a moved-from std::function has no
    // guaranteed state.
    EquippableTrialManager::Completion action = std::move(onCompleteAction);
    onCompleteAction = nullptr;
    if (engine::Transform* holder = _trialHolder.Get()) Tolvane::TransformUtils::DestroyAllChildren(holder);
    if (action) action();
}

void EquippableTrialPanel::OnTrialCharacterClicked() {
    // The video's callbacks come later, when the panel may be gone, so they hold a checked
    // reference instead of this.
    engine::Ref<EquippableTrialPanel> self(this);
    Tolvane::AdsManager::ShowRewardedVideo(
        Tolvane::AdTag::Trial,
        [self] {
            EquippableTrialPanel* panel = self.Get();
            if (!panel) return;
            // Lend first, then hide: hiding starts the run, which must already find the trial in
            // place.
            EquippableTrialManager::TrialEquippable(panel->_trialData.Get());
            panel->Toggle(false);
        },
        [self] {
            if (EquippableTrialPanel* panel = self.Get()) panel->Toggle(false);
        });
}

void EquippableTrialPanel::OnCloseClicked() { Toggle(false); }

} // namespace Quillrun
