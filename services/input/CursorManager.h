#pragma once
// The pointer cursor for platforms that have one:
//   CursorManager  - locks, confines, hides and shows it, follows the app state and
//                    the game state through lists of states that lock it, and reports
//                    each real change. Sets itself up on first use.
//   CursorTogger   - locks or unlocks it while enabled; may restore the earlier lock.
//   CursorSwapper  - (global) shows a custom image while the pointer is over its object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Cursor.h"
#include "engine/render/Texture.h"
#include "services/state/State.h"

namespace Tolvane {

class CursorManager {
public:
    static engine::Event<engine::CursorLockMode>& cursorLockModeChangeEvent();
    static engine::Event<bool>& cursorVisibleChangeEvent();
    static std::vector<StateManagement::State>& LOCKED_CURSOR_STATES();
    static std::vector<StateManagement::GameState>& LOCKED_CURSOR_GAME_STATES();

    // Locked: Locked and hidden. Unlocked: Confined in exclusive full screen, else None; shown.
    static void LockCursor(bool locked);
    static void SetCursor(engine::CursorLockMode mode, bool visible);
    // Each changes the engine's value and raises its event only on a real change.
    static void SetCursorMode(engine::CursorLockMode mode);
    static void SetCursorVisible(bool visible);
    static bool IsCursorVisible();
    // Confined counts as locked.
    static bool IsCursorLocked();
    static engine::CursorLockMode GetCursorLockMode();

    // Sets up now (subscribes to the state events) if not yet done.
    static void Init();
    static void ResetForTests();
};

} // namespace Tolvane

namespace Tolvane {

class CursorTogger : public engine::Script {
public:
    bool _setCursorLockedOnEnabled = false;
    bool _resetOnDisable = true;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_setCursorLockedOnEnabled", _setCursorLockedOnEnabled);
        v.Field("_resetOnDisable", _resetOnDisable);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _prevIsCursorLocked = false;
};

} // namespace Tolvane

class CursorSwapper : public engine::Script, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Texture2D> cursorTexture;
    engine::CursorMode cursorMode = engine::CursorMode::Auto;
    engine::Vector2 hotSpot;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("cursorTexture", cursorTexture);
        v.Field("cursorMode", cursorMode);
        v.Field("hotSpot", hotSpot);
    }
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};
