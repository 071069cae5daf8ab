// The gear on the main canvas of the shipped "Main" scene, reached the way a player
// reaches it: pointer events through the engine's input and the event system, with
// the run playing underneath.
#include <gtest/gtest.h>

#include <vector>

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Widgets.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameController.h"
#include "run/GameModeLoader.h"
#include "run/drawing/BrushController.h"
#include "run/powerups/PowerUpController.h"
#include "services/settings/SettingManager.h"
#include "tests/services/ServicesFixture.h"
#include "ui/PanelManager.h"
#include "ui/SettingPanel.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using Tolvane::SettingManager;
using Tolvane::UI::PanelManager;
using Tolvane::UI::SettingPanel;

class SettingOpenerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
        Step(3);
        settings = PanelManager::Get<SettingPanel>();
        ASSERT_NE(settings, nullptr);
        strokes = 0;
        token = Quillrun::BrushController::inputDetected.Subscribe([this](bool down) { strokes += down ? 1 : 0; });
    }
    void TearDown() override {
        token.Release();
        Input::SetSimulateTouchWithMouse(true);
        ServicesTest::TearDown();
    }

    static Vector2 CentreOf(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) return {};
        engine::Vector3 c[4];
        static_cast<engine::RectTransform*>(g->transform())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A press in one frame and the release in the next, then a frame for the click to land.
    void Tap(const std::string& path) {
        const Vector2 at = CentreOf(path);
        Input::InjectPointerMove(at);
        Step();
        Input::InjectPointerDown(at);
        Step();
        Input::InjectPointerUp(at);
        Step(2);
    }

    SettingPanel* settings = nullptr;
    int strokes = 0;
    engine::EventToken token;
};

TEST_F(SettingOpenerTest, TheGearOpensTheSettingsScreenWithoutDrawingInk) {
    ASSERT_FALSE(settings->isShown());
    Tap("MainCanvas/SettingButton");
    EXPECT_TRUE(settings->isShown());
    EXPECT_EQ(strokes, 0) << "a press on the interface starts no stroke";

    const bool music = SettingManager::isMusicEnabled();
    Tap("MainCanvas/SettingPanel/Box/Music/ToggleButton");
    EXPECT_NE(SettingManager::isMusicEnabled(), music);
    Tap("MainCanvas/SettingPanel/Box/CloseButton");
    EXPECT_FALSE(settings->isShown());
    EXPECT_EQ(strokes, 0);

    // Away from the interface the same press still draws.
    const Vector2 open = CentreOf("MainCanvas/SettingButton") - Vector2{200, 300};
    Input::InjectPointerDown(open);
    Step();
    Input::InjectPointerUp(open);
    Step();
    EXPECT_EQ(strokes, 1);
}

TEST_F(SettingOpenerTest, AMouseTapInsideOneFrameStillClicks) {
    // Without the touch copy of the mouse the held state never shows such a tap.
    Input::SetSimulateTouchWithMouse(false);
    const Vector2 at = CentreOf("MainCanvas/SettingButton");
    Input::InjectPointerMove(at);
    Step();
    Input::InjectPointerDown(at);
    Input::InjectPointerUp(at);
    Step();
    EXPECT_TRUE(settings->isShown());
    // A release and a new press inside one frame: the first press clicks, then the second.
    const bool music = SettingManager::isMusicEnabled();
    const Vector2 toggle = CentreOf("MainCanvas/SettingPanel/Box/Music/ToggleButton");
    Input::InjectPointerDown(toggle);
    Step();
    Input::InjectPointerUp(toggle);
    Input::InjectPointerDown(toggle);
    Step();
    EXPECT_NE(SettingManager::isMusicEnabled(), music) << "the first press clicked once";
    Input::InjectPointerUp(toggle);
    Step();
    EXPECT_EQ(SettingManager::isMusicEnabled(), music) << "the second press clicked once";
}

} // namespace

namespace {

TEST_F(SettingOpenerTest, APowerUpButtonOnTheHudTakesTheTapAndDrawsNoInk) {
    // A run after the first-run tutorial (its lessons offer no paid power-ups).
    engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TOTAL_TUTORIAL_LEVELS, 3);
    engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, 3);
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    Step(3);
    Tolvane::CurrencyManager::SetCoins(5000);
    EXPECT_EQ(GameObject::Find("HUD/PowerUpBar/TinyDashButton"), nullptr) << "the menu shows no HUD";
    GameController::instance()->StartGame(); // as the menu's play does
    Step(120); // the run is under way and the bar is up
    ASSERT_NE(GameObject::Find("HUD/PowerUpBar/TinyDashButton"), nullptr);
    ASSERT_TRUE(GameObject::Find("HUD/PowerUpBar/TinyDashButton")->activeInHierarchy());
    Tap("HUD/PowerUpBar/TinyDashButton");
    const Quillrun::PowerUpController* board = Quillrun::PowerUpController::instance();
    ASSERT_TRUE(board && board->tinyDashGO);
    EXPECT_TRUE(board->tinyDashGO->activeSelf()) << "the tiny dash started";
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), 5000 - 750);
    EXPECT_EQ(strokes, 0) << "the tap went to the button, not to the brush";
}

} // namespace
