/*
 * Claims a folder for this process with a non-blocking flock on a file inside it, and keeps the
 * descriptor open because closing it would give the lock up. The file's text only names the
 * holder; its mere existence locks nothing.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "engine/core/FileRead.h"

namespace engine {

namespace {

// Lock descriptors by folder, open until the process ends.
std::map<std::filesystem::path, int>& Held() {
    static std::map<std::filesystem::path, int> held;
    return held;
}

} // namespace

bool InstanceLock::Acquire(const std::filesystem::path& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
    if (ec) key = folder;
    // flock belongs to the open file, so opening and locking it a second time would clash with
    // this process's own lock.
    if (Held().count(key)) return true;
    const std::filesystem::path file = folder / FILE_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) {
            why = "cannot lock " + file.string() + ": " + std::strerror(error);
            return false;
        }
        const FileRead holder = FileRead::Of(file, 64);
        std::string pid = holder.ok() ? holder.bytes : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        why = "another quillrun" + (pid.empty() ? std::string() : " (process " + pid + ")") + " is using " +
              folder.string();
        return false;
    }
    // Who holds it, for the message of the next one.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or "678\n" written over "12345\n" would leave "5\n" behind. A failure here is
    // ignored: the lock holds without the text.
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    Held()[key] = fd;
    return true;
}

} // namespace engine
