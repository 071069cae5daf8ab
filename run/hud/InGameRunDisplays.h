#pragma once
// Small HUD displays of the run's state: the distance so far and whether a free revive
// is held (both polled on real time, so they go on while the game is slowed or
// stopped), and the character's age stage with the level where the next one begins.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/gui/Text.h"
#include "run/checkpoints/AgeStageManager.h"

namespace Quillrun {

class InGameScoreUI : public engine::Script {
public:
    static constexpr float POLL_SECONDS = 0.1f;
    engine::Ref<engine::Text> _scoreText;

    void Refresh();
    void VisitFields(engine::FieldVisitor& v) { v.Field("_scoreText", _scoreText); }

protected:
    void OnEnable() override;

private:
    engine::Routine Poll();
    engine::RoutineHandle _cachedRoutine;
};

class InGameFreeReviveUI : public engine::Script {
public:
    static constexpr float POLL_SECONDS = 0.2f;
    engine::Ref<engine::GameObject> _freeReviveGO;
    bool _cachedHasFreeRevive = false;

    // Without a character there is no free revive.
    static bool _currentlyHasFreeRevive();
    void Refresh();
    void VisitFields(engine::FieldVisitor& v) { v.Field("_freeReviveGO", _freeReviveGO); }

protected:
    void OnEnable() override;

private:
    engine::Routine Poll();
    engine::RoutineHandle _cachedRoutine;
};

class InGameStatPanel : public engine::Script {
public:
    engine::Ref<engine::Text> _ageStageText;
    engine::Ref<engine::Text> _nextStageText;
    // {0} the next stage's name, {1} the checkpoint level where it begins.
    std::string _nextStageString = "{0} at {1}";

    void UpdateText(AgeStage stage);
    static std::string StageName(int stage);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken _stageUp;
};

} // namespace Quillrun
