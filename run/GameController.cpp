/*
 * Carries a run from scene start to scene reload. Start resets the world and either waits for the
 * menu or, after a restart, schedules StartGame; StartSequence then releases the player and turns
 * gravity on. EndGame closes the run once and moves the counters that PostEndGame reads, so
 * PostEndGame belongs after it. PlayFadeInAnim leads to LoadMainScene, which pays out the
 * collected coins and gems and loads the scene again. Static counters outlive the reload, while
 * the coin and gem counters belong to the scene's controller.
 */
#include "run/GameController.h"

#include "run/analytics/AnalyticsManager.h"

#include <algorithm>

#include "economy/CurrencyManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/achievements/AchievementManager.h"
#include "run/GameModeLoader.h"
#include "run/player/PlayerBody.h"
#include "run/player/PlayerController.h"
#include "services/game/BalanceSettings.h"
#include "run/level/LevelLandController.h"
#include "run/level/LevelManager.h"
#include "run/screens/RunServices.h"
#include "run/world/DistanceManager.h"
#include "services/game/GameManager.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"
#include "services/time/TimeScaleManager.h"
#include "ui/Panel.h"

ENGINE_REGISTER_TYPE(GameController, "GameController", engine::Script, ENGINE_METHOD(StartGame),
                     ENGINE_METHOD(PlayFadeInAnim), ENGINE_METHOD(LoadMainScene), ENGINE_METHOD(ResetPrefs),
                     ENGINE_METHOD(QuitGame))

using Tolvane::AchievementManager;
using Quillrun::DistanceManager;
using Quillrun::LevelLandController;
using Quillrun::LevelManager;
using Quillrun::PlayerController;
using Quillrun::RunServices;
using Tolvane::GameManager;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

int GameController::_levelFailedCount() { return engine::PlayerPrefs::GetInt(PREFS_LEVEL_FAILED_COUNT, 0); }

void GameController::SetLevelFailedCount(int value) { engine::PlayerPrefs::SetInt(PREFS_LEVEL_FAILED_COUNT, value); }

void GameController::ResetForTests() {
    startGameOnStart = false;
    gameCount = 0;
    gamesThisSession = 0;
    _endlessGamesThisSession = 0;
    _runClosed = false;
}

void GameController::Awake() {
    SimpleSingleton::Awake();
    gameCount = Tolvane::GameSave::GetInt("GameCount", 0);
    // A restart goes straight into a run, so the menu state is set only when no automatic start is
    // pending.
    if (!startGameOnStart) StateManager::Set(State::Menu);
    AnalyticsManager::Init();
    // The play-time counter starts with the game, not with the first report.
    AchievementManager::Init();
    Track(GameManager::gameRestarted.Subscribe([this] { PlayFadeInAnim(); }));
}

void GameController::OnDestroy() { SimpleSingleton::OnDestroy(); }

void GameController::Start() {
    // World gravity is global and would carry over from the last run; it stays at zero until
    // StartSequence sets it.
    Quillrun::SetWorldGravity({0, 0});
    if (engine::Animation* a = fade.Get()) a->Play("FadeOut");
    // A pause left from the previous run has to go, because CheckStartGame refuses to start while
    // the game is paused.
    GameManager::PauseGame(false);
    engine::Time::SetTimeScale(1);
    engine::SoundManager::PlayMusic("Menu");
    if (startGameOnStart) {
        GameManager::SetGameStarted();
        // The scene may be replaced during the 1.5 seconds, so the delayed call checks that the
        // controller still exists.
        engine::Ref<GameController> self(this);
        Tolvane::TimeManager::Invoke(
            [self] {
                if (GameController* c = self.Get()) c->StartGame();
            },
            RESTART_DELAY);
        // Good for one start: the flag is static, and left set it would skip the menu on every
        // later load.
        startGameOnStart = false;
    } else if (!RunServices::IsTutorialRunning()) {
        RunServices::CheckShowClipMessage();
    }
}

void GameController::StartGame() {
    CheckStartGame();
    StateManager::Set(State::Game);
    cachedCoinCount = 0;
}

void GameController::CheckStartGame() {
    if (GameManager::isGamePaused) return;
    // Opens the run again for EndGame, which ignores calls while this is true.
    _runClosed = false;
    StartRoutine(StartSequence());
    engine::SoundManager::PlayMusic("Game");
    // A level-mode run with tutorials still open sends neither start report.
    if (GameModeLoader::isEndless()) {
        AnalyticsManager::GameStart();
    } else if (GameModeLoader::allTutorialsCompleted()) {
        AnalyticsManager::LevelStart(LevelManager::currentLevel());
    }
}

engine::Routine GameController::StartSequence() {
    // Applies to a level beyond the highest one: with highest 5, level 6 marks the game as started
    // early and waits a second, while a replay of level 5 goes straight on.
    if (!GameModeLoader::isEndless() && GameModeLoader::allTutorialsCompleted() &&
        LevelManager::currentLevel() > LevelManager::highestLevel()) {
        GameManager::SetGameStarted();
        co_await engine::WaitForSeconds(1.0f);
    }
    if (engine::Animation* a = startGameAnim.Get()) a->Play();
    if (PlayerController* player = PlayerController::instance.Get()) player->rb.SetKinematic(false);
    // The body is made dynamic one frame before gravity returns.
    co_await engine::NextFrame();
    Quillrun::SetWorldGravity(Quillrun::BalanceSettings::current().GRAVITY);
    RunServices::HideBanner();
    RunServices::StartClipRecording();
    GameManager::StartGame();
}

