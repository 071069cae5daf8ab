#pragma once
// The app's persistent stores as one: the end of every frame and the shutdown
// flush them all, after deferred destroys and the scene swap, so writes made in
// OnDestroy land in that frame.
namespace engine {

class Stores {
public:
    // Writes every store's pending changes; false when one of them failed
    // (each store logs and retries its own failures).
    static bool FlushAll();
};

} // namespace engine
