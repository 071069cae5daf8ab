/*
 * Supplies the concrete tutorial tasks: switching objects, waiting for clicks, drags, pinches,
 * events or activity, showing dialogue or panels, and creating objects. Init checks the settings
 * and resolves targets by path, and a false result fails the task. DoStart calls the base version
 * first and goes on only if that returns true. Input tasks then measure gestures in DoUpdate,
 * while others react to a subscription or a routine; they finish through DoComplete. Reset undoes
 * scene changes when the step ends, so it has to cope with a task that never started.
 */
#include "ui/tutorial/TutorialTaskKinds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "foundation/scene/GameObjectUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialActivateTask, "Tolvane.TutorialActivateTask", Tolvane::TutorialTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialClickButtonTask, "Tolvane.TutorialClickButtonTask",
                     Tolvane::TutorialHighlightTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialOverrideClickButtonTask, "Tolvane.TutorialOverrideClickButtonTask",
                     Tolvane::TutorialClickButtonTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialDialogueTask, "Tolvane.TutorialDialogueTask", Tolvane::TutorialTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialDialogueEventHandler, "Tolvane.TutorialDialogueEventHandler", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::TutorialDragTask, "Tolvane.TutorialDragTask", Tolvane::TutorialHighlightTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialDragDoubleTask, "Tolvane.TutorialDragDoubleTask", Tolvane::TutorialDragTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialEventCompleteTask, "Tolvane.TutorialEventCompleteTask", Tolvane::TutorialTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialInstantiateTask, "Tolvane.TutorialInstantiateTask", Tolvane::TutorialTask,
                     ENGINE_METHOD(DoInstantiate))
ENGINE_REGISTER_TYPE(Tolvane::TutorialPinchTask, "Tolvane.TutorialPinchTask", Tolvane::TutorialShowPanelTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialShowTargetPanelTask, "Tolvane.TutorialShowTargetPanelTask",
                     Tolvane::TutorialTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialWaitForActiveTask, "Tolvane.TutorialWaitForActiveTask", Tolvane::TutorialTask)

namespace Tolvane {

using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::Vector2;

namespace {

// The activate and wait-for-active tasks' shared look-up of their target.
GameObject* ResolveTarget(const std::string& prefix, const std::string& path) {
    // An empty path and a missing object both log and give null, which makes the caller's Init
    // return false and so fails the task.
    if (path.empty()) {
        Log::Error("{0}:Init - Target object not set, targetPath={1}", prefix, path);
        return nullptr;
    }
    GameObject* go = GameObjectUtils::GetObjectByPath(path);
    if (!go) Log::Error("{0}:Init - Target transform not found, targetPath={1}", prefix, path);
    return go;
}

// Real time, the same clock as startedTime, so dialogue timing runs on while the game's time scale
// is zero.
float Now() { return engine::Time::realtimeSinceStartup(); }

} // namespace

// --- activate -----------------------------------------------------------------------

void TutorialActivateTask::VisitFields(engine::FieldVisitor& v) {
    // The base visits its fields too; without this call the trigger, time-out and skip settings
    // would be left out for this kind.
    TutorialTask::VisitFields(v);
    v.Field("targetPath", targetPath);
    v.Field("isActivate", isActivate);
    v.Field("checkOnUpdate", checkOnUpdate);
    v.Field("setPrevActivationOnComplete", setPrevActivationOnComplete);
}

bool TutorialActivateTask::Init() {
    targetGO = ResolveTarget(LogPrefix(), targetPath);
    return targetGO.Get() != nullptr;
}

bool TutorialActivateTask::DoStart() {
    if (!TutorialTask::DoStart()) return false;
    engine::Ref<TutorialActivateTask> self(this);
    if (completeTrigger == TutoriaCompletelTrigger::Auto) DoComplete();
    if (!self.Get()) return true;
    if (GameObject* target = targetGO.Get()) {
        // The old state must be read before SetActive overwrites it, since Reset may have to put
        // it back.
        _prevActivation = target->activeSelf();
        _prevKnown = true;
        target->SetActive(isActivate);
    }
    return true;
}

void TutorialActivateTask::DoUpdate() {
    // With checkOnUpdate the wanted state is set again each frame while the task runs, so other
    // code that switches the target is overruled until the task completes.
    if (!checkOnUpdate) return;
    if (GameObject* target = targetGO.Get()) target->SetActive(isActivate);
}

void TutorialActivateTask::Reset() {
    // The step resets all its tasks, including ones that never started. _prevKnown keeps those
    // from applying a state that was never recorded.
    if (!setPrevActivationOnComplete || !_prevKnown) return;
    if (GameObject* target = targetGO.Get()) target->SetActive(_prevActivation);
}

// --- click button ---------------------------------------------------------------------

bool TutorialClickButtonTask::Init() {
    if (!TutorialHighlightTask::Init()) return false;
    engine::Transform* target = targetTF.Get();
    // The Button has to sit on the target object itself; GetComponent does not look at its
    // children.
    _targetButton = target ? target->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!_targetButton.Get()) {
        Log::Error("{0}:Init - Target Button not found, targetPath={1}", LogPrefix(), targetPath);
        return false;
    }
    return true;
}

