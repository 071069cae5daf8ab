/*
 * Declares the input wrappers and the helper that names axes. An owner constructs a wrapper, adds
 * listeners and calls RefreshState every frame; the getters answer from stored readings, so their
 * answers hold until the next refresh. Listeners run inside the refresh, on the caller's stack. An
 * Add method returns a token, which must go to the matching Remove on the same wrapper, because
 * each list is a separate event.
 */
#pragma once
// Polled wrappers over the engine's input, refreshed once a frame by their owner:
//   InputAxis   - one named axis: smoothed and raw readings, deltas, change events.
//   InputButton - one named button: press/hold/release states and hold times.
//   InputDrag   - one mouse button's click-and-drag gesture.
// Each keeps the previous and the current reading and raises its lists on change.
#include <functional>
#include <map>
#include <string>

#include "services/input/InputTypes.h"

namespace Tolvane::InputSystem {

// Follows the smoothed and the raw value side by side, each with one list for changes and one that
// runs on every refresh.
class InputAxis {
public:
    // Takes the engine's axis name; AxesNameFromEnum supplies it for an InputAxes member.
    explicit InputAxis(std::string axisName);
    void RefreshState();
    void DisableAxis(bool disabled);
    float GetAxis() const { return currentFrameValue; }
    float GetAxisRaw() const { return currentFrameRawValue; }
    // Change over the latest refresh: from 0.25 to 0.75 gives 0.5, and a steady axis gives 0.
    float GetAxisDelta() const { return currentFrameValue - lastFrameValue; }
    float GetAxisRawDelta() const { return currentFrameRawValue - lastFrameRawValue; }
    const std::string& axisName() const { return axisName_; }
    bool isDisabled() const { return isDisabled_; }

    engine::EventToken AddAxisChangeListener(std::function<void(float)> f) {
        return valueChangeEvent.Subscribe(std::move(f));
    }
    void RemoveAxisChangeListener(engine::EventToken& t) { valueChangeEvent.Unsubscribe(t); }
    // Runs on every refresh, even while the value stands still.
    engine::EventToken AddAxisListener(std::function<void(float)> f) { return valueEvent.Subscribe(std::move(f)); }
    void RemoveAxisListener(engine::EventToken& t) { valueEvent.Unsubscribe(t); }
    engine::EventToken AddRawAxisChangeListener(std::function<void(float)> f) {
        return rawValueChangeEvent.Subscribe(std::move(f));
    }
    void RemoveRawAxisChangeListener(engine::EventToken& t) { rawValueChangeEvent.Unsubscribe(t); }
    engine::EventToken AddRawAxisListener(std::function<void(float)> f) {
        return rawValueEvent.Subscribe(std::move(f));
    }
    void RemoveRawAxisListener(engine::EventToken& t) { rawValueEvent.Unsubscribe(t); }

    // RefreshState copies each current value into its last value, so writing a current value from
    // outside alters the next change test.
    float lastFrameValue = 0.0f;
    float currentFrameValue = 0.0f;
    float lastFrameRawValue = 0.0f;
    float currentFrameRawValue = 0.0f;

private:
    std::string axisName_;
    bool isDisabled_ = false;
    AxisValueChangeEvent valueChangeEvent;
    AxisValueChangeEvent rawValueChangeEvent;
    AxisValueChangeEvent valueEvent;
    AxisValueChangeEvent rawValueEvent;
};

// Derives a four-part state from one down reading per refresh; the button getters are views of
// that state.
class InputButton {
public:
    explicit InputButton(std::string buttonName);
    void RefreshState();
    void DisableButton(bool disabled);
    ButtonState GetButtonState() const { return currentButtonState_; }
    // OnRelease already counts as up.
    bool GetButton() const {
        return currentButtonState_ == ButtonState::OnHold || currentButtonState_ == ButtonState::Holding;
    }
    bool GetButtonDown() const { return currentButtonState_ == ButtonState::OnHold; }
    bool GetButtonUp() const { return currentButtonState_ == ButtonState::OnRelease; }
    // Keeps the length of the last press after the release, until the next press sets it to 0.
    float GetHoldTime() const { return holdTime_; }
    float GetUnscaledHoldTime() const { return unscaledHoldTime_; }
    const std::string& buttonName() const { return buttonName_; }
    bool isDisabled() const { return isDisabled_; }
    // The two readings differ exactly on the refresh of a press or a release.
    bool lastFrameDown() const { return lastFrameDown_; }
    bool currentFrameDown() const { return currentFrameDown_; }

