/*
 * Decides which folder holds the app's data and creates it when first asked for. The choice,
 * whether creation succeeded and a change counter sit in one state behind a mutex. Get fills in
 * the default path late; Set replaces the path at once and raises the counter even when creation
 * fails.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
    // Stays false after a failed creation, so the next Get tries again.
    bool created = false;
    std::uint64_t generation = 1;
};

FolderState& Folder() {
    static FolderState state;
    return state;
}

bool Create(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // The status follows links, so a link to a folder passes; a missing path goes on to be
    // created.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        Log::Error("[DataFolder] {0} is a file, not a folder", path.string());
        return false;
    }
    // A folder that already exists is no error, and ec is set afresh, so what the status call left
    // in it does not count.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("[DataFolder] cannot create {0}: {1}", path.string(), ec.message());
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "quillrun";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quillrun";
    return std::filesystem::path("quillrun-data");
}

std::filesystem::path DataFolder::Get() {
    FolderState& state = Folder();
    std::lock_guard lock(state.mutex);
    if (!state.path) state.path = Default();
    if (!state.created) state.created = Create(*state.path);
    // Returned even when creation failed; the log is the only sign of that here.
    return *state.path;
}

bool DataFolder::Set(const std::filesystem::path& path) {
    FolderState& state = Folder();
    std::lock_guard lock(state.mutex);
    state.path = path;
    state.created = Create(path);
    ++state.generation;
    return state.created;
}

std::optional<std::filesystem::path> DataFolder::FromCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view FLAG = "--data-dir";
    for (int i = 1; i < argc && argv; ++i) {
        if (!argv[i]) continue;
        const std::string_view arg = argv[i];
        if (arg == FLAG) {
            if (i + 1 < argc && argv[i + 1] && *argv[i + 1]) return std::filesystem::path(argv[i + 1]);
            Log::Error("[DataFolder] --data-dir needs a folder");
            return std::nullopt;
        }
        // The '=' must stand right after the flag's 10 characters: --data-dir=/x yields /x, while
        // --data-directory is passed over.
        if (arg.size() > FLAG.size() && arg.starts_with(FLAG) && arg[FLAG.size()] == '=') {
            if (arg.size() == FLAG.size() + 1) {
                Log::Error("[DataFolder] --data-dir needs a folder");
                return std::nullopt;
            }
            return std::filesystem::path(arg.substr(FLAG.size() + 1));
        }
    }
    return std::nullopt;
}

std::uint64_t DataFolder::generation() {
    FolderState& state = Folder();
    std::lock_guard lock(state.mutex);
    return state.generation;
}

void DataFolder::ResetForTests() {
    FolderState& state = Folder();
    std::lock_guard lock(state.mutex);
    state.path.reset();
    state.created = false;
    ++state.generation;
}

} // namespace engine
