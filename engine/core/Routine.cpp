/*
 * Runs coroutines as routines driven by the frame loop. A co_await either goes on at once or
 * records a wait in the promise and suspends; the scheduler's passes check those waits and step
 * the routines that are ready. Handles in active_ resolve through slots_, so the handle of a
 * finished routine finds nothing. While a walk over active_ is in progress, iterating_ holds back
 * compaction, because erasing would shift entries under the walk's index.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Clock sums come out a hair short of the float seconds a wait asks for.
constexpr double SECONDS_EPSILON = 1e-6;

detail::WaitAwaiter Suspend() { return detail::WaitAwaiter{false}; }
detail::WaitAwaiter GoOn() { return detail::WaitAwaiter{true}; }

// NaN or infinity becomes 0, so the wait is met at its first check; a comparison with NaN would
// stay false forever. A negative value passes through and is met just as early.
double SanitizeSeconds(float seconds) { return std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0; }

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

bool RoutineHandle::IsRunning() const { return RoutineScheduler::Main().IsRunning(*this); }

// --- promise ---------------------------------------------------------------------

namespace detail {

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

namespace {
// Resets every field first, so no predicate, operation or child of an earlier wait stays behind.
// The frame and pass counts noted here keep a wait from being met in the very pass it began in.
void BeginWait(RoutineWait& wait, WaitKind kind, std::uint64_t endOfFramePass) {
    wait = RoutineWait{};
    wait.kind = kind;
    wait.lastFrame = Time::frameCount();
    wait.endOfFramePass = endOfFramePass;
}
} // namespace

WaitAwaiter RoutinePromise::await_transform(NextFrame) { return await_transform(WaitForFrames(1)); }

WaitAwaiter RoutinePromise::await_transform(WaitForFrames request) {
    if (request.frames <= 0) return GoOn();
    BeginWait(wait, WaitKind::Frames, RoutineScheduler::Main().endOfFramePasses());
    wait.frames = request.frames;
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
    BeginWait(wait, WaitKind::EndOfFrame, RoutineScheduler::Main().endOfFramePasses());
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(WaitForSeconds request) {
    BeginWait(wait, WaitKind::Seconds, RoutineScheduler::Main().endOfFramePasses());
    wait.start = Time::timeAsDouble();
    wait.seconds = SanitizeSeconds(request.seconds);
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime request) {
    BeginWait(wait, WaitKind::SecondsRealtime, RoutineScheduler::Main().endOfFramePasses());
    wait.start = Time::realtimeSinceStartupAsDouble();
    wait.seconds = SanitizeSeconds(request.seconds);
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(WaitUntil request) {
    if (!request.predicate || request.predicate()) return GoOn();
    BeginWait(wait, WaitKind::Until, RoutineScheduler::Main().endOfFramePasses());
    wait.predicate = std::move(request.predicate);
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(WaitWhile request) {
    if (!request.predicate || !request.predicate()) return GoOn();
    BeginWait(wait, WaitKind::While, RoutineScheduler::Main().endOfFramePasses());
    wait.predicate = std::move(request.predicate);
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
    if (!operation || operation->isDone()) return GoOn();
    BeginWait(wait, WaitKind::Operation, RoutineScheduler::Main().endOfFramePasses());
    wait.operation = operation;
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(const RoutineHandle& handle) {
    RoutineScheduler& scheduler = RoutineScheduler::Main();
    RoutinePromise* child = scheduler.Find(handle);
    // A child that has ended or been told to stop leaves nothing to wait for, and a routine
    // waiting for itself would never resume.
    if (!child || child->stopRequested || child == this) return GoOn();
    BeginWait(wait, WaitKind::Routine, scheduler.endOfFramePasses());
    wait.child = handle;
    // Finish searches for waiters only when this count is above zero. It is not lowered when a
    // waiter is stopped; the search then finds nobody.
    ++child->waiters;
    return Suspend();
}

WaitAwaiter RoutinePromise::await_transform(Routine&& nested) {
    return await_transform(StartNestedTag{std::move(nested)});
}

WaitAwaiter RoutinePromise::await_transform(StartNestedTag&& nested) {
    if (!nested.routine.IsValid()) return GoOn();
    RoutineScheduler& scheduler = RoutineScheduler::Main();
    // Adopt runs the child's first step right here, inside the parent's step. A child that ends
    // without suspending is gone by the lookup below, and the parent continues in the same step.
    // The child inherits the owner, so StopAllOwnedBy reaches both.
    const RoutineHandle child = scheduler.Adopt(nested.routine.Release(), owner, ownerId, ownerName);
    RoutinePromise* started = scheduler.Find(child);
    if (!started || started->stopRequested) return GoOn();
    // Nested rather than Routine: if the parent is stopped while waiting, Finish stops this child
    // too, whereas a routine awaited by handle runs on.
    BeginWait(wait, WaitKind::Nested, scheduler.endOfFramePasses());
    wait.child = child;
    ++started->waiters;
    return Suspend();
}

} // namespace detail

// --- scheduler -------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Main() {
    // Never destroyed: scripts that die during static destruction unregister here.
    static detail::Immortal<RoutineScheduler> scheduler;
    return scheduler.value;
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// The pointer is good only until that routine finishes, so look it up again after anything that
// may run or stop routines.
detail::RoutinePromise* RoutineScheduler::Find(const RoutineHandle& handle) const {
    detail::RoutinePromise* const* found = slots_.Find(handle.id_);
    return found ? *found : nullptr;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const detail::RoutinePromise* promise = Find(handle);
    return promise && !promise->stopRequested;
}

std::size_t RoutineScheduler::CountOwnedBy(const Object* owner) const {
    if (!owner) return 0;
    const int id = owner->GetInstanceID();
    std::size_t count = 0;
    for (const RoutineHandle& entry : active_) {
        const detail::RoutinePromise* promise = Find(entry);
        if (promise && !promise->stopRequested && promise->ownerId == id) ++count;
    }
    return count;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Ref<Object> owner, std::string ownerName) {
    if (!routine.IsValid()) return {};
    Object* object = owner.Get();
    // A null or already destroyed owner gives id 0: the routine then runs unowned and OwnerGone
    // does not end it.
    return Adopt(routine.Release(), object ? owner : Ref<Object>(), object ? object->GetInstanceID() : 0,
                 std::move(ownerName));
}

RoutineHandle RoutineScheduler::Adopt(Handle handle, Ref<Object> owner, int ownerId, std::string ownerName) {
    detail::RoutinePromise& promise = handle.promise();
    promise.owner = owner;
    promise.ownerId = ownerId;
    promise.ownerName = std::move(ownerName);

    promise.self = RoutineHandle(slots_.Insert(&promise));
    active_.push_back(promise.self);
    ++running_;

    // Copied out because Step may finish the routine and destroy the frame that holds the promise.
    // The returned handle may therefore already be dead.
    const RoutineHandle self = promise.self;
    Step(promise);
    return self;
}

void RoutineScheduler::Step(detail::RoutinePromise& promise) {
    Handle handle = Handle::from_promise(promise);
    // Drops the wait just met, so a routine that ends in this step does not carry an old nested
    // child into Finish.
    promise.wait = detail::RoutineWait{};
    promise.running = true;
    handle.resume();
    // The frame outlives the step: stops during it are deferred to here.
    promise.running = false;
    // Finish destroys the frame, so neither promise nor handle may be touched after it. A routine
    // that reaches its end in the same step in which it was told to stop still counts as ended.
    if (handle.done() || promise.stopRequested) Finish(promise, handle.done());
}

// `ended` is true for a routine that ran to its end or failed, and only then are its waiters
// resumed from here. After a stop they find out in IsReady, at an update pass after the frame
// their wait began in.
void RoutineScheduler::Finish(detail::RoutinePromise& promise, bool ended) {
    const RoutineHandle self = promise.self;
    if (promise.error) {
        std::string owner = promise.ownerName;
        if (owner.empty()) {
            Object* object = promise.owner.Get();
            owner = object ? object->name : std::string("process");
        }
        Log::Error("Routine of {0} failed: {1}", owner, Describe(promise.error));
    }
    const RoutineHandle nested = promise.wait.kind == detail::WaitKind::Nested ? promise.wait.child : RoutineHandle{};
    const bool notify = ended && promise.waiters > 0;

    slots_.Erase(self.id_);
    --running_;
    // Destroying the frame runs its locals' destructors, which may call back
    // into the scheduler; the tables are consistent by now.
    Handle::from_promise(promise).destroy();

    if (!nested.IsEmpty()) Stop(nested);
    if (notify) ResumeWaitersOf(self);
}

void RoutineScheduler::StopPromise(detail::RoutinePromise& promise) {
    if (promise.stopRequested) return;
    // Destroying a coroutine while it executes is undefined behaviour, so a routine stopped from
    // within its own step, directly or through code it calls, is only marked; Step finishes it
    // once resume returns.
    if (promise.running) {
        promise.stopRequested = true;
        return;
    }
    Finish(promise, false);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (detail::RoutinePromise* promise = Find(handle)) StopPromise(*promise);
}

void RoutineScheduler::StopAllOwnedBy(const Object* owner) {
    if (owner) StopAllOwnedBy(owner->GetInstanceID());
}

void RoutineScheduler::StopAllOwnedBy(int ownerInstanceId) {
    if (ownerInstanceId == 0) return;
    ++iterating_;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        detail::RoutinePromise* promise = Find(active_[i]);
        if (promise && promise->ownerId == ownerInstanceId) StopPromise(*promise);
    }
    if (--iterating_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
    ++iterating_;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (detail::RoutinePromise* promise = Find(active_[i])) StopPromise(*promise);
    }
    if (--iterating_ == 0) Compact();
}

void RoutineScheduler::ResetForTests() {
    StopAll();
    endOfFramePasses_ = 0;
}

bool RoutineScheduler::OwnerGone(const detail::RoutinePromise& promise) const {
    // Object hands out instance ids from 1, so 0 marks a routine without an owner. Without this
    // check such a routine would look like one whose owner died.
    return promise.ownerId != 0 && promise.owner.Get() == nullptr;
}

// Waiters step at once, within the call that ended the child, rather than a frame later. A new
// wait they begin notes the current frame and pass count, so a pass in progress does not find it
// ready again.
void RoutineScheduler::ResumeWaitersOf(const RoutineHandle& child) {
    ++iterating_;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        detail::RoutinePromise* promise = Find(active_[i]);
        if (!promise || promise->running || promise->stopRequested) continue;
        const detail::WaitKind kind = promise->wait.kind;
        if ((kind != detail::WaitKind::Routine && kind != detail::WaitKind::Nested) || !(promise->wait.child == child))
            continue;
        if (OwnerGone(*promise)) {
            Finish(*promise, false);
        } else {
            Step(*promise);
        }
    }
    if (--iterating_ == 0) Compact();
}

bool RoutineScheduler::IsReady(detail::RoutinePromise& promise, Pass pass) {
    detail::RoutineWait& wait = promise.wait;
    if (pass == Pass::EndOfFrame) {
        // A wait begun during update with 5 passes done is met by the next pass, which raises the
        // count to 6. One begun inside that pass notes 6 and waits for the seventh.
        return wait.kind == detail::WaitKind::EndOfFrame && endOfFramePasses_ > wait.endOfFramePass;
    }
    if (wait.kind == detail::WaitKind::EndOfFrame) return false;
    // Waits are first checked on the frame after the one they began in.
    const int frame = Time::frameCount();
    if (frame <= wait.lastFrame) return false;
    switch (wait.kind) {
    // WaitForFrames(2) begun in frame 10: frame 11 leaves 1, frame 12 leaves 0 and resumes.
    // Storing the frame keeps a second pass in the same frame from counting twice.
    case detail::WaitKind::Frames: wait.lastFrame = frame; return --wait.frames <= 0;
    case detail::WaitKind::Seconds: return Time::timeAsDouble() - wait.start + SECONDS_EPSILON >= wait.seconds;
    case detail::WaitKind::SecondsRealtime:
        return Time::realtimeSinceStartupAsDouble() - wait.start + SECONDS_EPSILON >= wait.seconds;
    case detail::WaitKind::Until: return wait.predicate();
    case detail::WaitKind::While: return !wait.predicate();
    case detail::WaitKind::Operation: return !wait.operation || wait.operation->isDone();
    case detail::WaitKind::Routine:
    case detail::WaitKind::Nested: return !IsRunning(wait.child);
    case detail::WaitKind::None:
    case detail::WaitKind::EndOfFrame: break;
    }
    return true;
}

void RoutineScheduler::RunPass(Pass pass) {
    if (pass == Pass::EndOfFrame) ++endOfFramePasses_;
    ++iterating_;
    // Routines started during the pass are appended past `count`: they ran
    // their first step already and wait from then.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutinePromise* promise = Find(active_[i]);
        if (!promise || promise->running || promise->stopRequested) continue;
        // Checked before IsReady, so a predicate that uses the owner is not called once the owner
        // is gone.
        if (OwnerGone(*promise)) {
            Finish(*promise, false);
            continue;
        }
        bool ready = false;
        try {
            ready = IsReady(*promise, pass);
        } catch (...) {
            // A throwing predicate fails its routine like a throwing step.
            promise->error = std::current_exception();
            Finish(*promise, true);
            continue;
        }
        if (ready) Step(*promise);
    }
    if (--iterating_ == 0) Compact();
}

void RoutineScheduler::ResumeAfterUpdate() { RunPass(Pass::AfterUpdate); }

void RoutineScheduler::ResumeEndOfFrame() { RunPass(Pass::EndOfFrame); }

// Finish leaves its entry in active_, so finished handles stay there until a walk ends; the loops
// skip them because Find gives null.
void RoutineScheduler::Compact() {
    std::erase_if(active_, [this](const RoutineHandle& entry) { return Find(entry) == nullptr; });
}

} // namespace engine
