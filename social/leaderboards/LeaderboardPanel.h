#pragma once
// LeaderboardPanel: the on-device board of the settings screen: the all-time top rows
// of the Levels board, the player's own row marked (and added below when it ranks
// lower), and the button that opens the display-name dialog.
#include <vector>

#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class LeaderboardPanel : public Panel {
public:
    static constexpr int NAME_LIMIT = 12;
    // The game save's best distance.
    static constexpr const char* GS_HIGHSCORE = "Highscore";

    std::vector<engine::Ref<engine::Text>> _rankTexts;
    std::vector<engine::Ref<engine::Text>> _nameTexts;
    std::vector<engine::Ref<engine::Text>> _scoreTexts;
    std::vector<engine::Ref<engine::Image>> _rowImages;
    engine::Color _rowColor{0.93f, 0.91f, 0.85f, 1};
    engine::Color _playerRowColor{0.99f, 0.85f, 0.45f, 1};
    void VisitFields(engine::FieldVisitor& v);

    void Toggle(bool show) override;
    void Refresh();
    void OnNameClick();
    void OnCloseClick() { Hide(); }
};

} // namespace Tolvane::UI
