#pragma once
// The app's persistent data folder: $XDG_DATA_HOME/quillrun, else
// ~/.local/share/quillrun, or the folder given with --data-dir. Tests set a
// fresh temporary folder each.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class DataFolder {
public:
    // The folder in use (Default() until Set), created on first use.
    static std::filesystem::path Get();
    // Switches to path and creates it; false (logged) when it cannot be
    // created. Stores that live in the folder follow the switch.
    static bool Set(const std::filesystem::path& path);
    // $XDG_DATA_HOME/quillrun when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/quillrun, else ./quillrun-data.
    static std::filesystem::path Default();
    // The value of "--data-dir <path>" or "--data-dir=<path>", if given.
    static std::optional<std::filesystem::path> FromCommandLine(int argc, const char* const* argv);
    // Changes on every Set, so stores can tell that the folder moved.
    static std::uint64_t generation();
    // Back to the default folder (not created until used).
    static void ResetForTests();
};

} // namespace engine