engine::Button* TutorialClickButtonTask::watchedButton() const {
    // When a copy is shown in the tutorial panel, the player presses the copy, so its Button is
    // the one to watch. Until a copy exists the result is null and SetupTarget subscribes to
    // nothing.
    if (putCloneToTutorialPanelInstead) {
        GameObject* copy = _targetCloneGO.Get();
        return copy ? copy->GetComponent<engine::Button>() : nullptr;
    }
    return _targetButton.Get();
}

void TutorialClickButtonTask::SetupTarget() {
    TutorialHighlightTask::SetupTarget();
    engine::Button* button = watchedButton();
    // Interactability is read only at this moment; a button that is not interactable now gets no
    // subscription from this call.
    if (!button || !button->interactable) return;
    engine::Ref<TutorialClickButtonTask> self(this);
    click_ = button->onClick.Subscribe([self] {
        if (TutorialClickButtonTask* t = self.Get()) t->DoComplete();
    });
}

void TutorialClickButtonTask::RepositionHand() {
    TutorialHighlightTask::RepositionHand();
    // The hand may be repositioned many times, but the clip is requested only the first time, so
    // that later moves do not ask for it again.
    if (_isHandAnimationPlaying) return;
    _isHandAnimationPlaying = true;
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->SetHandAnimation("HandClick");
}

void TutorialClickButtonTask::ResetTarget() {
    TutorialHighlightTask::ResetTarget();
    click_.Release();
}

void TutorialOverrideClickButtonTask::SetupTarget() {
    // Both sets of click reactions are put aside: the onClickCalls list is replaced by the
    // override, and the subscribed listeners move to a backup. This has to come before the base
    // set-up, because a subscription made earlier to this button would be moved into the backup
    // with the others and the click would no longer complete the task.
    if (engine::Button* button = _targetButton.Get()) {
        _backupButtonClickEvent = button->onClickCalls;
        button->onClickCalls = onButtonClickOverride;
        backupListeners_ = std::move(button->onClick);
        button->onClick = engine::Event<>();
        overridden_ = true;
    }
    TutorialClickButtonTask::SetupTarget();
}

void TutorialOverrideClickButtonTask::ResetTarget() {
    // overridden_ limits the restore to once per override. A second pass would write the emptied
    // backups over the button's own reactions, and a reset without a set-up would do the same.
    if (engine::Button* button = _targetButton.Get(); button && overridden_) {
        button->onClickCalls = _backupButtonClickEvent;
        button->onClick = std::move(backupListeners_);
        _backupButtonClickEvent = engine::CallList();
        overridden_ = false;
    }
    TutorialClickButtonTask::ResetTarget();
}

