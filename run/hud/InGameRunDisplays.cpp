/*
 * Three separate displays with two ways of staying current. The distance and the free revive are
 * polled by endless routines that OnEnable restarts, while the age panel waits for the stage-up
 * event and rewrites its texts then.
 */
#include "run/hud/InGameRunDisplays.h"

#include "engine/core/Format.h"
#include "engine/data/TypeRegistry.h"
#include "run/player/PlayerController.h"
#include "run/world/DistanceManager.h"

ENGINE_REGISTER_TYPE(Quillrun::InGameScoreUI, "Quillrun.InGameScoreUI", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::InGameFreeReviveUI, "Quillrun.InGameFreeReviveUI", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::InGameStatPanel, "Quillrun.InGameStatPanel", engine::Script)

namespace Quillrun {

void InGameScoreUI::Refresh() {
    if (engine::Text* t = _scoreText.Get()) t->text = std::to_string(DistanceManager::inGameDistance) + "m";
}

void InGameScoreUI::OnEnable() {
    // Stopping the old routine first keeps a second enable from leaving two polls running.
    StopRoutine(_cachedRoutine);
    _cachedRoutine = StartRoutine(Poll());
}

engine::Routine InGameScoreUI::Poll() {
    for (;;) {
        // Refreshing ahead of the wait paints on the routine's first step instead of one interval
        // later.
        Refresh();
        co_await engine::WaitForSecondsRealtime(POLL_SECONDS);
    }
}

bool InGameFreeReviveUI::_currentlyHasFreeRevive() {
    const PlayerController* player = PlayerController::instance.Get();
    return player && player->currentFreeReviveCount > 0;
}

void InGameFreeReviveUI::Refresh() {
    const bool has = _currentlyHasFreeRevive();
    if (has != _cachedHasFreeRevive) {
        if (engine::GameObject* g = _freeReviveGO.Get()) g->SetActive(has);
    }
    _cachedHasFreeRevive = has;
}

void InGameFreeReviveUI::OnEnable() {
    _cachedHasFreeRevive = _currentlyHasFreeRevive();
    // Set outright, because Refresh acts only on a change: an object left active in the scene with
    // no revive held would otherwise stay visible.
    if (engine::GameObject* g = _freeReviveGO.Get()) g->SetActive(_cachedHasFreeRevive);
    StopRoutine(_cachedRoutine);
    _cachedRoutine = StartRoutine(Poll());
}

engine::Routine InGameFreeReviveUI::Poll() {
    for (;;) {
        Refresh();
        co_await engine::WaitForSecondsRealtime(POLL_SECONDS);
    }
}

std::string InGameStatPanel::StageName(int stage) {
    static const char* const NAMES[] = {"Baby", "Child", "Teen", "Adult", "Old", "Elder"};
    // After the last stage there is no named one: its number stands.
    if (stage >= 0 && stage < 6) return NAMES[stage];
    return std::to_string(stage);
}

void InGameStatPanel::Awake() {
    // Subscribed from Awake until OnDestroy, so the texts follow stage changes even while the
    // panel is disabled.
    _stageUp = AgeStageManager::OnAgeStageUp.Subscribe([self = engine::Ref<InGameStatPanel>(this)](AgeStage s) {
        if (InGameStatPanel* p = self.Get()) p->UpdateText(s);
    });
}

void InGameStatPanel::OnDestroy() { _stageUp.Release(); }

void InGameStatPanel::UpdateText(AgeStage stage) {
    const int current = static_cast<int>(stage);
    if (engine::Text* t = _ageStageText.Get()) t->text = StageName(current);
    AgeStageManager* ages = AgeStageManager::instanceExists() ? AgeStageManager::instance() : nullptr;
    // Without the manager the current stage is still named, but the next-stage text keeps its last
    // value.
    if (!ages) return;
    if (engine::Text* t = _nextStageText.Get()) {
        // From stage 2 (Teen) with the next stage at 300, the default pattern gives "Adult at
        // 300". From stage 5 the name part is the number 6.
        t->text = engine::Format(_nextStageString, StageName(current + 1), ages->GetNextAgeStageDistance());
    }
}

void InGameStatPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("_ageStageText", _ageStageText);
    v.Field("_nextStageText", _nextStageText);
    v.Field("_nextStageString", _nextStageString);
}

} // namespace Quillrun
