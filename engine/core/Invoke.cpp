/*
 * Keeps one list of pending calls in scaled time: Schedule appends, the cancel functions mark
 * entries dead, and Advance runs what is due. live_ counts the entries still alive, so code that
 * kills an entry has to adjust it too. Dead entries stay in the vector until Compact, which does
 * nothing while Advance is running, so indices hold during callbacks.
 */
#include "engine/core/Invoke.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Clock sums come out a hair short of the float seconds a call asks for.
constexpr double SECONDS_EPSILON = 1e-6;

// Negative, NaN and infinite seconds become 0, so a bad delay means "due now" and never poisons
// the due time.
double Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }

} // namespace

DelayedCalls& DelayedCalls::Main() {
    // Never destroyed: scripts that die during static destruction cancel their calls here.
    static constinit detail::Immortal<DelayedCalls> calls;
    return calls.value;
}

void DelayedCalls::Schedule(Ref<Object> owner, std::string name, std::function<void()> call, float delay,
                            float repeatRate) {
    if (!call) return;
    Object* object = owner.Get();
    Entry entry;
    entry.owner = object ? owner : Ref<Object>();
    entry.ownerId = object ? object->GetInstanceID() : 0;
    entry.name = std::move(name);
    entry.call = std::move(call);
    entry.due = Time::timeAsDouble() + Sanitize(delay);
    entry.rate = Sanitize(repeatRate);
    // A zero, negative or non-finite rate makes a one-shot call.
    entry.repeating = repeatRate > 0.0f && std::isfinite(repeatRate);
    entry.frame = Time::frameCount();
    entries_.push_back(std::move(entry));
    ++live_;
}

void DelayedCalls::Cancel(int ownerInstanceId, std::string_view name) {
    for (Entry& entry : entries_) {
        if (entry.alive && entry.ownerId == ownerInstanceId && entry.name == name) {
            entry.alive = false;
            --live_;
        }
    }
    Compact();
}

void DelayedCalls::CancelAll(int ownerInstanceId) {
    for (Entry& entry : entries_) {
        if (entry.alive && entry.ownerId == ownerInstanceId) {
            entry.alive = false;
            --live_;
        }
    }
    Compact();
}

bool DelayedCalls::IsInvoking(int ownerInstanceId, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.alive && e.ownerId == ownerInstanceId && e.name == name; });
}

bool DelayedCalls::IsInvoking(int ownerInstanceId) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.alive && e.ownerId == ownerInstanceId; });
}

void DelayedCalls::Advance() {
    ++advancing_;
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    // Calls scheduled during the pass are appended past `count`.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = &entries_[i];
        if (!entry->alive) continue;
        // A non-zero id with an empty Ref means the owner has died; id 0 had no owner from the
        // start and keeps running.
        if (entry->ownerId != 0 && !entry->owner) {
            entry->alive = false;
            --live_;
            continue;
        }
        // The frame test holds back a zero delay: scheduled in frame 10, it is due at once but
        // runs in frame 11 at the earliest.
        if (frame <= entry->frame || now + SECONDS_EPSILON < entry->due) continue;

        // The function moves out for the call: scheduling from inside it may
        // grow the list, and a one-shot call is over once it starts.
        std::function<void()> call = std::move(entry->call);
        if (entry->repeating) {
            // Steps from the old due time, not from now, so the rhythm does not drift. With due
            // 1.0, rate 0.5 and now near 2.2, three successive frames each run it once, leaving
            // due at 2.5.
            entry->due += entry->rate;
            entry->frame = frame;
        } else {
            entry->alive = false;
            --live_;
        }
        try {
            call();
        } catch (const std::exception& e) {
            Fail(entries_[i], e.what());
        } catch (...) {
            Fail(entries_[i], "unknown exception");
        }
        // Looked up again because a Schedule inside the call may have reallocated the list. The
        // function goes back only if the entry was neither cancelled nor failed.
        entry = &entries_[i];
        if (entry->alive) entry->call = std::move(call);
    }
    --advancing_;
    Compact();
}

void DelayedCalls::Fail(Entry& entry, std::string_view what) {
    Log::Error("Invoke of {0} failed: {1}", entry.name, what);
    // The call may have cancelled itself before throwing; without this test live_ would drop
    // twice.
    if (entry.alive) {
        entry.alive = false;
        --live_;
    }
}

void DelayedCalls::Clear() {
    for (Entry& entry : entries_) entry.alive = false;
    live_ = 0;
    Compact();
}

void DelayedCalls::Compact() {
    if (advancing_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

} // namespace engine
