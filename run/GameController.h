#pragma once
// The life of one run inside "Main": the scene's start, starting a run, the
// run's coin and gem counters, closing the run (best distance, game count, the
// gameEnded event), the interstitial rule and the reload that ends every run.
// The menu starts a run; after a restart the next scene starts its run by itself.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/motion/Animation.h"
#include "foundation/singletons/SimpleSingleton.h"

class GameController : public Tolvane::SimpleSingleton<GameController> {
public:
    static constexpr const char* PREFS_LEVEL_FAILED_COUNT = "LevelFailedCount";
    static constexpr float RESTART_DELAY = 1.5f;

    static inline engine::Event<> gameEnded;
    static inline bool startGameOnStart = false;
    static inline int gameCount = 0;
    static inline int gamesThisSession = 0;
    static inline int _endlessGamesThisSession = 0;

    // The full-screen fade: "FadeOut" uncovers the scene at its start, "FadeIn" covers it
    // and its end event reloads the scene.
    engine::Ref<engine::Animation> fade;
    // Played (its default clip) as a run starts.
    engine::Ref<engine::Animation> startGameAnim;
    // Without a fade (or its "FadeIn" clip) the reload waits this many seconds of real time.
    float fadeInDuration = 0.5f;

    int cachedCoinCount = 0;
    int cachedGemCount = 0;
    int currentNotMissedCoinCount = 0;
    int maxNotMissedCoinCount = 0;

    static int _levelFailedCount();
    static void SetLevelFailedCount(int value);

    void StartGame();
    void CheckStartGame();
    // Closes the run; a second call in the same run does nothing.
    static void EndGame();
    // The run's counters to the achievements, as the run closes.
    static void ReportRunAchievements();
    // The interstitial rule: asks the ads manager for one when it is due; true then.
    static bool PostEndGame();
    void PlayFadeInAnim();
    void LoadMainScene();
    // Deletes the whole preference store, then reloads as after a run.
    void ResetPrefs();
    void QuitGame();
    void AddCoins(int coinAmount);
    void ResetNotMissedCoins();
    void AddGems(int gemAmount) { cachedGemCount += gemAmount; }
    void SetCoins(int value) { cachedCoinCount = value; }
    void ResetCoins() { cachedCoinCount = 0; }
    void SetGems(int value) { cachedGemCount = value; }
    void ResetGems() { cachedGemCount = 0; }

    // Process-start values (tests).
    static void ResetForTests();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartSequence();
    static inline bool _runClosed = false;
    bool _reloading = false;
};
