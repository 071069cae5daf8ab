#pragma once
// The primary pointer as the run reads it (pressed, held and released this
// frame, screen position with the origin at the bottom left, whether it lies
// over an interface element), and the main camera's screen-to-world mapping.
// A local adapter: the pilot and tests inject pointer input here, and the
// platform's input feeds it once per frame.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Quillrun {

struct PointerState {
    bool pressed = false;
    bool held = false;
    bool released = false;
    bool overUI = false;
    engine::Vector2 position;
};

class RunInput {
public:
    static const PointerState& pointer() { return _pointer; }
    // The next frame's pointer: a down after an up is a press, an up after a down a release.
    static void SetPointer(bool down, engine::Vector2 screenPosition, bool overUI = false) {
        _pending.position = screenPosition;
        _pending.overUI = overUI;
        _pendingDown = down;
    }
    // Turns the pending state into this frame's edges; called once at the frame's input sampling.
    static void BeginFrame() {
        const bool wasDown = _pointer.held;
        _pointer.position = _pending.position;
        _pointer.overUI = _pending.overUI;
        _pointer.pressed = _pendingDown && !wasDown;
        _pointer.released = !_pendingDown && wasDown;
        _pointer.held = _pendingDown;
    }
    // The main camera's screen-to-world conversion (identity until a camera sets it).
    static engine::Vector3 ScreenToWorld(engine::Vector2 screen) {
        return screenToWorld ? screenToWorld(screen) : engine::Vector3(screen.x, screen.y, 0);
    }
    static inline std::function<engine::Vector3(engine::Vector2)> screenToWorld;
    static void ResetForTests() {
        _pointer = {};
        _pending = {};
        _pendingDown = false;
    }

private:
    static inline PointerState _pointer;
    static inline PointerState _pending;
    static inline bool _pendingDown = false;
};

} // namespace Quillrun
