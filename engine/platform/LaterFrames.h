#pragma once
// Answers of the platform stand-ins that come "later", as a phone's services do:
// each runs at the start of a frame at least one frame after it was queued (in the
// frame's input-sampling slot, before any script), in the order queued. Cleared on
// every engine start.
#include <functional>

namespace engine {

class LaterFrames {
public:
    // Runs `answer` at the start of the frame `delayFrames` after this one (at least 1).
    static void Queue(std::function<void()> answer, int delayFrames = 1);
    static int pending();
    static void Clear();
};

} // namespace engine