    // Called with OnHold or OnRelease only; the quiet steps to Holding and Released raise nothing.
    engine::EventToken AddStateChangeListener(std::function<void(ButtonState)> f) {
        return stateChangeEvent.Subscribe(std::move(f));
    }
    void RemoveStateChangeListener(engine::EventToken& t) { stateChangeEvent.Unsubscribe(t); }
    // Gets true on a press and false on a release, after the state listeners and before the down
    // or up listeners.
    engine::EventToken AddValueChangeListener(std::function<void(bool)> f) {
        return valueChangeEvent.Subscribe(std::move(f));
    }
    void RemoveValueChangeListener(engine::EventToken& t) { valueChangeEvent.Unsubscribe(t); }
    engine::EventToken AddButtonDownListener(std::function<void()> f) {
        return buttonDownEvent.Subscribe(std::move(f));
    }
    void RemoveButtonDownListener(engine::EventToken& t) { buttonDownEvent.Unsubscribe(t); }
    engine::EventToken AddButtonUpListener(std::function<void()> f) { return buttonUpEvent.Subscribe(std::move(f)); }
    void RemoveButtonUpListener(engine::EventToken& t) { buttonUpEvent.Unsubscribe(t); }

private:
    // A refresh calls Transition when the down reading changed and Advance when it did not, then
    // RaiseEdges in both cases.
    void Transition(ButtonState state);
    void Advance();
    void UpdateHoldTime();
    void RaiseEdges();

    std::string buttonName_;
    bool isDisabled_ = false;
    bool lastFrameDown_ = false;
    bool currentFrameDown_ = false;
    float holdTime_ = 0.0f;
    float unscaledHoldTime_ = 0.0f;
    ButtonState currentButtonState_ = ButtonState::Released;
    ButtonStateChangeEvent stateChangeEvent;
    ButtonValueChangeEvent valueChangeEvent;
    ButtonEdgeEvent buttonDownEvent;
    ButtonEdgeEvent buttonUpEvent;
};

// Recognises a drag from a press, movement past the threshold and a release. The engine reports
// press and release edges for one frame only, so a skipped refresh can lose one.
class InputDrag {
public:
    // Straight-line distance from the press point that must be exceeded; with whole-pixel
    // positions, a move of one pixel starts a drag.
    static constexpr float DRAG_THRESHOLD = 0.1f; // pixels

    explicit InputDrag(MouseButton mouseButton);
    // Reads the mouse (and, unless disabled, the button's edges), then steps.
    void RefreshState();
    // Ignores the disabled flag, which lets DisableDrag pass a release through. A press and a
    // release in the same call, starting from None, end in None.
    void RefreshState(engine::Vector2 mousePosition, bool mouseDown, bool mouseUp);
    // A change in either direction also steps the gesture with a release.
    void DisableDrag(bool disabled);
    ClickDragState GetDragState() const { return currentDragState_; }
    bool IsDragging() const {
        return currentDragState_ == ClickDragState::MouseDragging || currentDragState_ == ClickDragState::DragEnd;
    }
    InputDragPayload GetDragData() const;

    // Called on the step after a press, whether or not a drag follows; a press released within its
    // own refresh is not reported.
    engine::EventToken AddPotentialDragListener(std::function<void(InputDragPayload)> f) {
        return potentialDragEvent.Subscribe(std::move(f));
    }
    void RemovePotentialDragListener(engine::EventToken& t) { potentialDragEvent.Unsubscribe(t); }
    // Called on every refresh that ends in MouseDragging, even if the pointer has not moved.
    engine::EventToken AddDraggingListener(std::function<void(InputDragPayload)> f) {
        return draggingEvent.Subscribe(std::move(f));
    }
    void RemoveDraggingListener(engine::EventToken& t) { draggingEvent.Unsubscribe(t); }
    // Called one step after the release, and only if the gesture had become a drag; a plain click
    // does not raise it.
    engine::EventToken AddDragEndListener(std::function<void(InputDragPayload)> f) {
        return endDragEvent.Subscribe(std::move(f));
    }
    void RemoveDragEndListener(engine::EventToken& t) { endDragEvent.Unsubscribe(t); }

private:
    MouseButton mouseButton_;
    bool isDisabled_ = false;
    bool startedDragOverUI_ = false;
    engine::Vector2 initialClickPos_{-1.0f, -1.0f};
    engine::Vector2 lastFrameMousePos_{-1.0f, -1.0f};
    engine::Vector2 currentMousePos_{-1.0f, -1.0f};
    engine::Vector2 dragDelta_;
    ClickDragState currentDragState_ = ClickDragState::None;
    DragPayloadEvent potentialDragEvent;
    DragPayloadEvent draggingEvent;
    DragPayloadEvent endDragEvent;
};

// Standard axis names for the InputAxes members ("Mouse_X" -> "Mouse X").
class InputManagerUtility {
public:
    // Built on the first call; later calls return the same map.
    static const std::map<InputAxes, std::string>& axesDictionary();
    // The mapped name; a value missing from the map is logged and named as it is.
    static std::string AxesNameFromEnum(InputAxes axis);
};

} // namespace Tolvane::InputSystem
