/*
 * Pauses a run and lets it continue. Pausing stops time and shows either the panel's own pause
 * object or the shared PausePanel; unpausing hides that view and, where a countdown panel is set,
 * counts down before Resume lifts the pause. `_countingDown` keeps the back key and further
 * unpause calls out while the routine runs. PausePanel follows the `gamePaused` event.
 */
#include "run/screens/InGamePanel.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "run/GameController.h"
#include "run/screens/RunServices.h"
#include "services/game/GameManager.h"
#include "services/time/TimeScaleManager.h"
#include "ui/PanelManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::InGamePanel, "Tolvane.UI.InGamePanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnPauseClick), ENGINE_METHOD(OnUnPauseClick), ENGINE_METHOD(OnBackToMenuClick),
                     ENGINE_METHOD(Unpause))
ENGINE_REGISTER_TYPE(Tolvane::UI::PausePanel, "Tolvane.UI.PausePanel", Tolvane::UI::Panel, ENGINE_METHOD(OnBackClick))

namespace Tolvane::UI {

void InGamePanel::Init() {
    Panel::Init();
    // The callbacks hold a Ref and look the panel up on each event, so they do nothing once it is
    // gone.
    const engine::Ref<InGamePanel> self(this);
    _started = GameManager::gameStarted.Subscribe([self] {
        if (InGamePanel* p = self.Get()) p->Show();
    });
    // A closed run has nothing to pause: the panel goes with it.
    _ended = GameController::gameEnded.Subscribe([self] {
        if (InGamePanel* p = self.Get()) p->Hide();
    });
}

void InGamePanel::Reset() {
    Panel::Reset();
    _started.Release();
    _ended.Release();
}

void InGamePanel::OnBackClick() {
    // While the countdown runs the run is about to go on; the key waits for it. A hidden
    // panel left on the back-key stack under a closed run pauses nothing.
    if (_countingDown || !isShown()) return;
    _paused = !_paused;
    Pause(_paused);
}

void InGamePanel::Resume() {
    GameManager::PauseGame(false);
    TimeScaleManager::SetTimescale(1.0f);
}

void InGamePanel::Pause(bool pause) {
    if (pause) {
        TimeScaleManager::SetTimescale(0.0f);
        if (engine::GameObject* go = _pausePanelGO.Get()) {
            go->SetActive(true);
        } else {
            PanelManager::Show<PausePanel>();
        }
        GameManager::PauseGame(true);
        return;
    }
    // A second unpause during the countdown would start another routine beside the first.
    if (_countingDown) return;
    // The view is hidden the same way Pause showed it: the panel's own object if it has one,
    // otherwise the shared PausePanel.
    if (engine::GameObject* go = _pausePanelGO.Get()) {
        go->SetActive(false);
    } else if (PausePanel* p = PanelManager::Get<PausePanel>(); p && p->isShown()) {
        p->Hide();
    }
    if (_countdownPanelGO) {
        StartRoutine(Countdown());
    } else {
        Resume();
    }
}

// Time stays stopped throughout, so the wait uses real time; a scaled wait would never finish at
// scale 0. With COUNTDOWN_FROM at 3 it shows 3, 2 and 1 and resumes after three steps.
engine::Routine InGamePanel::Countdown() {
    _countingDown = true;
    TimeScaleManager::SetTimescale(0.0f);
    if (engine::GameObject* panel = _countdownPanelGO.Get()) panel->SetActive(true);
    for (int n = COUNTDOWN_FROM; n > 0; --n) {
        if (engine::Text* t = _countdownText.Get()) {
            // Off and on again, so its appearance animation plays for each number.
            t->gameObject()->SetActive(false);
            t->gameObject()->SetActive(true);
            t->text = std::to_string(n);
        }
        co_await engine::WaitForSecondsRealtime(COUNTDOWN_STEP_SECONDS);
    }
    if (engine::GameObject* panel = _countdownPanelGO.Get()) panel->SetActive(false);
    // Cleared only after the last wait, so the back key works again just as the run goes on.
    _countingDown = false;
    Resume();
}

void InGamePanel::OnBackToMenuClick() {
    // The recording is stopped first, then deleted, before the scene is left.
    Quillrun::RunServices::StopClipRecording();
    Quillrun::RunServices::DeleteClipRecording();
    // The pause is lifted so the fade that reloads the scene plays.
    Resume();
    GameManager::RestartGame();
}

void InGamePanel::Unpause() { Resume(); }

void InGamePanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_pausePanelGO", _pausePanelGO);
    v.Field("_countdownPanelGO", _countdownPanelGO);
    v.Field("_countdownText", _countdownText);
}

void PausePanel::Init() {
    Panel::Init();
    // Toggle takes the event's own flag, so this panel keeps no pause state itself.
    _paused = GameManager::gamePaused.Subscribe([self = engine::Ref<PausePanel>(this)](bool paused) {
        if (PausePanel* p = self.Get()) p->Toggle(paused);
    });
}

void PausePanel::Reset() {
    Panel::Reset();
    _paused.Release();
}

void PausePanel::OnBackClick() { GameManager::PauseGame(false); }

} // namespace Tolvane::UI
