// The cursor service: lock and visibility changes reported once, the state lists,
// the toggler that restores the earlier lock, and the custom-image swapper.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/render/Screen.h"
#include "services/input/CursorManager.h"
#include "services/state/GameStateManager.h"
#include "services/state/StateManager.h"
#include "services/state/StateSettings.h"
#include "tests/support/EngineFixture.h"

namespace cursortest {

using engine::CursorLockMode;
using Tolvane::CursorManager;
using Tolvane::StateManagement::GameState;
using Tolvane::StateManagement::GameStateManager;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// Records lock and visibility changes in two separate lists, so a test can tell which of the two
// events was raised and how often.
class CursorTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The settings and the three static services are put in a known state before the
        // subscriptions below, so nothing raised during the reset lands in the lists.
        UseDefaultSettings<Tolvane::StateSettings>();
        CursorManager::ResetForTests();
        StateManager::ResetForTests();
        GameStateManager::ResetForTests();
        lockToken =
            CursorManager::cursorLockModeChangeEvent().Subscribe([this](CursorLockMode m) { modes.push_back(m); });
        visibleToken = CursorManager::cursorVisibleChangeEvent().Subscribe([this](bool v) { visibility.push_back(v); });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are released first; the reset below then
        // cannot write into the lists.
        lockToken.Release();
        visibleToken.Release();
        CursorManager::ResetForTests();
        // The screen mode is global and one test switches it to exclusive full screen, which
        // changes what unlocking the cursor means.
        engine::Screen::SetFullScreenMode(engine::FullScreenMode::Windowed);
        EngineFixture::TearDown();
    }
    std::vector<CursorLockMode> modes;
    std::vector<bool> visibility;
    engine::EventToken lockToken, visibleToken;
};

TEST_F(CursorTest, LockingTwiceReportsOnceAndUnlockingDependsOnFullScreen) {
    CursorManager::LockCursor(true);
    // The second call changes nothing, so each list below still holds a single entry.
    CursorManager::LockCursor(true);
    EXPECT_EQ(modes, (std::vector<CursorLockMode>{CursorLockMode::Locked}));
    EXPECT_EQ(visibility, (std::vector<bool>{false}));
    EXPECT_TRUE(CursorManager::IsCursorLocked());
    CursorManager::LockCursor(false);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::None);
    EXPECT_TRUE(CursorManager::IsCursorVisible());
    engine::Screen::SetFullScreenMode(engine::FullScreenMode::ExclusiveFullScreen);
    // The same call now gives Confined instead of None, because the screen is in exclusive full
    // screen.
    CursorManager::LockCursor(false);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::Confined);
    EXPECT_TRUE(CursorManager::IsCursorLocked()); // confined counts as locked
    EXPECT_TRUE(CursorManager::IsCursorVisible());
}

TEST_F(CursorTest, StateChangesFollowTheListsAndGameStatesOnlyDuringPlay) {
    // The accessors hand out the lists themselves, so entries added here take effect from the next
    // state change on.
    CursorManager::LOCKED_CURSOR_STATES().push_back(State::Game);
    CursorManager::LOCKED_CURSOR_GAME_STATES().push_back(GameState::Cutscene);
    StateManager::Set(State::Game);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::Locked);
    StateManager::Set(State::Menu);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::None);
    // A game-state change outside Game leaves the cursor alone.
    CursorManager::SetCursorMode(CursorLockMode::Confined);
    // The state is Menu here, so although Cutscene is in the locked list, the Confined set by hand
    // stays.
    GameStateManager::Set(GameState::Cutscene);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::Confined);
    StateManager::Set(State::Game);
    // The game state is already Cutscene from the step above; going to None first makes the later
    // Cutscene a real change, now during Game.
    GameStateManager::Set(GameState::None);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::None);
    GameStateManager::Set(GameState::Cutscene);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::Locked);
}

TEST_F(CursorTest, TogglerRestoresTheLockItFound) {
    CursorManager::SetCursorMode(CursorLockMode::Confined);
    engine::GameObject* go = engine::GameObject::Create("Toggler");
    // The object is inactive while the component is added and set up, so the toggler is first
    // enabled with _setCursorLockedOnEnabled already false.
    go->SetActive(false);
    auto* toggler = go->AddComponent<Tolvane::CursorTogger>();
    toggler->_setCursorLockedOnEnabled = false;
    go->SetActive(true);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::None);
    go->SetActive(false); // it found the cursor confined, so locks it back
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::Locked);
    // Without the reset, disabling leaves the cursor as enabling set it: it goes from Locked to
    // None on enable and stays None.
    toggler->_resetOnDisable = false;
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(CursorManager::GetCursorLockMode(), CursorLockMode::None);
}

TEST_F(CursorTest, SwapperShowsItsImageWhileThePointerIsOver) {
    // The image lives on the stack and the swapper gets only its address; the exit below takes it
    // off the cursor before the test returns.
    engine::Texture2D image(16, 16);
    auto* swapper = engine::GameObject::Create("Button")->AddComponent<CursorSwapper>();
    swapper->cursorTexture = &image;
    swapper->hotSpot = {4, 4};
    swapper->cursorMode = engine::CursorMode::ForceSoftware;
    engine::PointerEventData data;
    swapper->OnPointerEnter(data);
    EXPECT_EQ(engine::Cursor::texture(), &image);
    EXPECT_EQ(engine::Cursor::hotspot(), engine::Vector2(4, 4));
    // Leaving clears the image and hot spot but does not put the mode back: it stays
    // ForceSoftware, as the last check shows.
    swapper->OnPointerExit(data);
    EXPECT_EQ(engine::Cursor::texture(), nullptr);
    EXPECT_EQ(engine::Cursor::hotspot(), engine::Vector2(0, 0));
    EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::ForceSoftware);
}

} // namespace cursortest
