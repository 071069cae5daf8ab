#pragma once
// The end of a run: restart and back close the run (the end-of-run coin offer, then
// the run controller's close) and, once the offer is settled, reload "Main" with the
// coins chosen. ContinuePanel adds the revive offer before it; LevelEndPanel shows
// a won level's reward. CurrentScoreText shows the run's distance.
#include "engine/gui/Text.h"
#include "ui/Panel.h"

namespace Quillrun {

class GameEndPanel : public Tolvane::UI::Panel {
public:
    void OnRestartClick();
    void OnBackClick() override;
    void Restart(int coins);

    // A restart or back was pressed; a second press does nothing.
    bool isEnding() const { return _ending; }

protected:
    void EndRun(bool restart);
    bool _ending = false;
};

class CurrentScoreText : public engine::Script {
public:
    engine::Ref<engine::Text> text;
    void VisitFields(engine::FieldVisitor& v) { v.Field("text", text); }

protected:
    void OnEnable() override;
};

} // namespace Quillrun
