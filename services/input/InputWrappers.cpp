/*
 * Turns polled engine input into states and events. A refresh moves the current reading to the
 * previous one, takes a new reading, works out what changed and runs the listeners. It should
 * therefore run once a frame: a second call in the same frame would already turn OnHold into
 * Holding. The constructors seed their readings and refresh once, before a listener can be
 * attached. The last part builds the table from InputAxes members to engine axis names.
 */
#include "services/input/InputWrappers.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "foundation/collections/EnumUtils.h"
#include "services/time/TimeScaleManager.h"

namespace Tolvane::InputSystem {

namespace {
// Two decimals are always printed, so 2.5 appears as 2.50.
std::string VectorText(engine::Vector2 v) { return engine::Format("({0:F2}, {1:F2})", v.x, v.y); }
} // namespace

std::string InputDragPayload::ToString() const {
    return engine::Format("Initial Mouse Pos : {0}, Current Mouse Pos : {1}, dragDelta : {2}, StartedDrag on UI : {3}",
                          VectorText(initialMousePos), VectorText(currentMousePos), VectorText(dragDelta),
                          startedDragOverUI);
}

// --- InputAxis ----------------------------------------------------------------------

InputAxis::InputAxis(std::string axisName) : axisName_(std::move(axisName)) {
    // A steady axis reports no change on the first refresh.
    lastFrameValue = currentFrameValue = engine::Input::GetAxis(axisName_);
    lastFrameRawValue = currentFrameRawValue = engine::Input::GetAxisRaw(axisName_);
    RefreshState();
}

// Takes effect at the next refresh, when both readings become 0 and the change listeners hear of
// it if they were not 0 before.
void InputAxis::DisableAxis(bool disabled) {
    if (isDisabled_ != disabled) isDisabled_ = disabled;
}

void InputAxis::RefreshState() {
    lastFrameValue = currentFrameValue;
    currentFrameValue = isDisabled_ ? 0.0f : engine::Input::GetAxis(axisName_);
    // The comparison is exact, so the smallest drift counts as a change. The smoothed listeners
    // run before the raw value is read, so GetAxisRaw still gives them the previous refresh's
    // reading.
    if (currentFrameValue != lastFrameValue) valueChangeEvent.Raise(currentFrameValue);
    valueEvent.Raise(currentFrameValue);
    lastFrameRawValue = currentFrameRawValue;
    currentFrameRawValue = isDisabled_ ? 0.0f : engine::Input::GetAxisRaw(axisName_);
    if (currentFrameRawValue != lastFrameRawValue) rawValueChangeEvent.Raise(currentFrameRawValue);
    rawValueEvent.Raise(currentFrameRawValue);
}

// --- InputButton --------------------------------------------------------------------

InputButton::InputButton(std::string buttonName) : buttonName_(std::move(buttonName)) {
    // Seeded so that a press or release in the construction frame shows as an edge.
    bool down;
    // An edge seeds the opposite value: a press in this frame seeds false, then the refresh below
    // reads true and enters OnHold.
    if (engine::Input::GetButtonDown(buttonName_)) {
        down = false;
    } else if (engine::Input::GetButtonUp(buttonName_)) {
        down = true;
    } else {
        down = engine::Input::GetButton(buttonName_);
    }
    lastFrameDown_ = currentFrameDown_ = down;
    RefreshState();
}

// Only sets the flag; the next refresh treats a held button as let go.
void InputButton::DisableButton(bool disabled) {
    if (isDisabled_ != disabled) isDisabled_ = disabled;
}

void InputButton::UpdateHoldTime() {
    // The press counts as 0 and the refresh of the release is still added. With a delta of 0.02,
    // the states OnHold, Holding, Holding, OnRelease give 0, 0.02, 0.04 and 0.06.
    switch (currentButtonState_) {
    case ButtonState::OnHold: holdTime_ = unscaledHoldTime_ = 0.0f; break;
    case ButtonState::Holding:
    case ButtonState::OnRelease:
        holdTime_ += TimeScaleManager::modifiedDeltaTime();
        unscaledHoldTime_ += TimeScaleManager::modifiedUnscaledDeltaTime();
        break;
    case ButtonState::Released: break;
    }
}

void InputButton::Transition(ButtonState state) {
    currentButtonState_ = state;
    // Updated before the listeners run, so a release listener reads the full hold time.
    UpdateHoldTime();
    stateChangeEvent.Raise(state);
    valueChangeEvent.Raise(state == ButtonState::OnHold || state == ButtonState::Holding);
}

// Runs when the down reading did not change: an edge state moves on to its steady state, and a
// steady state stays.
void InputButton::Advance() {
    if (currentButtonState_ == ButtonState::OnHold) currentButtonState_ = ButtonState::Holding;
    if (currentButtonState_ == ButtonState::OnRelease) currentButtonState_ = ButtonState::Released;
    UpdateHoldTime();
}

void InputButton::RaiseEdges() {
    if (currentButtonState_ == ButtonState::OnHold) buttonDownEvent.Raise();
    if (currentButtonState_ == ButtonState::OnRelease) buttonUpEvent.Raise();
}

void InputButton::RefreshState() {
    lastFrameDown_ = currentFrameDown_;
    if (isDisabled_) {
        // A disabled button reads as up, so one that was down sends a single release and then
        // settles in Released.
        currentFrameDown_ = false;
        if (lastFrameDown_) {
            Transition(ButtonState::OnRelease);
        } else {
            Advance();
        }
    } else {
        currentFrameDown_ = engine::Input::GetButton(buttonName_);
        if (currentFrameDown_ != lastFrameDown_) {
            Transition(currentFrameDown_ ? ButtonState::OnHold : ButtonState::OnRelease);
        } else {
            Advance();
        }
    }
    // Comes after the step above has moved on any edge from the previous refresh, so a press
    // raises its down event once.
    RaiseEdges();
}

// --- InputDrag ----------------------------------------------------------------------

InputDrag::InputDrag(MouseButton mouseButton) : mouseButton_(mouseButton) {
    const int b = static_cast<int>(mouseButton_);
    const engine::Vector3 m = engine::Input::mousePosition();
    const engine::Vector2 p(m.x, m.y);
    if (engine::Input::GetMouseButtonDown(b) || engine::Input::GetMouseButton(b)) {
        initialClickPos_ = lastFrameMousePos_ = currentMousePos_ = p;
    } else {
        lastFrameMousePos_ = p;
    }
    dragDelta_ = engine::Vector2();
    RefreshState();
}

void InputDrag::RefreshState() {
    const int b = static_cast<int>(mouseButton_);
    const engine::Vector3 m = engine::Input::mousePosition();
    // A disabled drag still follows the pointer but sees neither edge.
    const bool down = !isDisabled_ && engine::Input::GetMouseButtonDown(b);
    const bool up = !isDisabled_ && engine::Input::GetMouseButtonUp(b);
    RefreshState(engine::Vector2(m.x, m.y), down, up);
}

void InputDrag::DisableDrag(bool disabled) {
    // Without this return, repeating the current setting would send the release below and cut off
    // a drag in progress.
    if (isDisabled_ == disabled) return;
    // The release that follows only turns a drag into DragEnd; the end event goes out at the next
    // refresh.
    isDisabled_ = disabled;
    // Ends a drag in progress.
    RefreshState(currentMousePos_, false, true);
}

// Steps the gesture once, handling the state left by the previous call before the new input. A
// press at (10, 10) gives MouseDown. If the next call has the pointer at (10, 12), it raises the
// potential drag, finds 2 > 0.1, enters MouseDragging and raises the dragging event too. A release
// then gives DragEnd, and the call after that raises the end event and returns to None.
void InputDrag::RefreshState(engine::Vector2 p, bool down, bool up) {
    lastFrameMousePos_ = currentMousePos_;
    currentMousePos_ = p;
    dragDelta_ = lastFrameMousePos_ - currentMousePos_;
    if (currentDragState_ == ClickDragState::MouseDown) {
        currentDragState_ = ClickDragState::WaitingForDrag;
        const engine::EventSystem* events = engine::EventSystem::current();
        // Without a current event system the press counts as not over UI.
        startedDragOverUI_ = events && events->IsPointerOverGameObject();
        potentialDragEvent.Raise(InputDragPayload{initialClickPos_, currentMousePos_, {}, startedDragOverUI_});
    }
    if (currentDragState_ == ClickDragState::DragEnd) {
        // Cleared before the event, so IsDragging is already false for end listeners, and a press
        // in this same call can start a new gesture below.
        currentDragState_ = ClickDragState::None;
        endDragEvent.Raise(InputDragPayload{initialClickPos_, currentMousePos_, {}, startedDragOverUI_});
    }
    if (currentDragState_ == ClickDragState::None && down) {
        initialClickPos_ = p;
        currentDragState_ = ClickDragState::MouseDown;
    } else if (currentDragState_ == ClickDragState::WaitingForDrag &&
               (p - initialClickPos_).magnitude() > DRAG_THRESHOLD) {
        currentDragState_ = ClickDragState::MouseDragging;
    }
    // Tested after the movement, so a release in the very call that passes the threshold still
    // ends as a drag, though no dragging event was raised.
    if (up) {
        currentDragState_ =
            currentDragState_ == ClickDragState::MouseDragging ? ClickDragState::DragEnd : ClickDragState::None;
    } else if (currentDragState_ == ClickDragState::MouseDragging) {
        draggingEvent.Raise(GetDragData());
    }
}

InputDragPayload InputDrag::GetDragData() const {
    // DragEnd still counts as dragging here, so the final positions and delta can be read on the
    // refresh of the release.
    if (!IsDragging()) return InputDragPayload{};
    return InputDragPayload{initialClickPos_, currentMousePos_, dragDelta_, startedDragOverUI_};
}

// --- InputManagerUtility ------------------------------------------------------------

const std::map<InputAxes, std::string>& InputManagerUtility::axesDictionary() {
    static const std::map<InputAxes, std::string> names = [] {
        std::map<InputAxes, std::string> m;
        for (InputAxes a : EnumUtils::GetValues<InputAxes>()) {
            // If a value occurs twice, its first entry stays.
            if (m.count(a) > 0) continue;
            // Relies on GetValues giving only values that have a name, since NameOf can return
            // null.
            std::string name = *engine::EnumOf<InputAxes>().NameOf(static_cast<std::int64_t>(a));
            std::replace(name.begin(), name.end(), '_', ' ');
            m.emplace(a, std::move(name));
        }
        return m;
    }();
    return names;
}

std::string InputManagerUtility::AxesNameFromEnum(InputAxes axis) {
    const auto& names = axesDictionary();
    if (auto it = names.find(axis); it != names.end()) return it->second;
    engine::Log::Warning("Could not get axes for provided enum '{0}'. This shouldn't be possible. Look into this.",
                         static_cast<int>(axis));
    // Unlike the mapped names, this one keeps its underscores. A cast value such as 999 with no
    // registered name comes back as "999".
    const std::string* name = engine::EnumOf<InputAxes>().NameOf(static_cast<std::int64_t>(axis));
    return name ? *name : std::to_string(static_cast<int>(axis));
}

} // namespace Tolvane::InputSystem