// --- dialogue -----------------------------------------------------------------------------

void TutorialDialogueTask::VisitFields(engine::FieldVisitor& v) {
    TutorialTask::VisitFields(v);
    v.Field("_dialogueList", _dialogueList);
    v.Field("doNotHidePanelOnComplete", doNotHidePanelOnComplete);
    v.Field("_autoCloseDelay", _autoCloseDelay);
}

bool TutorialDialogueTask::Init() {
    UI::TutorialPanel* panel = UI::TutorialPanel::current();
    if (!panel) {
        Log::Error("TutorialDialogue:Init - Can't get UITutorialPanel instance");
        return false;
    }
    _tutorialPanel = panel;
    // The panel is kept between tasks, so what an earlier one left on it is reset before it is
    // shown.
    panel->Reset(false);
    panel->Show();
    return true;
}

bool TutorialDialogueTask::DoStart() {
    if (!TutorialTask::DoStart()) return false;
    _lastClickTime = Now();
    ShowNextText();
    return true;
}

void TutorialDialogueTask::ShowNextText() {
    ++_textIndex;
    const int count = static_cast<int>(_dialogueList.size());
    // The index has already moved on, so asking for a line after the last one completes the task.
    // An empty list therefore completes as soon as the task starts.
    if (_textIndex >= count) {
        DoComplete();
        return;
    }
    const Dialogue& d = _dialogueList[static_cast<std::size_t>(_textIndex)];
    if (UI::TutorialPanel* panel = _tutorialPanel.Get()) {
        panel->ToggleBackgroundMask(true, -1);
        panel->ToggleCharacter(true, d.text, d.animNameToPlay);
    }
    // A listener of dialogueShown may end the step and destroy this task together with its list.
    // The event is given a local copy because d refers into that list, and the Ref is checked
    // before members are used again.
    const std::string term = d.text;
    engine::Ref<TutorialDialogueTask> self(this);
    dialogueShown.Raise(term);
    if (!self.Get()) return;
    // Only the last line closes by itself. A list of three starts the delay when index 2 is shown,
    // and earlier lines wait for a press or their share of the time-out.
    if (_autoCloseDelay > 0 && _textIndex == count - 1) {
        StopRoutine(_autoCloseIEnumerator);
        _autoCloseIEnumerator = StartRoutine(AutoClose());
    }
}

engine::Routine TutorialDialogueTask::AutoClose() {
    co_await engine::WaitForSecondsRealtime(_autoCloseDelay);
    DoComplete();
}

void TutorialDialogueTask::DoUpdate() {
    if (Input::PrimaryPointerDown()) {
        // For dialogue, minEnabledSeconds also spaces the presses: with 0.5, a press 0.3 seconds
        // after the last advance is dropped, so a quick double tap does not skip a line.
        if (Now() - _lastClickTime < minEnabledSeconds) return;
        _lastClickTime = Now();
        ShowNextText();
        if (isCompleted) return;
    }
    const int count = static_cast<int>(_dialogueList.size());
    // The time-out is shared out evenly over the lines: 30 seconds for 3 lines advances after more
    // than 10 seconds without a press. Each advance restarts the share. The count > 0 test keeps
    // the division from having a zero divisor, and the base routine still measures the full 30
    // seconds from the start.
    if (timeoutSeconds > 0 && count > 0 && Now() - _lastClickTime > timeoutSeconds / static_cast<float>(count)) {
        _lastClickTime = Now();
        ShowNextText();
    }
}

void TutorialDialogueTask::DoComplete() {
    if (isCompleted) return;
    // Stops the pending auto-close and time-out. It must precede the base call, which may start a
    // deferred completion when the minimum time has not passed; stopping routines afterwards would
    // cancel that wait as well.
    StopAllRoutines();
    TutorialTask::DoComplete();
}

