/*
 * Reads a whole regular file into memory under a byte limit and reports the outcome as a status
 * with a message. The path is checked with stat, opened, checked again through the descriptor and
 * then read in chunks counted against the limit. Once the file is open, each way out closes the
 * descriptor.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

FileRead Failure(FileRead::Status status, std::string error) {
    FileRead result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

std::string TooLargeText(std::uintmax_t maxBytes) { return "it is larger than " + FileRead::SizeText(maxBytes); }

} // namespace

// A larger unit is used only when it divides exactly, so 1536 reads "1536 bytes" and 2048 reads "2
// KB".
std::string FileRead::SizeText(std::uintmax_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

FileRead FileRead::Of(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist; the
        // default result already says Missing.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead{};
        return Failure(Status::Failed, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure(Status::NotAFile, S_ISDIR(info.st_mode) ? "it is a folder, not a file"
                                                               : "it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Failure(Status::TooLarge, TooLargeText(maxBytes));
    // O_NONBLOCK: a regular file swapped for a pipe after the stat must not hang the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Failure(Status::Failed, std::strerror(errno));
    struct stat opened {};
    // The path may have been swapped since the stat, so the type is taken again from what was
    // opened.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Failure(Status::NotAFile, "it is not a regular file");
    }
    FileRead result;
    result.bytes.reserve(static_cast<std::size_t>(opened.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal cut in before any data came; read again.
            if (errno == EINTR) continue;
            // Taken before close, which may change errno.
            const std::string error = std::strerror(errno);
            ::close(fd);
            return Failure(Status::Failed, error);
        }
        // A file that grows while it is read is held to the same limit.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Failure(Status::TooLarge, TooLargeText(maxBytes));
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = Status::Ok;
    return result;
}

} // namespace engine
