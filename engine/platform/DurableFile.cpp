/*
 * Replaces a file whole: the new bytes are written and synced to a temporary beside it, the
 * current file is kept as the previous generation if asked, then a rename swaps the temporary in.
 * That order keeps the file's name from ever pointing at half-written bytes. The helpers return
 * the failure reason as text, and an empty optional means success.
 */
#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Fails with the reason after closing fd and removing the temporary.
std::optional<std::string> Abandon(int fd, const fs::path& temp) {
    // Taken first, since close and unlink can overwrite errno.
    const std::string error = ErrnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return error;
}

// Writes bytes to temp and makes them durable; the reason on failure.
std::optional<std::string> WriteTemporary(const fs::path& temp, std::string_view bytes) {
    // O_TRUNC clears what an interrupted write left behind; O_CLOEXEC keeps the descriptor out of
    // programs the process starts.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText();
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may take only part: if 4,096 of 10,000 bytes go out, the next starts at byte
        // 4,096.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Abandon(fd, temp);
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power loss could leave the new name on data that was never
    // stored.
    if (::fsync(fd) != 0) return Abandon(fd, temp);
    // The -1 keeps Abandon from closing fd again, when its number may already belong to another
    // thread's file.
    if (::close(fd) != 0) return Abandon(-1, temp);
    return std::nullopt;
}

// Makes PreviousFor(file) the file's current content. A hard link costs no copy;
// where links are not allowed the bytes are copied. Both end in a rename, so the
// previous generation is always whole: the older one or this one.
std::optional<std::string> KeepPrevious(const fs::path& file) {
    const fs::path previous = DurableFile::PreviousFor(file);
    const fs::path temp = DurableFile::TemporaryFor(previous);
    ::unlink(temp.c_str());
    // A link leaves the file under its own name as well, so a crash before Replace's last rename
    // still finds it there.
    if (::link(file.c_str(), temp.c_str()) != 0) {
        if (errno == ENOENT) return std::nullopt; // nothing to keep
        FileRead current = FileRead::Of(file, DurableFile::MAX_BYTES);
        if (!current.ok()) return current.error;
        if (auto error = WriteTemporary(temp, current.bytes)) return error;
    }
    if (::rename(temp.c_str(), previous.c_str()) != 0) return Abandon(-1, temp);
    return std::nullopt;
}

} // namespace

fs::path DurableFile::TemporaryFor(const fs::path& file) {
    fs::path temp = file;
    // Appends to the whole name, so save.dat gives save.dat.tmp. Staying in the same folder keeps
    // the rename within one file system.
    temp += ".tmp";
    return temp;
}

fs::path DurableFile::PreviousFor(const fs::path& file) {
    fs::path previous = file;
    previous += ".prev";
    return previous;
}

DurableFile::ReadResult DurableFile::Read(const fs::path& file, std::uintmax_t maxBytes) {
    return FileRead::Of(file, maxBytes);
}

std::optional<std::string> DurableFile::Write(const fs::path& file, std::string_view bytes, WriteOptions options) {
    WriteOutcome outcome = Replace(file, bytes, options);
    if (!outcome.warning.empty()) Log::Warning("[DurableFile] {0}", outcome.warning);
    return outcome.error;
}

DurableFile::WriteOutcome DurableFile::Replace(const fs::path& file, std::string_view bytes, WriteOptions options) {
    WriteOutcome outcome;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    // The error is not looked at: a folder that cannot be used shows up when the temporary fails
    // to open.
    fs::create_directories(folder, ec);
    const fs::path temp = TemporaryFor(file);
    if ((outcome.error = WriteTemporary(temp, bytes))) return outcome;
    if (options.keepPrevious) {
        if (auto error = KeepPrevious(file)) {
            outcome.warning = "cannot keep the previous generation of " + file.string() + ": " + *error;
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        outcome.error = Abandon(-1, temp);
        return outcome;
    }
    // The renames themselves become durable with the folder's entries.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return outcome;
}

DurableFile::MoveResult DurableFile::MoveAside(const fs::path& file, const std::function<fs::path(int)>& nameFor) {
    MoveResult result;
    std::error_code ec;
    for (int n = 1;; ++n) {
        const fs::path aside = nameFor(n);
        // Looks at the link itself, so a dangling link counts as a taken name. nameFor must vary
        // with n, since only a free name ends the search.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            result.error = ec.message();
            return result;
        }
        result.movedTo = aside;
        return result;
    }
}

} // namespace engine