void TutorialDialogueTask::Reset() {
    UI::TutorialPanel* panel = _tutorialPanel.Get();
    if (!panel) return;
    // The character goes in either case; doNotHidePanelOnComplete only keeps the panel itself up,
    // for instance for a following task that uses it.
    panel->ToggleCharacter(false);
    if (!doNotHidePanelOnComplete) {
        panel->Reset(true);
        panel->Hide();
    }
}

void TutorialDialogueEventHandler::Awake() {
    engine::Ref<TutorialDialogueEventHandler> self(this);
    Track(TutorialDialogueTask::dialogueShown.Subscribe([self](const std::string& text) {
        TutorialDialogueEventHandler* h = self.Get();
        if (!h) return;
        // Only the first matching entry is invoked, so the order of the list decides between
        // duplicates. Returning straight after Invoke also means the list is not walked further if
        // the call destroyed this handler.
        for (const TutorialDialogueEvent& e : h->tutorialDialogueEventList) {
            if (e.Compare(text)) {
                e.Invoke();
                return;
            }
        }
    }));
}

// --- drags ------------------------------------------------------------------------------

void TutorialDragTask::VisitFields(engine::FieldVisitor& v) {
    TutorialHighlightTask::VisitFields(v);
    v.Field("constraintDirection", constraintDirection);
    v.Field("dragDirectionAngle", dragDirectionAngle);
    v.Field("inverseDirection", inverseDirection);
    v.Field("dragDistance", dragDistance);
    v.Field("scaleDistanceWithScreenWidth", scaleDistanceWithScreenWidth);
    v.Field("accumulateDistance", accumulateDistance);
}

bool TutorialDragTask::Init() {
    // dragDistance has two units. Scaled, it is a share of the screen width and must be below 1;
    // unscaled, it is in pixels and must be at least 1. A value in the wrong unit would give a
    // threshold that is far too long or almost nothing, so it fails the task here.
    if (scaleDistanceWithScreenWidth && dragDistance >= 1) {
        Log::Error("{0}:Init - Drag distance is not yet probably, it should be less than 1 when scaling with screen "
                   "width.",
                   LogPrefix());
        return false;
    }
    if (!scaleDistanceWithScreenWidth && dragDistance < 1) {
        Log::Error("{0}:Init - Drag distance is not yet probably, it should be larger than 1 when not scaling with "
                   "screen width.",
                   LogPrefix());
        return false;
    }
    // Turns degrees into a unit vector: 0 gives (1, 0) and 90 gives (0, 1), up to rounding. Unit
    // length matters because Covered uses the dot product as a distance.
    const float a = dragDirectionAngle * 0.017453292f;
    _dragDirection = Vector2(std::cos(a), std::sin(a));
    // A distance of 0.25 on a screen 1080 wide gives a threshold of 270. The width is read once,
    // so a later change of resolution does not alter it.
    _dragThreshold = dragDistance * (scaleDistanceWithScreenWidth ? static_cast<float>(engine::Screen::width()) : 1.0f);
    // Derived from the path whatever value it held before, and set before the base Init runs.
    checkTarget = !targetPath.empty();
    return TutorialHighlightTask::Init();
}

void TutorialDragTask::SetupTutorialPanel() {
    TutorialHighlightTask::SetupTutorialPanel();
    // Comes after the base set-up so that this clip is the last one asked for; the two-finger drag
    // does the same on top of this.
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->SetHandAnimation("HandDrag");
}

float TutorialDragTask::Covered(Vector2 delta) const {
    // For a move of (-30, 40) and an angle of 0, the unconstrained result is 50, the constrained
    // one -30, and with inverseDirection 30. A negative result lowers an accumulated total, so
    // moving back takes progress away unless both directions count.
    if (!constraintDirection) return delta.magnitude();
    const float along = Vector2::Dot(delta, _dragDirection);
    return inverseDirection ? std::fabs(along) : along;
}

