/*
 * Lets a file be read only when its path, with links followed, still lies under the given root:
 * ReadLogged goes through Read, and Read asks IsInside before it touches the bytes.
 */
#include "engine/data/AssetFile.h"

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Returns an empty path on failure, which IsInside takes as "not inside". weakly_canonical accepts
// a path whose last parts do not exist, so a missing file can still pass the check.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return {};
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? fs::path() : resolved;
}

} // namespace

bool AssetFile::IsInside(const fs::path& root, const fs::path& file, std::string* why) {
    const fs::path base = Resolved(root);
    const fs::path resolved = Resolved(file);
    if (!base.empty() && !resolved.empty()) {
        // Compares whole path parts rather than characters: the root /a/res holds /a/res/x but not
        // /a/resources/x.
        auto b = base.begin();
        auto f = resolved.begin();
        for (; b != base.end() && f != resolved.end() && *b == *f; ++b, ++f) {
        }
        // A trailing slash leaves an empty last part on the root.
        if (b == base.end() || (std::next(b) == base.end() && b->empty())) return true;
    }
    if (why) *why = "it leads outside " + root.string() + " (to " + resolved.string() + ")";
    return false;
}

FileRead AssetFile::Read(const fs::path& root, const fs::path& file) {
    std::string why;
    if (!IsInside(root, file, &why)) {
        FileRead refused;
        refused.status = FileRead::Status::Failed;
        refused.error = why;
        return refused;
    }
    return FileRead::Of(file, MAX_BYTES);
}

std::optional<std::string> AssetFile::ReadLogged(const fs::path& root, const fs::path& file, std::string_view who,
                                                 std::string_view label) {
    FileRead read = Read(root, file);
    if (read.ok()) return std::move(read.bytes);
    Log::Error("[{0}] {1}: cannot be read: {2}", who, label,
               read.status == FileRead::Status::Missing ? std::string("it is missing") : read.error);
    return std::nullopt;
}

} // namespace engine
