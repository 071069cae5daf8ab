#pragma once
// An operation that finishes on a later frame (scene loads and the like):
// progress 0..1, a done flag, an activation switch the owner may hold back, and
// a completion event. Routines can `co_await` a std::shared_ptr to one.
#include <algorithm>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // When false, a scene load stops at progress 0.9 until it is set again.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Raised once, by Complete().
    Event<> completed;

    // --- driven by the engine -------------------------------------------------
    // Clamped to 0..1; ignored once done.
    void SetProgress(float value) {
        if (done_) return;
        progress_ = value >= 0.0f ? std::min(value, 1.0f) : 0.0f; // NaN reads as 0
    }
    // Marks the operation done (progress 1) and raises `completed`; later calls
    // do nothing.
    void Complete() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        completed.Raise();
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    int priority_ = 0;
};

} // namespace engine
