/*
 * These views read static run and equipment state and write it into scene objects. The scenery
 * switch and the banner wait for checkpoint events, the distance label is filled in when enabled,
 * and the ability list is rebuilt both when enabled and when the selected equipment changes.
 */
#include "run/checkpoints/CheckpointDisplays.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Text.h"
#include "run/checkpoints/CheckpointManager.h"
#include "progression/collection/AbilitySlots.h"
#include "progression/equippables/EquippableManager.h"
#include "run/world/DistanceManager.h"

ENGINE_REGISTER_TYPE(Quillrun::StageToggleOnCheckpoint, "Quillrun.StageToggleOnCheckpoint", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::NewCheckpointPanel, "Quillrun.NewCheckpointPanel", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::InGameCheckpointPanel, "Quillrun.InGameCheckpointPanel", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::CheckpointInventoryPanel, "Quillrun.CheckpointInventoryPanel", engine::Script)

namespace Quillrun {

void StageToggleOnCheckpoint::OnEnable() {
    _listeners += CheckpointManager::checkpointInitialized.Subscribe([this] { Refresh(); });
    _listeners += CheckpointManager::newCheckpointCreated.Subscribe([this](float) { Refresh(); });
}

void StageToggleOnCheckpoint::OnDisable() { _listeners.Clear(); }

void StageToggleOnCheckpoint::Refresh() {
    // An empty list would make `last` -1, and std::clamp is undefined when its upper bound lies
    // below its lower one.
    if (gameObjects.empty()) return;
    const int last = static_cast<int>(gameObjects.size()) - 1;
    // With three objects, levels 2, 3 and 7 all select index 2.
    const int on = std::clamp(CheckpointManager::level, 0, last);
    for (int i = 0; i <= last; ++i) {
        if (engine::GameObject* g = gameObjects[static_cast<std::size_t>(i)].Get()) g->SetActive(i == on);
    }
}

void StageToggleOnCheckpoint::VisitFields(engine::FieldVisitor& v) { v.Field("gameObjects", gameObjects); }

void NewCheckpointPanel::Start() {
    _checkpointToken = CheckpointManager::newCheckpointCreated.Subscribe([this](float) {
        // A distance of exactly 500 shows no banner either.
        if (DistanceManager::inGameDistance <= MIN_DISTANCE) return;
        // Otherwise the earlier routine's pending hide would cut the new banner short: with a
        // duration of 3, a checkpoint 2 seconds after the last would show for only 1.
        StopRoutine(_showing);
        _showing = StartRoutine(ShowBanner());
    });
    if (engine::GameObject* banner = _checkpointText.Get()) banner->SetActive(false);
}

void NewCheckpointPanel::OnDisable() { _checkpointToken.Release(); }

engine::Routine NewCheckpointPanel::ShowBanner() {
    if (engine::GameObject* banner = _checkpointText.Get()) banner->SetActive(true);
    co_await engine::WaitForSeconds(_enableDuration);
    // The reference is resolved again after the wait, not held across it, because the banner may
    // have gone in the meantime.
    if (engine::GameObject* banner = _checkpointText.Get()) banner->SetActive(false);
}

void NewCheckpointPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("_checkpointText", _checkpointText);
    v.Field("_enableDuration", _enableDuration);
}

void InGameCheckpointPanel::OnEnable() {
    // Written only here, so a best distance beaten while the panel is on appears the next time it
    // is enabled.
    if (engine::Text* text = _highScoreText.Get()) text->text = std::to_string(DistanceManager::maxDistance()) + "m";
}

void InGameCheckpointPanel::VisitFields(engine::FieldVisitor& v) { v.Field("_highScoreText", _highScoreText); }

void CheckpointInventoryPanel::OnEnable() {
    _listeners +=
        EquippableManager::selectedEquippableChanged.Subscribe([this](EquippableType, BaseEquippableData*) { Rebuild(); });
    // The subscription is dropped while the panel is off, so this picks up any equipment changes
    // made in that time.
    Rebuild();
}

void CheckpointInventoryPanel::Rebuild() {
    engine::Transform* parent = _statSlotParent.Get();
    if (!parent) return;
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the parent
    // at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
    const BaseStatSlot* prefab = _statSlotPrefab.Get();
    // Tested after the clearing, so a missing template leaves an empty list, not outdated rows.
    if (!prefab) return;
    // Mounts grant no abilities.
    for (EquippableType kind : {EquippableType::Character, EquippableType::Pet, EquippableType::Ink}) {
        BaseEquippableData* record = EquippableManager::GetActiveData(kind);
        // A kind with nothing active adds no rows, and the later kinds still get theirs.
        if (!record) continue;
        for (const auto& ability : record->activeAbilities()) {
            BaseStatSlot* row = engine::Instantiate(prefab, parent);
            if (!row) continue;
            // The copy is switched on explicitly, so the template itself can stay inactive in the
            // scene.
            row->gameObject()->SetActive(true);
            row->Set(ability);
        }
    }
}

void CheckpointInventoryPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("_statSlotParent", _statSlotParent);
    v.Field("_statSlotPrefab", _statSlotPrefab);
}

} // namespace Quillrun
