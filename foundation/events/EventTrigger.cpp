/*
 * Decides when a trigger acts. Start stamps the current frame and time, Update measures the two
 * delays from those stamps, and every action passes through CallAndSpendTimers, which makes the
 * delays unusable afterwards. The 2D area trigger shares none of this and applies its own filters
 * before invoking its list.
 */
#include "foundation/events/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/physics/Collider2D.h"

ENGINE_REGISTER_TYPE(Tolvane::EventTrigger, "Tolvane.EventTrigger", engine::Script, ENGINE_METHOD(OnClick))
ENGINE_REGISTER_TYPE(Tolvane::EventTriggerOnTriggerEnter2D, "Tolvane.EventTriggerOnTriggerEnter2D", engine::Script)

namespace Tolvane {

void EventTrigger::CallAndSpendTimers() {
    // The action runs first, so CallEvent still sees the original delay and start values.
    CallEvent();
    // A spent delay never matches again: no frame count reaches past the smallest
    // start, and no time reaches past infinity.
    _afterSeconds = 0.0f;
    _afterFrames = 0;
    _startFrame = std::numeric_limits<int>::min();
    _startTime = std::numeric_limits<float>::infinity();
}

void EventTrigger::CheckCallEvent(PelluxEvent moment) {
    if (moment == _targetEvent) CallAndSpendTimers();
}

void EventTrigger::Start() {
    // The stamps come before any action, because acting overwrites them with their spent values.
    _startFrame = engine::Time::frameCount();
    _startTime = engine::Time::unscaledTime();
    if (_targetEvent == PelluxEvent::FirstRun) CallAndSpendTimers();
    if (_targetEvent == PelluxEvent::OnClick)
        if (auto* button = GetComponent<engine::Button>())
            click_ = button->onClick.Subscribe([self = engine::Ref<EventTrigger>(this)] {
                // The button may outlive this trigger, so the callback looks the trigger up again
                // and does nothing if it is gone.
                if (EventTrigger* t = self.Get()) t->OnClick();
            });
}

void EventTrigger::Update() {
    if (_targetEvent == PelluxEvent::EachFrame) CallAndSpendTimers();
    // A start of 10 with a delay of 2 acts from time 12 on. Afterwards the start is infinite, so
    // the comparison fails for good.
    if (_targetEvent == PelluxEvent::CallAfterSeconds &&
        engine::Time::unscaledTime() >= _startTime + _afterSeconds)
        CallAndSpendTimers();
    // The sum is taken in 64 bits: a spent start is the smallest int.
    if (_targetEvent == PelluxEvent::CallAfterFrames && _afterFrames > 0 &&
        std::int64_t(engine::Time::frameCount()) >= std::int64_t(_startFrame) + _afterFrames)
        CallAndSpendTimers();
}

void EventTrigger::OnDestroy() {
    // Unhooks from the button before the final action runs.
    click_.Release();
    CheckCallEvent(PelluxEvent::Destroyed);
}

void EventTriggerOnTriggerEnter2D::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* g = other ? other->gameObject() : nullptr;
    if (!g) return;
    // An empty tag or name switches that filter off. When both are set, the object must match
    // both.
    if (!_tag.empty() && !g->CompareTag(_tag)) return;
    if (!_objectName.empty() && g->name != _objectName) return;
    if (_triggerOnce && _isTriggered) return;
    _triggered.Invoke();
    // Set on every hit, even when _triggerOnce is off, so switching that flag on later blocks
    // further hits at once.
    _isTriggered = true;
}

} // namespace Tolvane
