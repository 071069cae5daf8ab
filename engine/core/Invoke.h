#pragma once
// Delayed and repeated calls by name on an object, in scaled time: the list
// behind a component's Invoke, InvokeRepeating, CancelInvoke and IsInvoking.
// The frame loop advances it once a frame, after Update.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SlotTable.h"

namespace engine {

class DelayedCalls {
public:
    static DelayedCalls& Main();

    // Calls `call` after `delay` scaled seconds, on a later frame than this
    // one; with repeatRate > 0 then again every repeatRate seconds until
    // cancelled. The call is dropped once its owner is destroyed. A null owner
    // means the process owns it (cancel it by id 0).
    void Schedule(Ref<Object> owner, std::string name, std::function<void()> call, float delay,
                  float repeatRate = 0.0f);
    // Cancels the owner's calls of that name, or all of the owner's calls.
    void Cancel(int ownerInstanceId, std::string_view name);
    void CancelAll(int ownerInstanceId);
    bool IsInvoking(int ownerInstanceId, std::string_view name) const;
    bool IsInvoking(int ownerInstanceId) const;
    std::size_t Count() const { return live_; }

    // Runs the calls that are due (once each per frame at most; a repeating
    // call that fell behind catches up one call per frame). Calls scheduled
    // during Advance are first considered on the next frame. A call that throws
    // is logged and cancelled.
    void Advance();
    void Clear();

private:
    struct Entry {
        Ref<Object> owner;
        int ownerId = 0;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        double rate = 0.0;
        bool repeating = false;
        int frame = 0;
        bool alive = true;
    };
    void Fail(Entry& entry, std::string_view what);
    void Compact();

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    int advancing_ = 0;
};

} // namespace engine
