/*
 * Checks how a run closes, when an interstitial is due, which mode's objects are shown, and how
 * the scene reloads. The rule tests set static fields and preferences and call the controllers
 * directly. The reload tests write a small "Main" scene as JSON, load it and step the clock at 60
 * steps to the second, with SceneCounter in the scene to tell how many times it came up. That
 * count and the start flag are static, so they carry over a reload, while the scene's objects are
 * replaced.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameModeLoader.h"
#include "services/save/GameSave.h"
#include "services/time/TimeManager.h"
#include "tests/run/RunFixture.h"

namespace {

// Counts how often a scene came up.
struct SceneCounter : engine::Script {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

} // namespace

// Makes the type known under the name that the JSON scenes below use for their counter component.
ENGINE_REGISTER_TYPE(SceneCounter, "Tests.SceneCounter", engine::Script)

namespace {

using Quillrun::LevelLandController;

class RunControllerTest : public RunFixture {};

TEST_F(RunControllerTest, ClosingARunCountsItOnceAndRaisesGameEndedOnce) {
    int ended = 0;
    auto token = GameController::gameEnded.Subscribe([&] { ++ended; });
    // The distance is cut to whole units, not rounded: 812.6 is kept as 812.
    Quillrun::CheckpointManager::totalDistance = 812.6f;
    GameController::EndGame();
    // The second call must change nothing: the event, both counters and the saved count stay at 1.
    GameController::EndGame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(GameController::gameCount, 1);
    EXPECT_EQ(GameController::gamesThisSession, 1);
    EXPECT_EQ(Tolvane::GameSave::GetInt("GameCount", 0), 1);
    EXPECT_EQ(Quillrun::DistanceManager::maxDistance(), 812);
}

TEST_F(RunControllerTest, TheInterstitialRuleByMode) {
    // Mode 0 shows an ad on every other run, here at counts 0, 2 and 4. In mode 1 the second
    // failure in a row shows one; a win does not at highest level 4 but does at 5.
    struct Run {
        int mode;
        bool passed;
        int highest;
        bool interstitial;
    } runs[] = {
        {0, false, 1, true},  {0, false, 1, false}, {0, false, 1, true},
        {0, false, 1, false}, {0, false, 1, true},  {1, false, 1, false}, // first failure in a row
        {1, false, 1, true},                                              // second
        {1, true, 4, false}, // a win resets the failures; highest level now 4
        {1, false, 4, false}, {1, true, 5, true},
    };
    int i = 0;
    for (const Run& r : runs) {
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_CURRENT_MODE, r.mode);
        engine::PlayerPrefs::SetInt("LVMPROGRESS", r.highest);
        LevelLandController::isLevelPassed = r.passed;
        GameController::ResetForTests(); // a new run each time, the session counters kept below
        // Gives runs 0 to 4 the number of mode 0 runs before them. The failure count is not set
        // here: runs 5 and 6 have the same inputs, so their different results rest on the failure
        // carried from one to the next.
        GameController::_endlessGamesThisSession = i < 5 ? i : 5;
        GameController::EndGame();
        EXPECT_EQ(GameController::PostEndGame(), r.interstitial) << "run " << i;
        ++i;
    }
    // The last run was a win, which puts the count back to 0.
    EXPECT_EQ(GameController::_levelFailedCount(), 0);
}

TEST_F(RunControllerTest, TheModeLoaderShowsTheTutorialUntilItsLevelsArePassed) {
    // -1 leaves a key unstored. An unfinished tutorial, 2 of 3, wins over the stored mode; 4 of 3
    // counts as finished. After that mode 0 gives endless, and 1 as well as the unlisted 7 give
    // the level mode.
    struct Case {
        int total, passed, mode;
        bool tutorial, level, endless;
    } cases[] = {{-1, -1, -1, true, false, false}, // first launch: nothing stored
                 {3, 2, 0, true, false, false},
                 {3, 3, 0, false, false, true},
                 {3, 4, 1, false, true, false},
                 {3, 3, 7, false, true, false}};
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.total >= 0) engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TOTAL_TUTORIAL_LEVELS, c.total);
        if (c.passed >= 0) engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, c.passed);
        if (c.mode >= 0) engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_CURRENT_MODE, c.mode);
        engine::GameObject* roots[3];
        for (int i = 0; i < 3; ++i) roots[i] = engine::GameObject::Create("Root");
        engine::GameObject* go = engine::GameObject::Create("Modes");
        // Off until its three roots are assigned, so that it does not come up without them.
        go->SetActive(false);
        auto* loader = go->AddComponent<GameModeLoader>();
        loader->_tutorialGO = roots[0];
        loader->_levelModeGO = roots[1];
        loader->_endlessModeGO = roots[2];
        go->SetActive(true);
        Step(1);
        EXPECT_EQ(roots[0]->activeSelf(), c.tutorial) << c.total << "/" << c.passed << "/" << c.mode;
        EXPECT_EQ(roots[1]->activeSelf(), c.level);
        EXPECT_EQ(roots[2]->activeSelf(), c.endless);
        // Destroyed at once, so that the next case starts without this loader and its roots.
        engine::DestroyImmediate(go);
        for (auto* r : roots) engine::DestroyImmediate(r);
    }
    engine::PlayerPrefs::DeleteAll();
    // With nothing stored the mode reads as 1, though the loader shows the tutorial in that state.
    EXPECT_EQ(GameModeLoader::currentMode(), 1);
    EXPECT_EQ(GameModeLoader::currentModeName(), "Level Mode");
    GameModeLoader::TutorialFinished(false);
    // Two calls add one each to a count that starts from 0.
    GameModeLoader::TutorialFinished(false);
    EXPECT_EQ(GameModeLoader::tutorialPassed(), 2);
}

TEST_F(RunControllerTest, TheMenuWaitsAndAfterARestartTheRunStartsByItself) {
    for (const char* file :
         {"SoundLibrary.json", "Sounds/Music/Menu.wav", "Sounds/Music/Game.wav", "Animations/StartGame.anim"}) {
        ASSERT_TRUE(CopyResource(file)) << file;
    }
    WriteScene("Main", R"({"objects": [
        {"id": 1, "name": "GameController", "components": [{"id": 2, "type": "GameController",
            "fields": {"startGameAnim": {"ref": 6}}}]},
        {"id": 3, "name": "Counter", "components": [{"id": 4, "type": "Tests.SceneCounter"}]},
        {"id": 5, "name": "StartAnim", "components": [{"id": 6, "type": "Animation", "fields": {
            "clip": {"asset": "Animations/StartGame"}, "animations": [{"asset": "Animations/StartGame"}],
            "playAutomatically": false}}],
         "children": [{"id": 7, "name": "Go", "active": false}]}]})");
    // Static, so a count left by another test has to be cleared before the load.
    SceneCounter::awakes = 0;
    LoadSceneNow("Main");
    // Find() on GameObject skips objects that are off, so the banner is reached through its
    // parent, which is on.
    engine::Ref<engine::GameObject> go(engine::GameObject::Find("StartAnim")->transform()->Find("Go")->gameObject());
    // 2.5 s, longer than the 1.5 s after which a restarted scene begins its run, so the menu is
    // not merely slow to start.
    Step(150);
    EXPECT_EQ(Tolvane::StateManagement::StateManager::currentState(), Tolvane::StateManagement::State::Menu)
        << "the menu waits for play";
    EXPECT_EQ(engine::SoundManager::currentMusicSet(), "Menu");
    EXPECT_FALSE(Tolvane::GameManager::isGameStarted);
    EXPECT_FALSE(go->activeSelf());

    // A restart: one reload for three requests, and the next scene starts its run by itself.
    GameController::startGameOnStart = true;
    GameController::instance()->PlayFadeInAnim();
    GameController::instance()->PlayFadeInAnim();
    Tolvane::GameManager::RestartGame();
    Step(60);
    // The first load and a single reload.
    EXPECT_EQ(SceneCounter::awakes, 2);
    // The reload replaced the objects, so the reference has to be taken again from the new scene.
    go = engine::GameObject::Find("StartAnim")->transform()->Find("Go")->gameObject();
    EXPECT_FALSE(Tolvane::GameManager::isGamePaused);
    Step(90); // past 1.5 s of real time after the scene came up
    EXPECT_EQ(Tolvane::StateManagement::StateManager::currentState(), Tolvane::StateManagement::State::Game);
    EXPECT_TRUE(Tolvane::GameManager::isGameStarted);
    EXPECT_EQ(engine::SoundManager::currentMusicSet(), "Game");
    EXPECT_TRUE(go->activeSelf()) << "the start animation shows its banner";
    Step(90);
    EXPECT_FALSE(go->activeSelf()) << "and puts it away";
    EXPECT_FALSE(GameController::startGameOnStart) << "used once";
}

TEST_F(RunControllerTest, TheFadeUncoversTheSceneAndItsFadeInEndReloadsOnce) {
    ASSERT_TRUE(CopyResource("Animations/FadeOut.anim"));
    ASSERT_TRUE(CopyResource("Animations/FadeIn.anim"));
    // The controller's fade refers to the Animation with id 6, and LoadMainSceneAnim sits on that
    // same object. The curtain starts opaque. A fadeInDuration of 5 puts the fallback reload far
    // from the clip's end, so the two can be told apart.
    WriteScene("Main", R"({"objects": [
        {"id": 1, "name": "GameController", "components": [{"id": 2, "type": "GameController",
            "fields": {"fade": {"ref": 6}, "fadeInDuration": 5}}]},
        {"id": 3, "name": "Counter", "components": [{"id": 4, "type": "Tests.SceneCounter"}]},
        {"id": 5, "name": "Fade", "components": [
            {"id": 10, "type": "engine.Canvas", "fields": {"renderMode": 0, "sortingOrder": 100}},
            {"id": 6, "type": "Animation", "fields": {"playAutomatically": false,
                "animations": [{"asset": "Animations/FadeOut"}, {"asset": "Animations/FadeIn"}]}},
            {"id": 7, "type": "LoadMainSceneAnim"}],
         "children": [{"id": 8, "name": "Curtain", "components": [
            {"id": 11, "type": "engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
            {"id": 9, "type": "engine.Image", "fields": {"color": [0, 0, 0, 1], "raycastTarget": false}}]}]}]})");
    SceneCounter::awakes = 0;
    LoadSceneNow("Main");
    // Found while it is on (finding skips objects that are off).
    engine::Ref<engine::GameObject> found(engine::GameObject::Find("Curtain"));
    ASSERT_TRUE(found);
    auto curtain = [&] { return found.Get(); };
    auto alpha = [&] { return curtain()->GetComponent<engine::Image>()->color.a; };
    Step(18); // 0.3 s into "FadeOut"
    // Half gone after 0.3 s, which fits an even fade over 0.6 s; the next check, at 0.7 s, is past
    // its end.
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    Step(24);
    EXPECT_FALSE(curtain()->activeSelf()) << "uncovered, the curtain is off";

    GameController::instance()->PlayFadeInAnim();
    GameController::instance()->PlayFadeInAnim();
    Tolvane::GameManager::RestartGame();
    Step(24); // 0.4 s into "FadeIn"
    // An assertion that stops the test, because after an early reload the curtain would be gone
    // and the lines below would use a null object.
    ASSERT_EQ(SceneCounter::awakes, 1) << "no reload before the fade covers the screen";
    EXPECT_TRUE(curtain()->activeSelf());
    EXPECT_NEAR(alpha(), 0.8f, 0.05f);
    // 32 steps, about 0.53 s. An alpha of 0.8 at 0.4 s puts full cover at 0.5 s, so the clip has
    // just ended.
    Step(8);
    EXPECT_EQ(SceneCounter::awakes, 2) << "the clip's end reloads, long before the fallback delay";
    EXPECT_FALSE(found) << "the reload replaced the scene";
    // More than 6 s, so the 5 s fallback has also had its chance to reload a second time.
    Step(400);
    EXPECT_EQ(SceneCounter::awakes, 2) << "one reload for three requests";
}

} // namespace

namespace {

TEST_F(RunControllerTest, ResettingThePreferencesDeletesThemAllAndReloads) {
    WriteScene("Main", R"({"objects": [
        {"id": 1, "name": "GameController", "components": [{"id": 2, "type": "GameController"}]},
        {"id": 3, "name": "Counter", "components": [{"id": 4, "type": "Tests.SceneCounter"}]}]})");
    SceneCounter::awakes = 0;
    LoadSceneNow("Main");
    engine::PlayerPrefs::SetInt("TutorialPassed", 3);
    engine::PlayerPrefs::SetString("Anything", "x");
    GameController::instance()->ResetPrefs();
    // The keys are gone before a step has run; the reload follows within the next two steps.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TutorialPassed"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Anything"));
    Step(2);
    EXPECT_EQ(SceneCounter::awakes, 2);
}

} // namespace
