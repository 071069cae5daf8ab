#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Fails with the reason after closing fd and removing the temporary.
std::optional<std::string> Abandon(int fd, const fs::path& temp) {
    const std::string error = ErrnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return error;
}

} // namespace

fs::path DurableFile::TemporaryFor(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

DurableFile::ReadResult DurableFile::Read(const fs::path& file) {
    ReadResult result;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = ReadStatus::Failed;
        result.error = ErrnoText();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        result.error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return result;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = ReadStatus::Failed;
        result.error = ErrnoText();
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Failed;
            result.error = ErrnoText();
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::optional<std::string> DurableFile::Write(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path temp = TemporaryFor(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Abandon(fd, temp);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return Abandon(fd, temp);
    if (::close(fd) != 0) return Abandon(-1, temp);
    if (::rename(temp.c_str(), file.c_str()) != 0) return Abandon(-1, temp);
    // The rename itself becomes durable with the folder's entry.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

DurableFile::MoveResult DurableFile::MoveAside(const fs::path& file, const std::function<fs::path(int)>& nameFor) {
    MoveResult result;
    std::error_code ec;
    for (int n = 1;; ++n) {
        const fs::path aside = nameFor(n);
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
