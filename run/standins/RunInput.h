#pragma once
// The primary pointer as the brush reads it (pressed, held and released this frame,
// screen position, whether it lies over an interface element) and the main
// camera's screen-to-world conversion. Whether the pointer is over the interface is
// the event system's answer unless a test sets the hook.
#include <functional>

#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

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
    static inline std::function<bool(engine::Vector2)> isOverUI;

    static PointerState pointer() {
        PointerState p;
        p.pressed = engine::Input::PrimaryPointerDown();
        p.held = engine::Input::PrimaryPointer();
        p.released = engine::Input::PrimaryPointerUp();
        p.position = engine::Input::primaryPointerPosition();
        p.overUI = isOverUI
                       ? isOverUI(p.position)
                       : engine::EventSystem::current() && engine::EventSystem::current()->IsPointerOverGameObject();
        return p;
    }
    // Through the main camera; the screen point itself when there is none.
    static engine::Vector3 ScreenToWorld(engine::Vector2 screen) {
        if (engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {screen.x, screen.y, 0};
    }
    static engine::Vector2 WorldToScreen(engine::Vector3 world) {
        if (engine::Camera* camera = engine::Camera::main()) return camera->WorldToScreenPoint(world);
        return world;
    }
    static void ResetForTests() { isOverUI = nullptr; }
};

} // namespace Quillrun
