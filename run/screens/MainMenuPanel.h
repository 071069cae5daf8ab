#pragma once
// The menu of "Main": starts a run (offering a one-run trial before some runs) and
// switches between level and endless mode once endless mode is unlocked.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "ui/Panel.h"
#include "ui/motion/TweenOnEnable.h"

namespace Quillrun {

class MainMenuPanel : public Tolvane::UI::Panel {
public:
    static constexpr const char* PREFS_SWITCH_MODE_CLICK_COUNT = "SwitchModeClickCount";
    static inline bool _isStarted = false;

    engine::Ref<engine::Text> modeNameText;
    engine::Ref<Tolvane::TweenScaleOnEnable> _switchModeButtonTween;
    engine::Ref<engine::GameObject> _switchModeLockGO;
    engine::Ref<engine::GameObject> _replayPanel;

    void Init() override;
    void OnPlayClick();
    void OnSwitchModeClick();

    // Whether a press of play with this many runs closed in the session offers a trial
    // (from the threshold on, every `occurrence` runs).
    static bool IsTrialDue(int gamesThisSession, int threshold, int occurrence);
    // The locked mode button's dialog text.
    static std::string LockedModeText();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;

private:
    void StartRun();
};

} // namespace Quillrun
