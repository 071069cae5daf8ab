#pragma once
// One program per data folder. Two programs on one folder would each rewrite
// the stores from what they hold in memory, losing the other's updates, and
// share the stores' temporaries. The program takes an exclusive lock on
// "quillrun.lock" in the folder at start and holds it for the rest of its life;
// the system drops it when the process ends, however it ends, so a killed
// program never leaves the folder locked. A second program is refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class InstanceLock {
public:
    static constexpr std::string_view FILE_NAME = "quillrun.lock";

    // True when this process holds the lock of folder (also when it already did);
    // false with the reason (another process holds it, or it cannot be taken).
    static bool Acquire(const std::filesystem::path& folder, std::string& why);
};

} // namespace engine
