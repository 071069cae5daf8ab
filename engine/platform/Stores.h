#pragma once
// The app's persistent stores as one. The end of every frame hands what they
// hold to the writer thread (DurableWriter), after deferred destroys and the
// scene swap, so writes made in OnDestroy leave in that frame; a scene load and
// the shutdown wait until everything handed over is on disk, retrying a failed
// write of the save file once.
namespace engine {

class Stores {
public:
    // Hands pending changes to the writer thread and reports the writes it has
    // finished; never waits for the disk.
    static void HandOverAll();
    // Writes everything pending and waits for it; false when a write failed
    // (each store logs its own failures).
    static bool FlushAll();
};

} // namespace engine