void TutorialDragTask::DoUpdate() {
    const Vector2 at = Input::primaryPointerPosition();
    // A pointer already held when the task started is measured from where the task
    // first sees it, not from the screen's corner.
    if (Input::PrimaryPointerDown() || (Input::PrimaryPointer() && !_hasStart)) {
        _dragStartPosition = at;
        _hasStart = true;
    }
    // Accumulating measures every frame the pointer is held, and the total survives a release:
    // with a threshold of 270, two drags of 150 complete the task on the second. Otherwise only
    // the release is measured, and each drag has to cover the whole distance alone.
    const bool measure = (Input::PrimaryPointer() && accumulateDistance) || Input::PrimaryPointerUp();
    if (!measure) return;
    // A release whose press was not seen counts as no movement instead of being measured from a
    // stale start.
    if (!_hasStart) _dragStartPosition = at;
    const Vector2 delta = at - _dragStartPosition;
    // Moving the start along makes the next delta cover only new movement; otherwise accumulation
    // would add the same stretch again and again.
    _dragStartPosition = at;
    float d = Covered(delta);
    if (accumulateDistance) d += _accumulatedDistance;
    _accumulatedDistance = d;
    if (Input::PrimaryPointerUp()) _hasStart = false;
    if (d >= _dragThreshold) DoComplete();
}

namespace {
// Following the middle of two fingers makes opposite movements cancel out: fingers spreading
// evenly leave it in place, so a symmetric pinch does not count as a drag.
Vector2 Midpoint(const engine::Touch& a, const engine::Touch& b) { return (a.position + b.position) * 0.5f; }
bool Moved(const engine::Touch& t) { return t.phase == engine::TouchPhase::Moved; }
// A touch cancelled by the system ends the gesture just as a lifted finger does.
bool Ended(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}
} // namespace

bool TutorialDragDoubleTask::DoStart() {
    if (!TutorialDragTask::DoStart()) return false;
    // Fingers already resting on the screen will not report Began again, so their midpoint is
    // taken as the start here.
    if (Input::touchCount() == 2) {
        _dragStartPosition = Midpoint(Input::GetTouch(0), Input::GetTouch(1));
        _hasStart = true;
    }
    return true;
}

void TutorialDragDoubleTask::SetupTutorialPanel() {
    TutorialDragTask::SetupTutorialPanel();
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->SetHandAnimation("HandDragDouble");
}

void TutorialDragDoubleTask::DoUpdate() {
    if (Input::touchCount() < 2) return;
    const engine::Touch t0 = Input::GetTouch(0);
    const engine::Touch t1 = Input::GetTouch(1);
    const Vector2 mid = Midpoint(t0, t1);
    // A newly placed second finger makes the midpoint jump, which is not a drag, so measuring
    // begins afresh from there.
    if (t1.phase == engine::TouchPhase::Began || !_hasStart) {
        _dragStartPosition = mid;
        _hasStart = true;
    }
    const bool measure = (accumulateDistance && (Moved(t0) || Moved(t1))) || Ended(t0) || Ended(t1);
    if (!measure) return;
    const Vector2 delta = mid - _dragStartPosition;
    // The start moves only when accumulating. Otherwise it stays where the gesture began, so that
    // the frame in which a finger ends compares against the full path from start to end.
    if (accumulateDistance) _dragStartPosition = mid;
    float d = Covered(delta);
    if (d == 0) return;
    if (accumulateDistance) d += _accumulatedDistance;
    _accumulatedDistance = d;
    if (d >= _dragThreshold) DoComplete();
}

// --- pinch ---------------------------------------------------------------------------------

void TutorialPinchTask::VisitFields(engine::FieldVisitor& v) {
    TutorialShowPanelTask::VisitFields(v);
    v.Field("checkPinchAction", checkPinchAction);
    v.Field("pinchDistance", pinchDistance);
    v.Field("scaleDistanceWithScreenWidth", scaleDistanceWithScreenWidth);
    v.Field("accumulateDistance", accumulateDistance);
}

