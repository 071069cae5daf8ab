#pragma once
// The app's persistent stores as one: the end of every frame and the shutdown
// flush them all, after deferred destroys and the scene swap, so writes made in
// OnDestroy land in that frame. The save file (SaveFile) is not among them:
// each of its saves reaches the disk before the call returns, so a failure can
// be told to the caller, and nothing of it is pending at the end of a frame.
namespace engine {

class Stores {
public:
    // Writes every store's pending changes; false when one of them failed
    // (each store logs and retries its own failures).
    static bool FlushAll();
};

} // namespace engine
