/*
 * Fills one row from an ability record: Set takes a share in the record and calls UpdateUI, which
 * copies icon, bonus text and levels into whichever widgets are bound. Nothing here watches the
 * record, so a later change shows once UpdateUI runs again.
 */
#include "run/hud/BaseStatSlot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"

ENGINE_REGISTER_TYPE(Quillrun::BaseStatSlot, "Quillrun.BaseStatSlot", engine::Script)

namespace Quillrun {

void BaseStatSlot::Set(std::shared_ptr<Abilities::AbilityBase> ability) {
    _abilityData = std::move(ability);
    UpdateUI();
}

void BaseStatSlot::UpdateUI() {
    Abilities::AbilityBase* a = _abilityData.get();
    // A null ability leaves the row's last content on screen.
    if (!a) return;
    if (engine::Image* icon = _statIcon.Get()) icon->sprite = a->displayIcon();
    if (engine::Text* text = _statText.Get()) text->text = a->GetBonusDescription();
    if (engine::GameObject* bars = _statProgressParent.Get()) bars->SetActive(a->maxLevel() > 0);
    // Room for five levels: an ability of at most three levels fills three fifths at most.
    const float room = static_cast<float>(a->maxLevel()) / LEVEL_ROOM;
    if (engine::Image* max = _maxStatProgress.Get()) max->SetFillAmount(room);
    // With maxLevel 3, room is 3 / 5 = 0.6; at half progress this fill is 0.3.
    if (engine::Image* now = _statProgress.Get()) now->SetFillAmount(room * a->normalizedLevelProgress());
}

void BaseStatSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_statIcon", _statIcon);
    v.Field("_statText", _statText);
    v.Field("_statProgressParent", _statProgressParent);
    v.Field("_maxStatProgress", _maxStatProgress);
    v.Field("_statProgress", _statProgress);
}

} // namespace Quillrun
