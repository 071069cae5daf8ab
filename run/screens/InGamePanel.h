#pragma once
// The in-run panel: shown when a run starts; pauses and resumes the run (resuming
// through a 3-2-1 countdown in real time), answers the back key during a run, and
// leads back to the menu without closing the run. PausePanel is the pause screen,
// shown while the game is paused.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/gui/Text.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class InGamePanel : public Panel {
public:
    static constexpr int COUNTDOWN_FROM = 3;
    static constexpr float COUNTDOWN_STEP_SECONDS = 0.5f;

    engine::Ref<engine::GameObject> _pausePanelGO;
    engine::Ref<engine::GameObject> _countdownPanelGO;
    engine::Ref<engine::Text> _countdownText;
    bool _paused = false;

    void Init() override;
    void Reset() override;
    void OnBackClick() override;

    void OnPauseClick() { Pause(true); }
    void OnUnPauseClick() { Pause(false); }
    void OnBackToMenuClick();
    void Unpause();
    void Pause(bool pause);

    bool isCountingDown() const { return _countingDown; }

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine Countdown();
    // Lifts the pause: the flag first, so the time scale write is not held back.
    static void Resume();
    engine::EventToken _started;
    engine::EventToken _ended;
    bool _countingDown = false;
};

class PausePanel : public Panel {
public:
    void Init() override;
    void Reset() override;
    void OnBackClick() override;

private:
    engine::EventToken _paused;
};

} // namespace Tolvane::UI
