/*
 * Applies lock mode and visibility to the engine's cursor and tells listeners what changed. One
 * lazily prepared service holds the events, the two lists of locking states and the subscriptions
 * to state changes. Once it is set up, an incoming state is looked up in its list and the cursor
 * is locked if found, unlocked if not. Of the two scripts, one works through the manager and the
 * other sets the pointer image on the engine directly.
 */
#include "services/input/CursorManager.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "services/state/GameStateManager.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Tolvane::CursorTogger, "Tolvane.CursorTogger", engine::Script)
ENGINE_REGISTER_TYPE(CursorSwapper, "CursorSwapper", engine::Script)

namespace Tolvane {

namespace {

using StateManagement::GameState;
using StateManagement::GameStateManager;
using StateManagement::State;
using StateManagement::StateManager;

struct Service {
    bool setUp = false;
    engine::Event<engine::CursorLockMode> lockModeChanged;
    engine::Event<bool> visibleChanged;
    std::vector<State> lockedStates;
    std::vector<GameState> lockedGameStates;
    // Kept so that ResetForTests can release both subscriptions.
    engine::EventToken stateToken;
    engine::EventToken gameStateToken;
};

// The static is built on the first call, so it exists even when another file's static initialiser
// asks for it.
Service& S() {
    static Service s;
    return s;
}

Service& Ready() {
    Service& s = S();
    if (!s.setUp) {
        // Set before subscribing, so a nested Ready() returns at once instead of setting up twice.
        s.setUp = true;
        // ResetForTests leaves the lists filled; the next setup empties them here.
        s.lockedStates.clear();
        s.lockedGameStates.clear();
        s.stateToken = StateManager::stateChanged.Subscribe([](State state) {
            const auto& list = S().lockedStates;
            CursorManager::LockCursor(std::find(list.begin(), list.end(), state) != list.end());
        });
        s.gameStateToken = GameStateManager::gameStateChanged.Subscribe([](GameState state) {
            // Game states count only while the app is in Game; elsewhere the app state's choice
            // stands.
            if (!StateManager::Compare(State::Game)) return;
            const auto& list = S().lockedGameStates;
            CursorManager::LockCursor(std::find(list.begin(), list.end(), state) != list.end());
        });
    }
    return s;
}

} // namespace

engine::Event<engine::CursorLockMode>& CursorManager::cursorLockModeChangeEvent() { return Ready().lockModeChanged; }
engine::Event<bool>& CursorManager::cursorVisibleChangeEvent() { return Ready().visibleChanged; }
std::vector<State>& CursorManager::LOCKED_CURSOR_STATES() { return Ready().lockedStates; }
std::vector<GameState>& CursorManager::LOCKED_CURSOR_GAME_STATES() { return Ready().lockedGameStates; }
void CursorManager::Init() { Ready(); }

void CursorManager::ResetForTests() {
    Service& s = S();
    s.stateToken.Release();
    s.gameStateToken.Release();
    s.lockModeChanged.Clear();
    s.visibleChanged.Clear();
    s.setUp = false;
    engine::Cursor::Reset();
}

void CursorManager::LockCursor(bool locked) {
    Ready();
    engine::CursorLockMode mode = engine::CursorLockMode::Locked;
    if (!locked) {
        mode = engine::Screen::fullScreenMode() == engine::FullScreenMode::ExclusiveFullScreen
                   ? engine::CursorLockMode::Confined
                   : engine::CursorLockMode::None;
    }
    // The mode goes first, so a listener to the mode change may still read the old visibility.
    SetCursorMode(mode);
    SetCursorVisible(!locked);
}

void CursorManager::SetCursor(engine::CursorLockMode mode, bool visible) {
    SetCursorMode(mode);
    SetCursorVisible(visible);
}

void CursorManager::SetCursorMode(engine::CursorLockMode mode) {
    Service& s = Ready();
    if (engine::Cursor::lockState() == mode) return;
    // Written before the event goes out, so a listener that queries the cursor gets the new mode.
    engine::Cursor::SetLockState(mode);
    s.lockModeChanged.Raise(mode);
}

void CursorManager::SetCursorVisible(bool visible) {
    Service& s = Ready();
    if (engine::Cursor::visible() == visible) return;
    engine::Cursor::SetVisible(visible);
    s.visibleChanged.Raise(visible);
}

bool CursorManager::IsCursorVisible() { return engine::Cursor::visible(); }
bool CursorManager::IsCursorLocked() { return engine::Cursor::lockState() != engine::CursorLockMode::None; }
engine::CursorLockMode CursorManager::GetCursorLockMode() { return engine::Cursor::lockState(); }

void CursorTogger::OnEnable() {
    // Must be read before LockCursor changes the mode, as OnDisable hands this value back.
    _prevIsCursorLocked = CursorManager::IsCursorLocked();
    CursorManager::LockCursor(_setCursorLockedOnEnabled);
}

void CursorTogger::OnDisable() {
    if (_resetOnDisable) CursorManager::LockCursor(_prevIsCursorLocked);
}

} // namespace Tolvane

void CursorSwapper::OnPointerEnter(engine::PointerEventData&) {
    engine::Cursor::SetCursor(cursorTexture.Get(), hotSpot, cursorMode);
}

// Passing no texture drops the custom image once the pointer leaves.
void CursorSwapper::OnPointerExit(engine::PointerEventData&) {
    engine::Cursor::SetCursor(nullptr, engine::Vector2(), cursorMode);
}
