/*
 * Turns queued device events into one frame's state of keys, mouse, touches and named axes, and
 * answers queries from that state. The Inject methods append to a queue in one shared State.
 * Sample drops what lasted a single frame, applies the queue in order, rebuilds the touch list and
 * then updates the axes from the result, so an injected event shows only after the next Sample.
 * Engine start-up calls Reset and then loads the axis file. Replacing the axes also rebinds them,
 * since axes and bindings are paired by index.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AssetFile.h"
#include "engine/data/JsonText.h"

namespace engine {

namespace {

enum class EventKind { KeyDown, KeyUp, Text, MouseMove, MouseButton, MouseWheel, Touch, ReleaseAll };

// One device event; the kind decides which fields count. A wheel event carries its delta in
// position.
struct QueuedEvent {
    explicit QueuedEvent(EventKind k, KeyCode key_ = KeyCode::None) : kind(k), key(key_) {}
    EventKind kind;
    KeyCode key = KeyCode::None;
    int button = 0;
    bool down = false;
    Vector2 position;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    std::string text;
};

// A touch plus what must survive between samples. endNext and cancelNext hold back the end of a
// touch that is still in its Began phase, so Began gets a frame of its own.
struct TouchState {
    Touch touch;
    Vector2 frameStart; // position when the frame began
    bool endNext = false;
    bool cancelNext = false;
    bool fromMouse = false;
};

// One axis or button as of the last update: raw is the target before smoothing, value the smoothed
// figure, and the flags cover the keys of both directions.
struct AxisState {
    float value = 0.0f;
    float raw = 0.0f;
    bool held = false;
    bool down = false;
    bool up = false;
};

constexpr int MOUSE_BUTTONS = 3;
constexpr int MOUSE_FINGER = 0;
// Seconds from the end of one touch to the start of the next; with the distance in pixels below,
// the limits within which taps add up.
constexpr float MULTI_TAP_TIME = 0.3f;
constexpr float MULTI_TAP_DISTANCE = 30.0f;

// The state shared by all functions here. The held sets last across frames, while the down and up
// sets, the wheel and the text describe one sample.
struct State {
    std::vector<QueuedEvent> queue;
    std::set<KeyCode> held, down, up;
    std::array<bool, MOUSE_BUTTONS> buttonHeld{}, buttonDown{}, buttonUp{};
    Vector2 mouse, mouseFrameStart, mouseDelta, wheel;
    bool simulateTouch = true;
    std::string text;
    std::map<int, TouchState> touchStates; // by finger id
    std::vector<int> touchOrder;           // finger ids in the order they began
    std::vector<Touch> touches;
    // Last ended touch, for tap counting.
    Vector2 lastTapPosition;
    // Far in the past, so the first touch cannot count as a repeated tap.
    float lastTapTime = -1e9f;
    int lastTapCount = 0;
    // DefaultAxes runs while the static State is being built, so it must not call S(): entering a
    // static's initialization again from inside it is undefined.
    std::vector<InputAxisConfig> axes = Input::DefaultAxes();
    std::map<std::string, AxisState, std::less<>> axisStates;
    std::set<std::string, std::less<>> warnedAxes;
    // The axes with key names looked up once per configuration (map nodes stay put).
    struct Binding {
        enum class Source { Keys, MouseX, MouseY, Wheel } source = Source::Keys;
        std::vector<KeyCode> positive, negative;
        AxisState* state = nullptr;
    };
    std::vector<Binding> bindings;
    bool bound = false;
    bool axesAtRest = false; // every axis zero and released: a quiet frame changes none

    EventToken sampleToken;
    EventToken initToken;
};

State& S() {
    static State s;
    return s;
}

// A missing file is normal and passes silently, while an unreadable one is logged. Either way the
// default axes that Reset has just set stay in force.
void LoadConfigFile() {
    const std::filesystem::path file = Engine::assetsDir() / "InputAxes.json";
    const FileRead read = AssetFile::Read(Engine::assetsDir(), file);
    if (read.status == FileRead::Status::Missing) return;
    if (!read.ok()) {
        Log::Error("[Input] InputAxes.json: cannot be read: {0}; using the default axes", read.error);
        return;
    }
    Input::LoadAxes(read.bytes);
}

// Runs during static initialization and hooks sampling and start-up into the engine. Reset must
// come before the load, because it puts the default axes back and would wipe a configuration read
// earlier.
[[maybe_unused]] const bool hooked = [] {
    S().sampleToken = Engine::hooks().sampleInput.Subscribe([] { Input::Sample(); });
    S().initToken = Engine::initialized().Subscribe([] {
        Input::Reset();
        LoadConfigFile();
    });
    return true;
}();

void Push(QueuedEvent e) { S().queue.push_back(std::move(e)); }

void BeginTouch(State& s, int id, Vector2 p, int tapCount, bool fromMouse) {
    auto it = s.touchStates.find(id);
    if (it != s.touchStates.end()) {
        // A finger that begins again before its end was seen: the old one ends now.
        s.touchOrder.erase(std::remove(s.touchOrder.begin(), s.touchOrder.end(), id), s.touchOrder.end());
        s.touchStates.erase(it);
    }
    // An explicit tap count (a device that counts) wins; otherwise quick taps close together add up.
    const float now = Time::realtimeSinceStartup();
    // With a single tap ended at 10.0 s, a touch starting at 10.2 s within 30 pixels gets tap
    // count 2; one starting at 10.4 s gets 1 again.
    const bool again =
        now - s.lastTapTime <= MULTI_TAP_TIME && (p - s.lastTapPosition).magnitude() <= MULTI_TAP_DISTANCE;
    const int taps = tapCount > 1 ? tapCount : (again ? s.lastTapCount + 1 : 1);
    TouchState t;
    t.touch.fingerId = id;
    t.touch.position = t.touch.rawPosition = p;
    t.touch.phase = TouchPhase::Began;
    t.touch.tapCount = taps;
    t.frameStart = p;
    t.fromMouse = fromMouse;
    s.touchStates[id] = t;
    // The order list and the map must hold the same ids, because Sample looks up each id of the
    // list in the map.
    s.touchOrder.push_back(id);
}

// Moves for a finger that is not down are ignored. Only a Stationary touch turns into Moved, so
// one that began this frame stays Began, and one that moves away and back within a frame stays
// Moved with a zero delta.
void MoveTouch(State& s, int id, Vector2 p) {
    auto it = s.touchStates.find(id);
    if (it == s.touchStates.end()) return;
    Touch& t = it->second.touch;
    t.position = p;
    if (t.phase == TouchPhase::Stationary && (p - it->second.frameStart).sqrMagnitude() > 0.0f)
        t.phase = TouchPhase::Moved;
}

void EndTouch(State& s, int id, Vector2 p, bool canceled) {
    auto it = s.touchStates.find(id);
    if (it == s.touchStates.end()) return;
    TouchState& ts = it->second;
    ts.touch.position = p;
    if (ts.touch.phase == TouchPhase::Began) {
        // Seen as begun this frame; its end shows next frame.
        ts.endNext = !canceled;
        ts.cancelNext = canceled;
    } else {
        // The touch stays listed with its final phase for this frame; the next Sample removes it.
        ts.touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    // Remembered for BeginTouch, which measures the next tap against this place, time and count.
    s.lastTapPosition = p;
    s.lastTapTime = Time::realtimeSinceStartup();
    s.lastTapCount = ts.touch.tapCount;
}

// Acts on changes only. A repeated down for a held key adds nothing, and an up for a key that is
// not held is ignored. Down followed by up in one batch leaves the key in both the down and up
// sets.
void KeyEvent(State& s, KeyCode key, bool isDown) {
    if (key == KeyCode::None) return; // a key the game has no name for
    if (isDown) {
        if (s.held.insert(key).second) s.down.insert(key);
    } else if (s.held.erase(key) > 0) {
        s.up.insert(key);
    }
}

bool AnyIn(const std::vector<KeyCode>& keys, const std::set<KeyCode>& set) {
    if (set.empty()) return false;
    for (KeyCode k : keys) {
        if (set.count(k) > 0) return true;
    }
    return false;
}

// Resolves the key names of each axis once, so that updates compare key codes and not strings. It
// must run after every change of the axes: UpdateAxes reads bindings by the index of the axis. All
// smoothed values start again from zero.
void Bind(State& s) {
    using Source = State::Binding::Source;
    auto resolve = [](const std::vector<std::string>& names) {
        std::vector<KeyCode> keys;
        for (const std::string& n : names) {
            // Unknown names are dropped, so such an entry simply never matches.
            if (const KeyCode k = Input::KeyFromName(n); k != KeyCode::None) keys.push_back(k);
        }
        return keys;
    };
    s.axisStates.clear();
    s.bindings.clear();
    s.bindings.reserve(s.axes.size());
    for (const InputAxisConfig& a : s.axes) {
        State::Binding& b = s.bindings.emplace_back();
        // Any other text, including none, makes a key axis. Keys are resolved for mouse axes too,
        // so these can still answer as buttons.
        b.source = a.mouse == "mouse x"       ? Source::MouseX
                   : a.mouse == "mouse y"     ? Source::MouseY
                   : a.mouse == "mouse wheel" ? Source::Wheel
                                              : Source::Keys;
        b.positive = resolve(a.positive);
        b.negative = resolve(a.negative);
        // Clearing the map above made the old pointers invalid, which is why the bindings are
        // rebuilt along with it.
        b.state = &s.axisStates[a.name];
    }
    s.bound = true;
    // Forces a full pass on the next update, even in a quiet frame.
    s.axesAtRest = false;
}

void UpdateAxes(State& s) {
    using Source = State::Binding::Source;
    if (!s.bound) Bind(s);
    // Only the vertical wheel counts here, as no axis reads the horizontal one.
    const bool quiet = s.held.empty() && s.down.empty() && s.up.empty() && s.mouseDelta.x == 0.0f &&
                       s.mouseDelta.y == 0.0f && s.wheel.y == 0.0f;
    // Quiet input alone is not enough to skip: a released key axis still has to fall back to zero,
    // and up flags from the frame before still have to be cleared.
    if (quiet && s.axesAtRest) return;
    bool atRest = true;
    const float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < s.axes.size(); ++i) {
        const InputAxisConfig& a = s.axes[i];
        const State::Binding& b = s.bindings[i];
        AxisState& st = *b.state;
        float raw = 0.0f;
        if (b.source == Source::MouseX) {
            // Scaled pixels with no frame time and no clamp: 25 pixels at sensitivity 0.1 give
            // 2.5.
            raw = s.mouseDelta.x * a.sensitivity;
        } else if (b.source == Source::MouseY) {
            raw = s.mouseDelta.y * a.sensitivity;
        } else if (b.source == Source::Wheel) {
            raw = s.wheel.y * a.sensitivity;
        } else {
            // Opposite keys held together cancel to 0, so the value falls back by gravity while
            // the axis still reports held.
            if (AnyIn(b.positive, s.held)) raw += 1.0f;
            if (AnyIn(b.negative, s.held)) raw -= 1.0f;
        }
        if (a.invert) raw = -raw;
        st.held = AnyIn(b.positive, s.held) || AnyIn(b.negative, s.held);
        st.down = AnyIn(b.positive, s.down) || AnyIn(b.negative, s.down);
        // Up waits for the last key: with A and LeftArrow both held, letting go of A alone leaves
        // up false. A key pressed and released within one sample gives down and up together.
        st.up = !st.held && (AnyIn(b.positive, s.up) || AnyIn(b.negative, s.up));
        if (b.source != Source::Keys) {
            st.raw = st.value = raw; // mouse axes are not smoothed
            atRest = atRest && raw == 0.0f && !st.held && !st.down && !st.up;
            continue;
        }
        st.raw = raw;
        float v = st.value;
        if (raw != 0.0f) {
            // With value 0.6, a reversed key, sensitivity 3 and a frame of 0.02 s, snap gives 0
            // and then -0.06; without it the value would only sink to 0.54.
            if (a.snap && v != 0.0f && (v > 0.0f) != (raw > 0.0f)) v = 0.0f;
            const float step = a.sensitivity * dt;
            // The min and max stop the step at the target, so a long frame cannot overshoot it.
            v = raw > v ? std::min(raw, v + step) : std::max(raw, v - step);
        } else {
            const float step = a.gravity * dt;
            // Falls toward zero from either side and stops there: at gravity 3 and 0.02 s, 1
            // becomes 0.94. Landing on exactly 0 is what lets the axis count as at rest.
            v = v > 0.0f ? std::max(0.0f, v - step) : std::min(0.0f, v + step);
        }
        st.value = std::clamp(v, -1.0f, 1.0f);
        atRest = atRest && st.value == 0.0f && raw == 0.0f && !st.held && !st.down && !st.up;
    }
    s.axesAtRest = atRest;
}

// Returns null for an unknown name and warns once per name, not on each query. A configured name
// whose axes are not bound yet also gives null, but without a warning. The pointer holds until the
// next Bind.
const AxisState* FindAxis(std::string_view name) {
    State& s = S();
    auto it = s.axisStates.find(name);
    if (it != s.axisStates.end()) return &it->second;
    const bool known =
        std::any_of(s.axes.begin(), s.axes.end(), [&](const InputAxisConfig& a) { return a.name == name; });
    if (!known && s.warnedAxes.insert(std::string(name)).second) {
        Log::Warning("[Input] No axis or button named '{0}'", name);
    }
    return nullptr;
}

} // namespace

// --- sampling ---------------------------------------------------------------------

void Input::Sample() {
    State& s = S();
    // Touches that ended last frame are gone; pending ends become visible.
    for (auto it = s.touchOrder.begin(); it != s.touchOrder.end();) {
        // Ended and canceled touches have been visible for one whole frame by now, so they go
        // before new events are applied. The id leaves the map first, while the iterator into the
        // order list is still valid.
        TouchState& ts = s.touchStates[*it];
        if (ts.touch.phase == TouchPhase::Ended || ts.touch.phase == TouchPhase::Canceled) {
            s.touchStates.erase(*it);
            it = s.touchOrder.erase(it);
            continue;
        }
        // The new frame measures movement from here, so this must happen before the events change
        // the position.
        ts.frameStart = ts.touch.position;
        ts.touch.deltaPosition = Vector2();
        if (ts.endNext || ts.cancelNext) {
            ts.touch.phase = ts.cancelNext ? TouchPhase::Canceled : TouchPhase::Ended;
            ts.endNext = ts.cancelNext = false;
        } else {
            // Each surviving touch starts the frame at rest. MoveTouch promotes only from
            // Stationary, so leaving Moved here would report movement for a finger that holds
            // still.
            ts.touch.phase = TouchPhase::Stationary;
        }
        ++it;
    }
    // These sets describe a single frame; without clearing, a press would be reported again in the
    // next one.
    s.down.clear();
    s.up.clear();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.mouseFrameStart = s.mouse;
    s.wheel = Vector2();
    s.text.clear();

    std::vector<QueuedEvent> events;
    // Takes the whole batch and leaves the queue empty for the events of the next frame.
    events.swap(s.queue);
    for (const QueuedEvent& e : events) {
        switch (e.kind) {
        case EventKind::KeyDown: KeyEvent(s, e.key, true); break;
        case EventKind::KeyUp: KeyEvent(s, e.key, false); break;
        case EventKind::Text: s.text += e.text; break;
        // Wheel steps of one frame add up, whereas for mouse moves the last position wins.
        case EventKind::MouseWheel: s.wheel = s.wheel + e.position; break;
        case EventKind::MouseMove:
            s.mouse = e.position;
            if (s.simulateTouch && s.buttonHeld[0]) MoveTouch(s, MOUSE_FINGER, e.position);
            break;
        case EventKind::MouseButton: {
            s.mouse = e.position;
            // Other buttons are not tracked, but their event has already updated the pointer
            // position.
            if (e.button < 0 || e.button >= MOUSE_BUTTONS) break;
            // Mouse buttons are entered as keys too, which lets axes bind names such as Mouse0.
            // This relies on the three key codes following one another.
            const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + e.button);
            // Only a real change passes, so a repeated down neither reports a second press nor
            // begins the simulated touch again.
            if (e.down && !s.buttonHeld[e.button]) {
                s.buttonHeld[e.button] = true;
                s.buttonDown[e.button] = true;
                KeyEvent(s, key, true);
                if (s.simulateTouch && e.button == 0) BeginTouch(s, MOUSE_FINGER, e.position, 1, true);
            } else if (!e.down && s.buttonHeld[e.button]) {
                s.buttonHeld[e.button] = false;
                s.buttonUp[e.button] = true;
                KeyEvent(s, key, false);
                if (s.simulateTouch && e.button == 0) EndTouch(s, MOUSE_FINGER, e.position, false);
            }
            break;
        }
        case EventKind::Touch:
            if (e.phase == TouchPhase::Began) {
                BeginTouch(s, e.fingerId, e.position, e.tapCount, false);
            } else if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                MoveTouch(s, e.fingerId, e.position);
            } else {
                EndTouch(s, e.fingerId, e.position, e.phase == TouchPhase::Canceled);
            }
            break;
        case EventKind::ReleaseAll: {
            // Walks a copy, because KeyEvent erases from held and would invalidate the iterator.
            // The key codes of held mouse buttons are released here too.
            for (KeyCode k : std::set<KeyCode>(s.held)) KeyEvent(s, k, false);
            for (int b = 0; b < MOUSE_BUTTONS; ++b) {
                if (s.buttonHeld[b]) s.buttonUp[b] = true;
                s.buttonHeld[b] = false;
            }
            // The touches stay listed so that Canceled can be seen; one that began in this batch
            // is canceled in the next sample instead.
            for (int id : std::vector<int>(s.touchOrder)) EndTouch(s, id, s.touchStates[id].touch.position, true);
            break;
        }
        }
    }
    // Net movement of the frame: going from (100, 50) through (130, 50) to (120, 50) gives (20,
    // 0).
    s.mouseDelta = s.mouse - s.mouseFrameStart;

    const float dt = Time::unscaledDeltaTime();
    // Rebuilt on each sample, in the order the fingers began, so references and pointers into the
    // old list must not be kept across frames.
    s.touches.clear();
    for (int id : s.touchOrder) {
        TouchState& ts = s.touchStates[id];
        // A touch that begins at x 10 and moves to 14 within the same batch shows position 14 and
        // delta 0; the next frame measures from 14.
        if (ts.touch.phase != TouchPhase::Began) ts.touch.deltaPosition = ts.touch.position - ts.frameStart;
        ts.touch.rawPosition = ts.touch.position;
        ts.touch.deltaTime = dt;
        s.touches.push_back(ts.touch);
    }
    // Comes last, since the axes read the key sets, the wheel and the mouse movement settled
    // above.
    UpdateAxes(s);
}

// Clears field by field and does not assign a fresh State, which would also replace the tokens of
// the engine hooks. The axes go back to the defaults, so a loaded configuration has to be applied
// again afterwards.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.buttonHeld.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.mouse = s.mouseFrameStart = s.mouseDelta = s.wheel = Vector2();
    s.text.clear();
    s.touchStates.clear();
    s.touchOrder.clear();
    s.touches.clear();
    s.lastTapTime = -1e9f;
    s.lastTapCount = 0;
    s.simulateTouch = true;
    s.axes = DefaultAxes();
    s.warnedAxes.clear();
    Bind(s);
}

// --- queries ----------------------------------------------------------------------

namespace {
// The touch that began earliest among those listed, or null. The pointer is good until the next
// Sample or Reset.
const Touch* FirstTouch() {
    const State& s = S();
    return s.touches.empty() ? nullptr : &s.touches.front();
}
// Guards the array accesses below, so an unknown button reads as not pressed.
bool Valid(int button) { return button >= 0 && button < MOUSE_BUTTONS; }
} // namespace

bool Input::PrimaryPointerDown() {
    const Touch* t = FirstTouch();
    return GetMouseButtonDown(0) || (t && t->phase == TouchPhase::Began);
}

bool Input::PrimaryPointer() {
    const Touch* t = FirstTouch();
    // A touch in its last frame is still listed, so its phase has to be checked and not just its
    // presence.
    return GetMouseButton(0) || (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled);
}

bool Input::PrimaryPointerUp() {
    const Touch* t = FirstTouch();
    return GetMouseButtonUp(0) || (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled));
}

Vector2 Input::primaryPointerPosition() {
    const Touch* t = FirstTouch();
    // A listed touch wins over the mouse, also in the frame it ends, so a release is read at the
    // place where the finger lifted.
    return t ? t->position : S().mouse;
}

bool Input::GetMouseButtonDown(int b) { return Valid(b) && S().buttonDown[b]; }
bool Input::GetMouseButton(int b) { return Valid(b) && S().buttonHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && S().buttonUp[b]; }
Vector3 Input::mousePosition() { return Vector3(S().mouse.x, S().mouse.y, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
bool Input::simulateTouchWithMouse() { return S().simulateTouch; }
void Input::SetSimulateTouchWithMouse(bool on) { S().simulateTouch = on; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }
// Counts mouse buttons as well, because Sample enters them as keys.
bool Input::anyKey() { return !S().held.empty(); }
bool Input::anyKeyDown() { return !S().down.empty(); }
// A view into the shared text, which the next Sample clears; copy it to keep it longer.
std::string_view Input::inputString() { return S().text; }

float Input::GetAxis(std::string_view name) {
    const AxisState* a = FindAxis(name);
    return a ? a->value : 0.0f;
}
float Input::GetAxisRaw(std::string_view name) {
    const AxisState* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    const AxisState* a = FindAxis(name);
    return a && a->held;
}
bool Input::GetButtonDown(std::string_view name) {
    const AxisState* a = FindAxis(name);
    return a && a->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const AxisState* a = FindAxis(name);
    return a && a->up;
}

// Looks at the configuration itself, so asking for an unknown name logs no warning.
bool Input::HasAxis(std::string_view name) {
    const auto& axes = S().axes;
    return std::any_of(axes.begin(), axes.end(), [&](const InputAxisConfig& a) { return a.name == name; });
}

void Input::SetAxes(std::vector<InputAxisConfig> axes) {
    S().axes = std::move(axes);
    // A name missing from the new axes is reported again, even if it was warned about before.
    S().warnedAxes.clear();
    Bind(S());
}

const std::vector<InputAxisConfig>& Input::axes() { return S().axes; }

std::vector<InputAxisConfig> Input::DefaultAxes() {
    auto key = [](std::string name, std::vector<std::string> neg, std::vector<std::string> pos) {
        InputAxisConfig a;
        a.name = std::move(name);
        a.negative = std::move(neg);
        a.positive = std::move(pos);
        return a;
    };
    auto mouse = [](std::string name, std::string source, float sensitivity) {
        InputAxisConfig a;
        a.name = std::move(name);
        a.mouse = std::move(source);
        a.sensitivity = sensitivity;
        return a;
    };
    auto button = [&](std::string name, std::vector<std::string> pos) {
        InputAxisConfig a = key(std::move(name), {}, std::move(pos));
        // At 1000 units per second a frame of 0.02 s allows a step of 20, so a button's value
        // reaches 1, or falls back to 0, within that frame.
        a.gravity = a.sensitivity = 1000.0f;
        return a;
    };
    return {key("Horizontal", {"LeftArrow", "A"}, {"RightArrow", "D"}),
            key("Vertical", {"DownArrow", "S"}, {"UpArrow", "W"}),
            button("Fire1", {"LeftControl", "Mouse0"}),
            button("Fire2", {"LeftAlt", "Mouse1"}),
            button("Fire3", {"LeftShift", "Mouse2"}),
            button("Jump", {"Space"}),
            button("Submit", {"Return", "Space"}),
            button("Cancel", {"Escape"}),
            mouse("Mouse X", "mouse x", 0.1f),
            mouse("Mouse Y", "mouse y", 0.1f),
            mouse("Mouse ScrollWheel", "mouse wheel", 0.1f)};
}

bool Input::LoadAxes(std::string_view json) {
    // Text that does not parse becomes a null value, which fails the object check below and shares
    // its error message.
    const nlohmann::json doc = JsonText::Parse(json).value_or(nlohmann::json());
    if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array()) {
        Log::Error("[Input] The input configuration is not {\"axes\": [...]}");
        return false;
    }
    // Collected in a local list and handed over only after the last entry passes, so an early
    // return leaves the current axes as they were.
    std::vector<InputAxisConfig> axes;
    for (const auto& a : doc["axes"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
            Log::Error("[Input] An axis of the input configuration has no name");
            return false;
        }
        InputAxisConfig c;
        c.name = a["name"].get<std::string>();
        try {
            // A missing field takes the given default, here an empty list and below the defaults
            // of InputAxisConfig. A field of the wrong type throws, which rejects the whole
            // configuration.
            c.negative = a.value("negative", std::vector<std::string>{});
            c.positive = a.value("positive", std::vector<std::string>{});
            c.mouse = a.value("mouse", std::string());
            c.gravity = a.value("gravity", c.gravity);
            c.sensitivity = a.value("sensitivity", c.sensitivity);
            c.snap = a.value("snap", c.snap);
            c.invert = a.value("invert", c.invert);
        } catch (const nlohmann::json::exception&) {
            Log::Error("[Input] Axis '{0}' of the input configuration has a field of the wrong kind", c.name);
            return false;
        }
        for (const auto* list : {&c.negative, &c.positive}) {
            for (const std::string& k : *list) {
                // An unknown key is only a warning: the axis is kept and Bind leaves that key out.
                if (KeyFromName(k) == KeyCode::None) Log::Warning("[Input] Axis '{0}': unknown key '{1}'", c.name, k);
            }
        }
        axes.push_back(std::move(c));
    }
    SetAxes(std::move(axes));
    return true;
}

KeyCode Input::KeyFromName(std::string_view name) {
    // Built on the first call and then reused. The transparent comparison lets a string view be
    // looked up without making a string; the match is case-sensitive, so "space" gives None.
    static const std::map<std::string, KeyCode, std::less<>> names = [] {
        std::map<std::string, KeyCode, std::less<>> m{{"Backspace", KeyCode::Backspace},
                                                      {"Tab", KeyCode::Tab},
                                                      {"Return", KeyCode::Return},
                                                      {"Escape", KeyCode::Escape},
                                                      {"Space", KeyCode::Space},
                                                      {"Delete", KeyCode::Delete},
                                                      {"KeypadEnter", KeyCode::KeypadEnter},
                                                      {"UpArrow", KeyCode::UpArrow},
                                                      {"DownArrow", KeyCode::DownArrow},
                                                      {"RightArrow", KeyCode::RightArrow},
                                                      {"LeftArrow", KeyCode::LeftArrow},
                                                      {"RightShift", KeyCode::RightShift},
                                                      {"LeftShift", KeyCode::LeftShift},
                                                      {"RightControl", KeyCode::RightControl},
                                                      {"LeftControl", KeyCode::LeftControl},
                                                      {"RightAlt", KeyCode::RightAlt},
                                                      {"LeftAlt", KeyCode::LeftAlt},
                                                      {"Mouse0", KeyCode::Mouse0},
                                                      {"Mouse1", KeyCode::Mouse1},
                                                      {"Mouse2", KeyCode::Mouse2}};
        for (int i = 0; i < 26; ++i) {
            // Letters, digits and function keys rely on consecutive key codes: i = 3 maps "D" to
            // the code of A plus 3.
            m[std::string(1, static_cast<char>('A' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        }
        for (int i = 0; i < 10; ++i) {
            // The digits of the main row are named "Alpha0" to "Alpha9", so a plain "1" is
            // unknown.
            m[std::string("Alpha").append(std::to_string(i))] =
                static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        }
        for (int i = 0; i < 12; ++i)
            m[std::string("F").append(std::to_string(i + 1))] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
        return m;
    }();
    auto it = names.find(name);
    return it == names.end() ? KeyCode::None : it->second;
}

// --- events -----------------------------------------------------------------------

void Input::InjectKeyDown(KeyCode key) { Push(QueuedEvent(EventKind::KeyDown, key)); }
void Input::InjectKeyUp(KeyCode key) { Push(QueuedEvent(EventKind::KeyUp, key)); }
void Input::InjectText(std::string_view utf8) {
    QueuedEvent e(EventKind::Text);
    e.text = std::string(utf8);
    Push(std::move(e));
}
void Input::InjectMouseMove(Vector2 position) {
    QueuedEvent e(EventKind::MouseMove);
    e.position = position;
    Push(std::move(e));
}
void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    QueuedEvent e(EventKind::MouseButton);
    e.button = button;
    e.down = down;
    e.position = position;
    Push(std::move(e));
}
void Input::InjectMouseWheel(Vector2 delta) {
    QueuedEvent e(EventKind::MouseWheel);
    e.position = delta;
    Push(std::move(e));
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position, int tapCount) {
    QueuedEvent e(EventKind::Touch);
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    e.tapCount = tapCount;
    Push(std::move(e));
}
// Queued like any other event, so it releases what was pressed before it in the queue, while a key
// pressed after it stays held.
void Input::ReleaseAll() { Push(QueuedEvent(EventKind::ReleaseAll)); }

} // namespace engine
