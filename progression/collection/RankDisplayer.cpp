/*
 * Switches rank badges on and off so that the ones matching a record's rank show. Requests to
 * refresh go through UpdateUI, which prefers the forced record over the active one of the kind,
 * and end in SetEquippable.
 */
#include "progression/collection/RankDisplayer.h"

#include "engine/data/TypeRegistry.h"
#include "progression/equippables/EquippableManager.h"

ENGINE_REGISTER_TYPE(Quillrun::RankDisplayer, "RankDisplayer", engine::Script)

namespace Quillrun {

void RankDisplayer::VisitFields(engine::FieldVisitor& v) {
    v.Field("_rankObjectPairs", _rankObjectPairs);
    v.Field("_type", _type);
    v.Field("_forcedEquippableData", _forcedEquippableData);
}

void RankDisplayer::OnEnable() {
    // The record passed by the event is ignored; UpdateUI looks it up again so that a forced
    // record keeps priority.
    _listeners += EquippableManager::selectedEquippableChanged.Subscribe([this](EquippableType type, BaseEquippableData*) {
        if (type == _type) UpdateUI();
    });
    UpdateUI();
}

void RankDisplayer::OnDisable() { _listeners.Clear(); }

void RankDisplayer::UpdateUI() {
    BaseEquippableData* data = _forcedEquippableData.Get();
    SetEquippable(data ? data : EquippableManager::GetActiveData(_type));
}

// Passing null drops the forced record and returns to the active one.
void RankDisplayer::ForceSetEquippable(BaseEquippableData* data) {
    _forcedEquippableData = data;
    UpdateUI();
}

// A null record hides every badge. The choice isn't stored, so the next UpdateUI replaces it.
void RankDisplayer::SetEquippable(BaseEquippableData* data) {
    for (RankObjectPair& pair : _rankObjectPairs)
        if (engine::GameObject* o = pair.obj.Get()) o->SetActive(data && pair.rank == data->rank);
}

void RankDisplayer::SetEquippableType(EquippableType type) {
    if (type == _type) return;
    _type = type;
    UpdateUI();
}

const engine::GameObject* RankDisplayer::shownObject() const {
    for (const RankObjectPair& pair : _rankObjectPairs)
        if (const engine::GameObject* o = pair.obj.Get(); o && o->activeSelf()) return o;
    return nullptr;
}

} // namespace Quillrun
