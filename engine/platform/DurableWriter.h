#pragma once
// The data folder's writer thread: the stores hand it the whole new bytes of a
// file and it replaces the file through DurableFile (temporary, fsync, rename,
// folder fsync) off the frame. Bytes handed over for a file whose write has not
// started replace the older ones: the newest bytes of a file win. A write that
// fails keeps its bytes until the file's store hands over newer ones, retries
// it or discards it; the thread never logs (log sinks are not thread-safe), the
// stores report outcomes on the main thread. A forked child starts with no
// pending writes and a thread of its own. Submit and the queries are for the
// main thread; the waits may be called from anywhere but the writer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/DurableFile.h"

namespace engine {

// What a file on disk is (device, inode, size, times), to notice a file changed
// behind a reader's cache; present false when there is none.
struct FileIdentity {
    bool present = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const FileIdentity&) const = default;
    static FileIdentity Of(const std::filesystem::path& file);
};

class DurableWriter {
public:
    // What the writer knows of one file.
    struct State {
        bool busy = false;                  // bytes queued or being written
        std::optional<std::string> failure; // the last write failed, its bytes kept: why
        std::string warning;                // the last finished write succeeded with this warning
        FileIdentity written;               // the file as the last successful write left it
    };

    // Queues bytes to replace file. options.keepPrevious describes the file as it
    // will be once every earlier write of it has been done; where those fail, the
    // earlier writes' wish wins (a previous generation is never a file nobody
    // found good).
    static void Submit(const std::filesystem::path& file, std::string bytes, DurableWriteOptions options = {});

    // Returns once file (or every file) has nothing queued or being written.
    static void Wait(const std::filesystem::path& file);
    static void WaitAll();

    static State StateOf(const std::filesystem::path& file);
    // The bytes queued, being written or kept after a failure, newest first.
    static std::optional<std::string> PendingBytes(const std::filesystem::path& file);
    // Queues a failed write again; false when there was none.
    static bool Retry(const std::filesystem::path& file);
    // Forgets a failed write (its file was written, deleted or moved another way).
    static void Discard(const std::filesystem::path& file);
    // Clears a finished write's warning once it has been reported.
    static void ClearWarning(const std::filesystem::path& file);

    // Successful writes since the process started, for tests and benchmarks.
    static std::uint64_t writesDone();
};

} // namespace engine
