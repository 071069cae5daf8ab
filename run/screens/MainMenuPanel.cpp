/*
 * Decides whether the menu is seen when the scene comes up, sets its mode button by the player's
 * progress, and answers the play and mode buttons. A press of play either starts the run at once
 * or first shows the trial offer, whose closing starts it. Start and OnSwitchModeClick compare the
 * highest level with the same unlock level, one to show the lock and the other to refuse the
 * switch.
 */
#include "run/screens/MainMenuPanel.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/GameModeLoader.h"
#include "run/level/LevelManager.h"
#include "run/screens/RunServices.h"
#include "services/game/BalanceSettings.h"
#include "services/localization/LocalizeUtils.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Quillrun::MainMenuPanel, "Quillrun.MainMenuPanel", Tolvane::UI::Panel, ENGINE_METHOD(OnPlayClick),
                     ENGINE_METHOD(OnSwitchModeClick))

namespace Quillrun {

using Tolvane::LocalizeUtils;
using Tolvane::TermCategory;

void MainMenuPanel::Init() {
    // A restart skips the menu; the menu follows no state of its own.
    if (GameController::startGameOnStart) {
        Hide();
    } else {
        Show();
    }
}

void MainMenuPanel::Start() {
    if (engine::Text* t = modeNameText.Get()) t->text = LocalizeUtils::Get(TermCategory::Game, GameModeLoader::currentModeName());
    const int unlockAt = BalanceSettings::current().LEVEL_UNLOCK_ENDLESS;
    const int highest = LevelManager::highestLevel();
    if (auto* tween = _switchModeButtonTween.Get()) {
        tween->SetEnabled(highest >= unlockAt && engine::PlayerPrefs::GetInt(PREFS_SWITCH_MODE_CLICK_COUNT, 0) > 3);
    }
    if (engine::GameObject* lock = _switchModeLockGO.Get()) lock->SetActive(highest < unlockAt);
    // The flag is static and outlives the panel, so the first menu of the session leaves the
    // replay panel alone; later ones turn it on if there is a clip preview.
    if (engine::GameObject* replay = _replayPanel.Get(); replay && _isStarted && RunServices::HasClipPreview()) {
        replay->SetActive(true);
    }
    // Set last, because the test above must see what an earlier Start left.
    _isStarted = true;
}

bool MainMenuPanel::IsTrialDue(int gamesThisSession, int threshold, int occurrence) {
    // Needed for the remainder below as well: with threshold 5 and occurrence 4, one game gives -4
    // % 4 == 0 and would count as due.
    if (gamesThisSession < threshold) return false;
    // An occurrence of 0 or less offers the trial at the threshold only.
    if (occurrence <= 0) return gamesThisSession == threshold;
    // With threshold 3 and occurrence 4 the trial is due at 3, 7 and 11 games; at 5 the remainder
    // is 2. The return above also keeps a zero out of the division.
    return (gamesThisSession - threshold) % occurrence == 0;
}

void MainMenuPanel::OnPlayClick() {
    const BalanceSettings& s = BalanceSettings::current();
    if (IsTrialDue(GameController::gamesThisSession, s.TRIAL_EQUIPMENT_GAMES_THRESHOLD,
                   s.TRIAL_EQUIPMENT_GAMES_OCCURANCE)) {
        RunServices::ShowTrialPanel([self = engine::Ref<MainMenuPanel>(this)] {
            if (MainMenuPanel* p = self.Get()) p->StartRun();
        });
        // The callback starts the run when the offer closes; going on from here would start it
        // while the offer is still up.
        return;
    }
    StartRun();
}

void MainMenuPanel::StartRun() {
    if (GameController* controller = GameController::instance()) controller->StartGame();
    Hide();
}

std::string MainMenuPanel::LockedModeText() {
    // The lock opens when the highest level reached is the unlock level, that is once
    // the level before it is won.
    return LocalizeUtils::GetFormat(TermCategory::Game, "Unlock after completing level {0}.",
                                    BalanceSettings::current().LEVEL_UNLOCK_ENDLESS - 1);
}

void MainMenuPanel::OnSwitchModeClick() {
    // A press while locked only explains the lock: it neither switches the mode nor adds to the
    // click count.
    if (LevelManager::highestLevel() < BalanceSettings::current().LEVEL_UNLOCK_ENDLESS) {
        auto m = std::make_shared<Tolvane::UI::Message>();
        m->title = LocalizeUtils::Get(TermCategory::Game, "Endless Mode");
        m->content = LockedModeText();
        Tolvane::UI::MessageManager::Show(std::move(m));
        return;
    }
    GameModeLoader::SwitchMode();
    engine::PlayerPrefs::SetInt(PREFS_SWITCH_MODE_CLICK_COUNT,
                                engine::PlayerPrefs::GetInt(PREFS_SWITCH_MODE_CLICK_COUNT, 0) + 1);
}

void MainMenuPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("modeNameText", modeNameText);
    v.Field("_switchModeButtonTween", _switchModeButtonTween);
    v.Field("_switchModeLockGO", _switchModeLockGO);
    v.Field("_replayPanel", _replayPanel);
}

} // namespace Quillrun
