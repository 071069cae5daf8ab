/*
 * Draws the Levels board into a fixed set of row widgets and lets the player change the name shown
 * there. Opening the panel first brings the manager's score up to the saved best and then calls
 * Refresh, which rebuilds each row from the manager's list. Confirming the name dialog stores the
 * name and calls Refresh again, so both paths end in the same drawing code. The panel keeps no
 * scores of its own.
 */
#include "social/leaderboards/LeaderboardPanel.h"

#include <memory>

#include "engine/data/TypeRegistry.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "social/leaderboards/LeaderboardManager.h"
#include "social/profile/MyInfo.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::LeaderboardPanel, "Tolvane.UI.LeaderboardPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(Show), ENGINE_METHOD(OnNameClick), ENGINE_METHOD(OnCloseClick))

namespace Tolvane::UI {

namespace {

// A null entry blanks the row, and a null widget is skipped, so a scene may leave out some of the
// texts. The player's row prefers the chosen name over the one stored in the entry, so a new name
// shows without rewriting the entry.
void SetRow(engine::Text* rank, engine::Text* name, engine::Text* score, const LeaderboardEntry* e) {
    const bool mine = e && e->isPlayer;
    const std::string shown = mine && MyInfo::hasPlayerName() ? MyInfo::playerName() : (e ? e->name : "");
    if (rank) rank->text = e ? std::to_string(e->rank) : "";
    if (name) name->text = shown;
    if (score) score->text = e ? std::to_string(e->score) : "";
}

} // namespace

// The base class visits its own fields first; the texts here are the names the fields are visited
// under and have to match the authored data.
void LeaderboardPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_rankTexts", _rankTexts);
    v.Field("_nameTexts", _nameTexts);
    v.Field("_scoreTexts", _scoreTexts);
    v.Field("_rowImages", _rowImages);
    v.Field("_rowColor", _rowColor);
    v.Field("_playerRowColor", _playerRowColor);
}

void LeaderboardPanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (!show) return;
    // The board ranks the player's best distance: reported here, as nothing else reports it.
    const int best = GameSave::GetInt(GS_HIGHSCORE, 0);
    // Strictly greater, so reopening the panel with an unchanged best reports nothing. It has to
    // come before Refresh, or the rows would be drawn from the old score.
    if (best > LeaderboardManager::myScore()) LeaderboardManager::Report(best);
    Refresh();
}

void LeaderboardPanel::Refresh() {
    const auto& top = LeaderboardManager::GetTopScores(Leaderboard::Levels, TimeScope::AllTime);
    // The name texts decide the number of rows; the other lists may be shorter, and their missing
    // cells are passed as null or skipped.
    const std::size_t rows = _nameTexts.size();
    bool playerShown = false;
    for (std::size_t i = 0; i < rows; ++i) {
        const LeaderboardEntry* e = i < top.size() ? &top[i] : nullptr;
        // The last row is the player's own when the top rows leave the player out.
        LeaderboardEntry own;
        // With 10 rows and the player ranked below them, row 10 shows the player instead of the
        // tenth entry. The current entry is tested as well because playerShown covers only the
        // rows before this one.
        if (i + 1 == rows && !playerShown && !(e && e->isPlayer)) {
            if (const LeaderboardEntry* mine = LeaderboardManager::GetMyLeaderboardEntry(Leaderboard::Levels)) {
                own = *mine;
                e = &own;
            }
        }
        if (e && e->isPlayer) playerShown = true;
        SetRow(i < _rankTexts.size() ? _rankTexts[i].Get() : nullptr, _nameTexts[i].Get(),
               i < _scoreTexts.size() ? _scoreTexts[i].Get() : nullptr, e);
        if (i < _rowImages.size()) {
            if (engine::Image* img = _rowImages[i].Get()) img->color = e && e->isPlayer ? _playerRowColor : _rowColor;
        }
    }
}

void LeaderboardPanel::OnNameClick() {
    auto message = std::make_shared<Message>();
    message->format = MessageFormat::Input;
    message->title = LocalizeUtils::Get(TermCategory::Social, "Your Name");
    message->content = LocalizeUtils::Get(TermCategory::Social, "Choose the name the boards show for you.");
    message->inputPlaceholderString = "Name";
    message->inputString = MyInfo::hasPlayerName() ? MyInfo::playerName() : "";
    message->inputValidationData = InputFieldValidationData(NAME_LIMIT, engine::InputField::CharacterValidation::Alphanumeric,
                                                            engine::InputField::InputType::Standard,
                                                            engine::InputField::TouchScreenKeyboardType::Default);
    // Holds a Ref instead of a bare pointer because the panel may be gone when the dialog is
    // confirmed. The name is saved either way; only the redraw needs the panel. An empty text
    // keeps the old name.
    message->inputConfirmCallback = [self = engine::Ref<LeaderboardPanel>(this)](const std::string& text) {
        if (text.empty()) return;
        MyInfo::SetMyPlayerName(text);
        if (LeaderboardPanel* panel = self.Get()) panel->Refresh();
    };
    message->Show();
}

} // namespace Tolvane::UI