bool TutorialPinchTask::Init() {
    if (scaleDistanceWithScreenWidth && pinchDistance >= 1) {
        Log::Error("{0}:Init - Pinch distance is not yet probably, it should be less than 1 when scaling with screen "
                   "width.",
                   LogPrefix());
        return false;
    }
    // The same two units as for drags: a share of the screen width below 1, or pixels from 1
    // upwards.
    if (!scaleDistanceWithScreenWidth && pinchDistance < 1) {
        Log::Error("{0}:Init - Pinch distance is not yet probably, it should be larger than 1 when not scaling with "
                   "screen width.",
                   LogPrefix());
        return false;
    }
    _pinchThreshold = pinchDistance * (scaleDistanceWithScreenWidth ? static_cast<float>(engine::Screen::width()) : 1.0f);
    return TutorialShowPanelTask::Init();
}

bool TutorialPinchTask::DoStart() {
    if (!TutorialShowPanelTask::DoStart()) return false;
    if (Input::touchCount() == 2) {
        _pinchStartDistance = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
        // Both distances start equal, so the first update sees only the change since the task
        // began.
        _lastDistance = _pinchStartDistance;
    }
    return true;
}

void TutorialPinchTask::SetupTutorialPanel() {
    TutorialShowPanelTask::SetupTutorialPanel();
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->SetHandAnimation("HandPinch");
}

void TutorialPinchTask::DoUpdate() {
    // Exactly two touches are needed; a third finger pauses the measuring, and the last distance
    // is kept meanwhile.
    if (Input::touchCount() != 2) return;
    const engine::Touch t0 = Input::GetTouch(0);
    const engine::Touch t1 = Input::GetTouch(1);
    const float dist = Vector2::Distance(t0.position, t1.position);
    if (t1.phase == engine::TouchPhase::Began) {
        _pinchStartDistance = dist;
        _lastDistance = dist;
    }
    // Accumulating adds this frame's change in the fingers' distance, so fingers held
    // still add nothing; otherwise the offset from the start distance counts.
    const float d = accumulateDistance ? _lastDistance - dist : _pinchStartDistance - dist;
    _lastDistance = dist;
    if (d == 0) return;
    // The sign of d tells the direction: fingers going from 300 to 250 apart give 50, from 250 to
    // 300 give -50. It grows positive as they come together.
    switch (checkPinchAction) {
    case PinchAction::Both: {
        // Accumulating adds sizes without sign, so closing by 50 and opening by 50 make 100.
        // Without it, only the net change since the gesture's start counts, and the same movement
        // ends at 0.
        _accumulatedDelta = accumulateDistance ? std::fabs(d) + _accumulatedDelta : d;
        if (std::fabs(_accumulatedDelta) > _pinchThreshold) DoComplete();
        break;
    }
    case PinchAction::PinchOut: {
        // PinchOut counts positive d, fingers coming together. When accumulating, the max drops
        // opposite movement, so spreading them neither adds nor takes away.
        const float v = accumulateDistance ? std::max(d, 0.0f) + _accumulatedDelta : d;
        _accumulatedDelta = v;
        if (v > 0 && v > _pinchThreshold) DoComplete();
        break;
    }
    case PinchAction::PinchIn: {
        // PinchIn counts negative d, fingers moving apart, so the total runs below zero and is
        // negated for the test: -120 passes a threshold of 100.
        const float v = accumulateDistance ? std::min(d, 0.0f) + _accumulatedDelta : d;
        _accumulatedDelta = v;
        if (v < 0 && -v > _pinchThreshold) DoComplete();
        break;
    }
    }
}

// --- named event ------------------------------------------------------------------------------

void TutorialEventCompleteTask::VisitFields(engine::FieldVisitor& v) {
    TutorialTask::VisitFields(v);
    v.Field("targetPath", targetPath);
    v.Field("targetComponentName", targetComponentName);
    v.Field("fieldName", fieldName);
    v.Field("eventName", eventName);
}

