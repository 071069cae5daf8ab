#pragma once
// Input of one frame: the primary pointer (left mouse button or first touch), all
// touches with their phases, mouse buttons and position, keys, the back key, and
// named axes and buttons from the input configuration. Positions are screen pixels
// with the origin at the bottom left.
//
// Events (from the window or injected by tests) are queued and applied when the
// frame samples its input, so a whole frame sees one consistent state. A press and
// a release inside one frame are both seen: down and up are true that frame.
// With simulateTouchWithMouse (on by default) the left mouse button is also touch 0.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition; // since the last frame, pixels
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 1.5707964f;
    float azimuthAngle = 1.5707964f;
};

// One named axis or button of the input configuration. Keys are KeyCode names
// ("LeftArrow", "A", "Mouse0"); "mouse x", "mouse y" and "mouse wheel" read the mouse.
struct InputAxisConfig {
    std::string name;
    std::vector<std::string> negative;
    std::vector<std::string> positive;
    std::string mouse;        // "", "mouse x", "mouse y", "mouse wheel"
    float gravity = 3.0f;     // units per second back to 0 with no key held
    float sensitivity = 3.0f; // units per second toward a held key (mouse: scale)
    bool snap = true;         // jump to 0 when the direction reverses
    bool invert = false;
};

class Input {
public:
    // --- primary pointer ---------------------------------------------------------
    static bool PrimaryPointerDown(); // pressed this frame
    static bool PrimaryPointer();     // held
    static bool PrimaryPointerUp();   // released this frame
    static Vector2 primaryPointerPosition();
    // The back key (Escape) pressed this frame.
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // --- mouse ---------------------------------------------------------------------
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool on);

    // --- touches -------------------------------------------------------------------
    static int touchCount();
    // Index below touchCount; a default record otherwise.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled() { return true; }

    // --- keys ----------------------------------------------------------------------
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static std::string_view inputString(); // text typed this frame (UTF-8)

    // --- named axes and buttons ----------------------------------------------------
    // Smoothed value in [-1, 1] (mouse axes: the movement times the sensitivity).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // True when the configuration has that axis (unknown names log once and read 0).
    static bool HasAxis(std::string_view name);
    static void SetAxes(std::vector<InputAxisConfig> axes);
    static const std::vector<InputAxisConfig>& axes();
    // The default configuration: Horizontal, Vertical, Fire1-3, Jump, Submit, Cancel,
    // Mouse X, Mouse Y, Mouse ScrollWheel.
    static std::vector<InputAxisConfig> DefaultAxes();
    // Reads {"axes": [{"name": ..., "negative": [...], "positive": [...], ...}]};
    // false (configuration unchanged, logged) on bad text.
    static bool LoadAxes(std::string_view json);
    static KeyCode KeyFromName(std::string_view name); // None when unknown

    // --- events: the window and tests ------------------------------------------------
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(std::string_view utf8);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseWheel(Vector2 delta);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position, int tapCount = 1);
    // Shorthands for the primary pointer (the mouse, so also touch 0).
    static void InjectPointerDown(Vector2 position) { InjectMouseButton(0, true, position); }
    static void InjectPointerMove(Vector2 position) { InjectMouseMove(position); }
    static void InjectPointerUp(Vector2 position) { InjectMouseButton(0, false, position); }
    // Ends every touch and releases every key and button (focus lost, pause).
    static void ReleaseAll();

    // Applies the queued events as this frame's state (the engine's input hook calls it).
    static void Sample();
    // Forgets all state and queued events (engine start-up and tests).
    static void Reset();
};

} // namespace engine