void GameController::EndGame() {
    if (_runClosed) return;
    _runClosed = true;
    DistanceManager::CheckMaxDistance();
    if (!GameModeLoader::isEndless()) {
        if (LevelLandController::isLevelPassed) {
            // A win has already advanced the current level: report the one played.
            AnalyticsManager::LevelComplete(LevelManager::currentLevel() - 1, _levelFailedCount());
            // Cleared after the report, so the win is reported with the fails that came before it.
            SetLevelFailedCount(0);
        } else {
            AnalyticsManager::LevelFail(LevelManager::currentLevel(), _levelFailedCount());
            // Counted after the report: the first fail is reported with 0 and stored as 1.
            SetLevelFailedCount(_levelFailedCount() + 1);
        }
    } else {
        // Sent before the count goes up: with 10 stored, this reports 10 and the Games achievement
        // below gets 11.
        AnalyticsManager::GameOver(gameCount);
        _endlessGamesThisSession += 1;
    }
    gameCount += 1;
    Tolvane::GameSave::SetInt("GameCount", gameCount, Tolvane::SyncPolicy::AutoSync);
    gamesThisSession += 1;
    // Raised after the counts are updated, so listeners read the new ones, and before the
    // achievements, so coins they add are still reported.
    gameEnded.Raise();
    ReportRunAchievements();
}

void GameController::ReportRunAchievements() {
    AchievementManager::Report(Achievement::Distance, DistanceManager::maxDistance());
    AchievementManager::Report(Achievement::TotalDistance, DistanceManager::inGameDistance);
    AchievementManager::Report(Achievement::DeathDistance, DistanceManager::deathDistance());
    const GameController* c = instance();
    AchievementManager::Report(Achievement::Coins, c ? c->cachedCoinCount : 0);
    AchievementManager::Report(Achievement::Death, 1);
    // The streak still running at the end counts as well.
    AchievementManager::Report(Achievement::CoinsNotMissed,
                               c ? std::max(c->maxNotMissedCoinCount, c->currentNotMissedCoinCount) : 0);
    if (GameModeLoader::isEndless()) {
        AchievementManager::Report(Achievement::Games, gameCount);
    } else {
        AchievementManager::Report(Achievement::Level, LevelManager::highestLevel());
    }
}

// Each mode alternates on its own counter, as EndGame left it.
bool GameController::PostEndGame() {
    bool due;
    if (GameModeLoader::isEndless()) {
        // Due after the first, third and fifth endless game of the session, since the counter
        // starts at 0 in each process.
        due = _endlessGamesThisSession % 2 == 1;
    } else if (LevelLandController::isLevelPassed) {
        due = LevelManager::highestLevel() % 2 == 1;
    } else {
        // Due on the second and fourth fail in a row; this count is in the preference store, so it
        // carries over between sessions.
        due = _levelFailedCount() % 2 == 0;
    }
    if (due) RunServices::ShowInterstitial();
    return due;
}

void GameController::PlayFadeInAnim() {
    // Restart events and mode switches can both ask for the reload; the first one wins for the
    // life of this controller.
    if (_reloading) return;
    _reloading = true;
    if (engine::Animation* a = fade.Get(); a && a->GetState("FadeIn")) {
        a->Play("FadeIn");
        // Nothing is scheduled here, since the clip's end event does the loading; a timer as well
        // would load twice.
        return;
    }
    engine::Ref<GameController> self(this);
    Tolvane::TimeManager::Invoke(
        [self] {
            if (GameController* c = self.Get()) c->LoadMainScene();
        },
        fadeInDuration);
}

void GameController::LoadMainScene() {
    // Paid before the scene is replaced, as the counters go with this controller, and zeroed so
    // that a second call can't pay the same coins again.
    if (cachedCoinCount > 0) {
        CurrencyManager::AddCoins(cachedCoinCount, "game_end");
        cachedCoinCount = 0;
    }
    if (cachedGemCount > 0) {
        CurrencyManager::AddGems(cachedGemCount, "game_end");
        cachedGemCount = 0;
    }
    GameManager::CompleteGame();
    Tolvane::UI::Panel::Clear();
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        engine::SceneManager::LoadScene(active->buildIndex(), engine::LoadSceneMode::Single);
    }
}

void GameController::ResetPrefs() {
    engine::PlayerPrefs::DeleteAll();
    LoadMainScene();
}

void GameController::QuitGame() { engine::Application::Quit(); }

void GameController::AddCoins(int coinAmount) {
    // One pickup feeds two counters: the payout and the streak since the last missed coin.
    cachedCoinCount += coinAmount;
    currentNotMissedCoinCount += coinAmount;
}

void GameController::ResetNotMissedCoins() {
    // Folds the running streak into the best before dropping it: best 5 and running 8 leave best 8
    // and running 0.
    maxNotMissedCoinCount = std::max(maxNotMissedCoinCount, currentNotMissedCoinCount);
    currentNotMissedCoinCount = 0;
}

void GameController::VisitFields(engine::FieldVisitor& v) {
    v.Field("fade", fade);
    v.Field("startGameAnim", startGameAnim);
    v.Field("fadeInDuration", fadeInDuration);
}
