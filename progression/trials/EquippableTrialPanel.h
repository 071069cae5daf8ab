#pragma once
// The one-run trial offer: a dialog that shows a locked record's model and asks whether
// the player watches a video to try it for a game. Whatever the answer, and also when
// there is nothing to offer or no video, it closes and the play press goes on through
// the completion it was handed (once).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "progression/equippables/BaseEquippableData.h"
#include "progression/trials/EquippableTrialManager.h"
#include "ui/Panel.h"

namespace Quillrun {

class EquippableTrialPanel : public Tolvane::UI::Panel {
public:
    static constexpr const char* DESCRIPTION_TEXT_FORMAT = "Watch an ad to try {0} out for a game?";
    static constexpr float DISPLAY_SCALE = 40.0f;

    engine::Ref<engine::Transform> _trialHolder;
    engine::Ref<engine::Text> _descriptionText;
    // Draws the offered model on the screen.
    engine::Ref<engine::Image> _picture;

    void Init() override;
    void Reset() override;
    void OnUIToggled(EquippableTrialManager::Completion onComplete);
    void OnTrialCharacterClicked();
    void OnCloseClicked();

    BaseEquippableData* trialData() const { return _trialData.Get(); }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Prepare();
    engine::Ref<BaseEquippableData> _trialData;
    EquippableTrialManager::Completion onCompleteAction;
    engine::EventToken _uiToken;
};

} // namespace Quillrun
