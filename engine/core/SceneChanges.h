#pragma once
// Counts that move on with changes a follower polling many objects must see. Such a
// follower keeps the count of its last poll and skips the next while it stands still.
// One increment per change; nothing else on the hot path.
#include <cstdint>

namespace engine {

template <class Kind>
class ChangeCount {
public:
    static std::uint64_t Count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

// A transform moved (or re-parented), an object re-layered: the physics world's sync.
using SceneChanges = ChangeCount<struct SceneChangeKind>;

} // namespace engine
