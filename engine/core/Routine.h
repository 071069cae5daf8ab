#pragma once
// Routines: C++20 coroutines that the frame loop steps on the main thread.
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds(0.2f);
//         co_yield nullptr; // same as co_await engine::NextFrame()
//     }
//     auto handle = engine::RoutineScheduler::Main().Start(Blink(), Ref<Object>(this), name);
//
// Starting runs the first step inside Start, up to the first wait. The
// scheduler resumes frame, seconds, predicate, operation and routine waits after
// Update, end-of-frame waits after rendering. A routine whose owner is gone is
// dropped without being resumed; a step that throws is logged and ends its
// routine only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/SlotTable.h"

namespace engine {

class Routine;
class RoutineScheduler;

// A started routine. Copyable; an empty handle or an ended routine reads as
// not running. Handles of ended routines never name a later one.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    bool IsEmpty() const { return id_.IsNull(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(SlotId id) : id_(id) {}
    SlotId id_;
};

// --- waits (use with co_await) ----------------------------------------------------
// Every wait is first checked on a later frame than the one it began in, so a
// wait of 0 seconds resumes on the next frame. End-of-frame waits resume in the
// same frame when they begin before its end-of-frame pass.
struct NextFrame {};
struct WaitForEndOfFrame {};
// n frames; n <= 0 does not wait.
struct WaitForFrames {
    explicit WaitForFrames(int n) : frames(n) {}
    int frames;
};
// Scaled seconds (never ends while the time scale is 0, unless 0 or less).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
// Real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
// Checked at once, then after every Update until the predicate holds (WaitUntil)
// or stops holding (WaitWhile). An empty predicate does not wait.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
// `co_await std::shared_ptr<AsyncOperation>` waits until it is done (a null one
// does not wait). `co_await handle` waits until that routine ends (stopped or
// finished). `co_await SomeRoutine()` or `co_await StartNested(r)` starts r as a
// part of this routine (same owner; stopping this routine stops it) and waits
// for it; when it ends at once this routine goes on without waiting.

namespace detail {

struct StartNestedTag;

enum class WaitKind : std::uint8_t {
    None,
    Frames,
    EndOfFrame,
    Seconds,
    SecondsRealtime,
    Until,
    While,
    Operation,
    Routine, // an independent routine
    Nested,  // a part of this routine
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int frames = 0;    // frames still to pass
    int lastFrame = 0; // frame in which the wait began or last counted
    std::uint64_t endOfFramePass = 0;
    double start = 0.0; // clock reading when the wait began
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    RoutineHandle child;
};

// The scheduler reads what is awaited from the promise; this only suspends.
struct WaitAwaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForFrames wait);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitForSeconds wait);
    WaitAwaiter await_transform(WaitForSecondsRealtime wait);
    WaitAwaiter await_transform(WaitUntil wait);
    WaitAwaiter await_transform(WaitWhile wait);
    WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
    WaitAwaiter await_transform(const RoutineHandle& handle);
    WaitAwaiter await_transform(Routine&& nested);
    WaitAwaiter await_transform(StartNestedTag&& nested);
    WaitAwaiter yield_value(std::nullptr_t) { return await_transform(NextFrame{}); }

    // --- kept by the scheduler ---
    RoutineWait wait;
    std::exception_ptr error;
    Ref<Object> owner;
    int ownerId = 0; // 0: owned by the process
    std::string ownerName;
    RoutineHandle self;
    int waiters = 0; // routines awaiting this one
    bool running = false;
    bool stopRequested = false;
};

} // namespace detail

// The coroutine return type. Owns the coroutine until it is started; a routine
// that is never started is destroyed without running.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    friend class detail::RoutinePromise;
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
struct StartNestedTag {
    Routine routine;
};
} // namespace detail

// `co_await StartNested(Child())`: runs Child as a part of this routine.
inline detail::StartNestedTag StartNested(Routine routine) { return detail::StartNestedTag{std::move(routine)}; }

// Steps every routine of the process. One per process: Main().
class RoutineScheduler {
public:
    static RoutineScheduler& Main();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now, up to the first wait. A null owner means the
    // process owns it; otherwise it is dropped once the owner is destroyed.
    // ownerName goes into the error log when a step throws.
    RoutineHandle Start(Routine routine, Ref<Object> owner = nullptr, std::string ownerName = {});
    // Ignores empty handles and ended routines. A routine that stops itself
    // runs on to its next wait and is removed there.
    void Stop(const RoutineHandle& handle);
    // Stops every routine started with this owner (nothing for null).
    void StopAllOwnedBy(const Object* owner);
    void StopAllOwnedBy(int ownerInstanceId);
    void StopAll();

    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t RunningCount() const { return running_; }
    std::size_t CountOwnedBy(const Object* owner) const;

    // --- driven by the frame loop ---------------------------------------------------
    // After Update: frame, seconds, predicate, operation and routine waits.
    void ResumeAfterUpdate();
    // After rendering: end-of-frame waits.
    void ResumeEndOfFrame();
    // Stops everything and resets the pass counters (tests).
    void ResetForTests();

private:
    friend class detail::RoutinePromise;
    template <class> friend union detail::Immortal;
    using Handle = std::coroutine_handle<detail::RoutinePromise>;
    enum class Pass { AfterUpdate, EndOfFrame };

    RoutineScheduler();
    detail::RoutinePromise* Find(const RoutineHandle& handle) const;
    RoutineHandle Adopt(Handle handle, Ref<Object> owner, int ownerId, std::string ownerName);
    void Step(detail::RoutinePromise& promise);
    void Finish(detail::RoutinePromise& promise, bool ended);
    void StopPromise(detail::RoutinePromise& promise);
    void ResumeWaitersOf(const RoutineHandle& child);
    bool OwnerGone(const detail::RoutinePromise& promise) const;
    bool IsReady(detail::RoutinePromise& promise, Pass pass);
    void RunPass(Pass pass);
    void Compact();
    std::uint64_t endOfFramePasses() const { return endOfFramePasses_; }

    SlotTable<detail::RoutinePromise*> slots_;
    // Started routines in start order (the passes resume in this order).
    std::vector<RoutineHandle> active_;
    std::size_t running_ = 0;
    int iterating_ = 0; // loops over active_ in progress; compaction waits for 0
    std::uint64_t endOfFramePasses_ = 0;
};

} // namespace engine
