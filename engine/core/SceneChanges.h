#pragma once
// A count that moves on with every change of the scene that a follower polling many
// objects must see: a transform moved (or re-parented), an object re-layered. Such a
// follower (the physics world's sync) keeps the count of its last poll and skips the
// next while it stands still. One increment per change; nothing else on the hot path.
#include <cstdint>

namespace engine {

class SceneChanges {
public:
    static std::uint64_t Count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

} // namespace engine
