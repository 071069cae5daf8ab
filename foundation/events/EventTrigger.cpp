#include "foundation/events/EventTrigger.h"

#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::EventTrigger, "Tolvane.EventTrigger", engine::Script)

namespace Tolvane {
namespace {

engine::Routine AfterSeconds(EventTrigger* self, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    self->CallEvent();
}

engine::Routine AfterFrames(EventTrigger* self, int frames) {
    co_await engine::WaitForFrames(frames);
    self->CallEvent();
}

} // namespace

// The routines belong to this component, so they never run on a dead one.
void EventTrigger::Start() {
    switch (_targetEvent) {
    case TriggerMoment::AfterSeconds: StartRoutine(AfterSeconds(this, _afterSeconds)); break;
    case TriggerMoment::AfterFrames: StartRoutine(AfterFrames(this, _afterFrames)); break;
    case TriggerMoment::OnStart: CallEvent(); break;
    default: break;
    }
}

void EventTrigger::Update() { Fire(TriggerMoment::OnUpdate); }
void EventTrigger::FixedUpdate() { Fire(TriggerMoment::OnFixedUpdate); }
void EventTrigger::LateUpdate() { Fire(TriggerMoment::OnLateUpdate); }
void EventTrigger::OnEnable() { Fire(TriggerMoment::OnEnable); }
void EventTrigger::OnDisable() { Fire(TriggerMoment::OnDisable); }
void EventTrigger::OnDestroy() { Fire(TriggerMoment::OnDestroy); }
void EventTrigger::OnBecameVisible() { Fire(TriggerMoment::OnBecameVisible); }
void EventTrigger::OnBecameInvisible() { Fire(TriggerMoment::OnBecameInvisible); }

} // namespace Tolvane