bool TutorialEventCompleteTask::Init() {
    // Finds an event by name through the type registry, in stages: object by path, component by
    // type name, then the event on the component or, if fieldName is set, on the object which that
    // field holds. A stage that finds nothing logs its reason and fails the task.
    const std::string prefix = LogPrefix();
    if (targetPath.empty()) {
        Log::Error("{0}:Init - Target path not set", prefix);
        return false;
    }
    GameObject* go = GameObjectUtils::GetObjectByPath(targetPath);
    if (!go) {
        Log::Error("{0}:Init - Target transform not found, targetPath={1}", prefix, targetPath);
        return false;
    }
    if (targetComponentName.empty()) {
        Log::Error("{0}:Init - Target component not set", prefix);
        return false;
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Find(targetComponentName);
    // The name must equal the registered full name, so a match that Find may make in another form
    // is refused, as is a type that is not a component.
    if (!type || type->fullName() != targetComponentName || !type->isComponent()) {
        Log::Error("{0}:Init - Target component type not found, targetComponentName={1}", prefix, targetComponentName);
        return false;
    }
    engine::Component* component = go->GetComponent(type->fullName());
    if (!component) {
        Log::Error("{0}:Init - Target component not found, targetComponentType={1}", prefix, type->fullName());
        return false;
    }
    const std::string componentName = component->DebugName();
    engine::Event<>* event = nullptr;
    if (!fieldName.empty()) {
        engine::Object* held = nullptr;
        const engine::TypeInfo* own = engine::TypeRegistry::Of(*component);
        if (!own || !own->ReadObjectField(*component, fieldName, held)) {
            Log::Warning("{0}:Init - Target field not found, targetC={1}, fieldName={2}", prefix, componentName,
                         fieldName);
            return false;
        }
        // The field can be read successfully and still hold null; that ends in the event-not-found
        // branch, where the log prints null for the object.
        const engine::TypeInfo* heldType = held ? engine::TypeRegistry::Of(*held) : nullptr;
        event = heldType ? heldType->FindEvent(*held, eventName) : nullptr;
        if (!event) {
            Log::Warning("{0}:Init - Event not found, targetC={1}, obj={2}, eventName={3}", prefix, componentName,
                         held ? held->name : std::string("null"), eventName);
            return false;
        }
    } else {
        const engine::TypeInfo* own = engine::TypeRegistry::Of(*component);
        event = own ? own->FindEvent(*component, eventName) : nullptr;
        if (!event) {
            Log::Warning("{0}:Init - Action not found, targetC={1}, actionName={2}", prefix, componentName, eventName);
            return false;
        }
    }
    engine::Ref<TutorialEventCompleteTask> self(this);
    subscription_ = event->Subscribe([self] {
        // The event belongs to another object and may fire after this task has been marked for
        // destruction but still exists, hence the second test beside the Ref.
        if (TutorialEventCompleteTask* t = self.Get(); t && !t->isBeingDestroyed()) t->DoComplete();
    });
    return true;
}

// --- instantiate ---------------------------------------------------------------------------------

void TutorialInstantiateTask::VisitFields(engine::FieldVisitor& v) {
    TutorialTask::VisitFields(v);
    v.Field("prefab", prefab);
    v.Field("parentPath", parentPath);
    v.Field("localPosition", localPosition);
    v.Field("localRotation", localRotation);
    v.Field("destroyOnComplete", destroyOnComplete);
}

bool TutorialInstantiateTask::Init() {
    if (!prefab.Get()) {
        Log::Error("{0}:Init - Prefab not set", LogPrefix());
        return false;
    }
    // Checked early so that a wrong path fails the task. DoInstantiate looks the parent up again,
    // because it can also be called separately and the parent may have gone by then.
    if (!parentPath.empty() && !GameObjectUtils::GetObjectByPath(parentPath)) {
        Log::Error("{0}:Init - Parent not found, parentPath={1}", LogPrefix(), parentPath);
        return false;
    }
    return true;
}

bool TutorialInstantiateTask::DoStart() {
    if (!TutorialTask::DoStart()) return false;
    DoInstantiate();
    return true;
}

void TutorialInstantiateTask::DoInstantiate() {
    GameObject* parent = parentPath.empty() ? nullptr : GameObjectUtils::GetObjectByPath(parentPath);
    if (!parentPath.empty() && !parent) {
        Log::Error("{0}:DoInstantiate - Parent not found, parentPath={1}", LogPrefix(), parentPath);
        return;
    }
    GameObject* made = GameObjectUtils::AddChild(parent, prefab.Get());
    if (!made) return;
    objectGO = made;
    // Position and rotation are local, so they are set after the object has been placed under its
    // parent.
    made->transform()->SetLocalPosition(localPosition);
    made->transform()->SetLocalEulerAngles(localRotation);
}

void TutorialInstantiateTask::Reset() {
    // A task that never created anything holds null here, and with destroyOnComplete off the
    // object outlives the step.
    if (GameObject* made = objectGO.Get(); made && destroyOnComplete) engine::Destroy(made);
}

// --- show a game panel ----------------------------------------------------------------------------

void TutorialShowTargetPanelTask::VisitFields(engine::FieldVisitor& v) {
    TutorialTask::VisitFields(v);
    v.Field("targetPath", targetPath);
    v.Field("targetPanel", targetPanel);
    v.Field("hideOnComplete", hideOnComplete);
}

bool TutorialShowTargetPanelTask::Init() {
    // Without a path the panel set directly in targetPanel is used. If that is null too, the task
    // still starts but shows nothing.
    if (targetPath.empty()) return true;
    GameObject* go = GameObjectUtils::GetObjectByPath(targetPath);
    if (!go) {
        Log::Error("{0}:Init - Can't find target Panel with targetPath={1}", LogPrefix(), targetPath);
        return false;
    }
    UI::Panel* panel = go->GetComponent<UI::Panel>();
    if (!panel) {
        Log::Error("{0}:Init - Target doesn't contain an Panel component, targetPath={1}", LogPrefix(), targetPath);
        return false;
    }
    targetPanel = panel;
    return true;
}

bool TutorialShowTargetPanelTask::DoStart() {
    if (!TutorialTask::DoStart()) return false;
    if (UI::Panel* panel = targetPanel.Get()) panel->Show();
    return true;
}

void TutorialShowTargetPanelTask::Reset() {
    UI::Panel* panel = targetPanel.Get();
    if (!panel) return;
    if (hideOnComplete) panel->Hide();
    // Forgetting the panel makes a second Reset do nothing, so it cannot hide a panel that was
    // opened again in the meantime.
    targetPanel.Reset();
}

// --- wait for activity ---------------------------------------------------------------------------------

void TutorialWaitForActiveTask::VisitFields(engine::FieldVisitor& v) {
    TutorialTask::VisitFields(v);
    v.Field("targetPath", targetPath);
    v.Field("isActive", isActive);
}

bool TutorialWaitForActiveTask::Init() {
    targetGO = ResolveTarget(LogPrefix(), targetPath);
    return targetGO.Get() != nullptr;
}

bool TutorialWaitForActiveTask::DoStart() {
    if (!TutorialTask::DoStart()) return false;
    StartRoutine(Watch());
    return true;
}

engine::Routine TutorialWaitForActiveTask::Watch() {
    while (true) {
        // The state is polled every 0.2 seconds of scaled time, so a change that comes and goes
        // between two looks is missed, and at a time scale of zero the watch stands still. The
        // first look comes after one wait, even if the target already has the wanted state.
        co_await engine::WaitForSeconds(0.2f);
        GameObject* target = targetGO.Get();
        // activeInHierarchy also takes the parents into account: a target that is switched on
        // under an inactive parent counts as inactive. A destroyed target matches neither state,
        // so waiting for false is not satisfied by its removal.
        if (target && target->activeInHierarchy() == isActive) DoComplete();
    }
}

} // namespace Tolvane
