/*
 * Fills two list rows from an ability. BaseStatSlot keeps the ability it was given through Set and
 * redraws from it again on every level-up event while enabled, so its bonus text and bars follow
 * the level. AbilityDescriptionSlot keeps nothing: each call writes the icon, name and description
 * once. Each widget reference is checked before use, so a row authored without one of them still
 * fills the rest.
 */
#include "progression/collection/AbilitySlots.h"

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "progression/equippables/EquippableManager.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_REGISTER_TYPE(Quillrun::BaseStatSlot, "Quillrun.BaseStatSlot", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::AbilityDescriptionSlot, "Quillrun.AbilityDescriptionSlot", engine::Script)

namespace Quillrun {

void BaseStatSlot::Set(std::shared_ptr<Abilities::AbilityBase> ability) {
    // The row shares ownership, so the ability stays alive for later redraws triggered by level-up
    // events.
    _abilityData = std::move(ability);
    UpdateUI();
}

void BaseStatSlot::OnEnable() {
    // Whatever record levelled: the shown ability may be one of its.
    _listeners += EquippableManager::equippableLevelled.Subscribe([this](EquippableType, BaseEquippableData*) {
        UpdateUI();
    });
}

void BaseStatSlot::OnDisable() { _listeners.Clear(); }

void BaseStatSlot::UpdateUI() {
    Abilities::AbilityBase* a = _abilityData.get();
    // An enabled row can receive a level-up before Set has given it an ability; there is nothing
    // to draw then.
    if (!a) return;
    if (engine::Image* icon = _statIcon.Get()) icon->sprite = a->displayIcon();
    if (engine::Text* text = _statText.Get()) text->text = a->GetBonusDescription();
    // An ability without levels hides the whole bar group.
    if (engine::GameObject* bars = _statProgressParent.Get()) bars->SetActive(a->maxLevel() > 0);
    // Room for five levels: an ability of at most three levels fills three fifths at most.
    const float room = static_cast<float>(a->maxLevel()) / LEVEL_ROOM;
    if (engine::Image* max = _maxStatProgress.Get()) max->SetFillAmount(room);
    // Progress is scaled by the same room, so the filled bar never outgrows the maximum bar as
    // long as progress stays within 0 to 1. With three levels and progress 0.5 the maximum bar
    // fills 0.6 and this one 0.3.
    if (engine::Image* now = _statProgress.Get()) now->SetFillAmount(room * a->normalizedLevelProgress());
}

void BaseStatSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_statIcon", _statIcon);
    v.Field("_statText", _statText);
    v.Field("_statProgressParent", _statProgressParent);
    v.Field("_maxStatProgress", _maxStatProgress);
    v.Field("_statProgress", _statProgress);
}

void AbilityDescriptionSlot::Set(Abilities::AbilityBase& ability) {
    using Tolvane::LocalizeUtils;
    using Tolvane::TermCategory;
    if (engine::Image* icon = _abilityIcon.Get()) icon->sprite = ability.displayIcon();
    if (engine::Text* name = _abilityName.Get())
        name->text = LocalizeUtils::Get(TermCategory::Inventory, ability.displayName());
    if (engine::Text* text = _abilityDescription.Get())
        text->text = LocalizeUtils::Get(TermCategory::Inventory, ability.displayDescription());
}

// Writes the same three widgets as Set, but from the constants and the authored sprite, so it
// needs no ability object.
void AbilityDescriptionSlot::SetAsFreeRevive() {
    if (engine::Image* icon = _abilityIcon.Get()) icon->sprite = _freeReviveIcon.Get();
    if (engine::Text* name = _abilityName.Get()) name->text = FREE_REVIVE_NAME;
    if (engine::Text* text = _abilityDescription.Get()) text->text = FREE_REVIVE_DESCRIPTION;
}

void AbilityDescriptionSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_abilityIcon", _abilityIcon);
    v.Field("_abilityName", _abilityName);
    v.Field("_abilityDescription", _abilityDescription);
    v.Field("_freeReviveIcon", _freeReviveIcon);
}

} // namespace Quillrun
