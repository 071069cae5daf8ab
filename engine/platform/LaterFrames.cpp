/*
 * Keeps callbacks in one list with the frame each falls due and runs the due ones from the
 * engine's input-sampling hook. The hooks are attached during static initialisation, so no setup
 * call is needed.
 */
#include "engine/platform/LaterFrames.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Answer {
    int dueFrame = 0;
    std::function<void()> run;
};

std::vector<Answer>& Pending() {
    static std::vector<Answer> q;
    return q;
}

void Deliver() {
    std::vector<Answer>& q = Pending();
    if (q.empty()) return;
    const int now = Time::frameCount();
    // Both groups keep their order: at frame 10, due frames 12, 10, 9 split into 12 and then 10,
    // 9.
    auto split = std::stable_partition(q.begin(), q.end(), [now](const Answer& a) { return a.dueFrame > now; });
    std::vector<Answer> due(std::make_move_iterator(split), std::make_move_iterator(q.end()));
    // Due answers leave the queue before any runs, since an answer that calls Queue may reallocate
    // it.
    q.erase(split, q.end());
    // An answer may queue more; those wait for their own frame.
    for (Answer& a : due) {
        try {
            a.run();
        } catch (const std::exception& e) {
            Log::Error("LaterFrames - an answer failed: {0}", e.what());
        }
    }
}

[[maybe_unused]] const bool hooked = [] {
    Engine::hooks().sampleInput.Subscribe(Deliver).Detach();
    Engine::initialized().Subscribe([] { Pending().clear(); }).Detach();
    return true;
}();

} // namespace

void LaterFrames::Queue(std::function<void()> answer, int delayFrames) {
    if (!answer) return;
    // A delay of 0 queued in frame 10 is due in frame 11.
    Pending().push_back({Time::frameCount() + std::max(1, delayFrames), std::move(answer)});
}

int LaterFrames::pending() { return static_cast<int>(Pending().size()); }

void LaterFrames::Clear() { Pending().clear(); }

} // namespace engine
