/*
 * Hands whole-file writes to one background thread, so callers need not wait for the disk. Submit
 * stores the bytes in the file's slot and puts its key in a queue; the thread takes keys in order,
 * writes through DurableFile::Replace with the mutex released, then records the result in the
 * slot. Newer bytes for a file take the place of those still waiting. A failed write keeps its
 * bytes until a Submit, Retry or Discard. One mutex guards slots, queue and flags, and two
 * condition variables wake the thread and the waiting callers.
 */
#include "engine/platform/DurableWriter.h"

#include <pthread.h>
#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Bytes {
    std::string bytes;
    DurableWriteOptions options;
};

struct FileSlot {
    fs::path file;
    // The bytes the thread is working on. Submit leaves them alone and fills only queued.
    std::optional<Bytes> writing;
    std::optional<Bytes> queued; // waiting for the thread, or kept after a failure
    bool failed = false;
    std::string error;
    std::string warning;
    // Set by a successful write; a failed one leaves the earlier identity in place.
    FileIdentity written;

    // A failed slot is not busy, so Wait returns instead of hanging until somebody retries.
    bool busy() const { return writing || (queued && !failed); }
};

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            // Run returns only once the queue is empty, so the join waits for queued writes. Bytes
            // kept after a failure are not in the queue and are lost with the object.
            stopping = true;
        }
        work.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Submit(const fs::path& file, std::string bytes, DurableWriteOptions options) {
        {
            std::lock_guard lock(mutex);
            FileSlot& slot = slots[file.string()];
            slot.file = file;
            if (slot.queued) {
                // The queued bytes never reach the disk: the file they would have
                // replaced is the one these replace, so their wish stands.
                slot.queued->bytes = std::move(bytes);
                // A waiting slot already has its key in the queue, and a second one would find
                // nothing to write. A failed slot lost its key when the thread took it, so it is
                // queued again.
                if (slot.failed) {
                    slot.failed = false;
                    slot.error.clear();
                    order.push_back(file.string());
                }
            } else {
                slot.queued = Bytes{std::move(bytes), options};
                order.push_back(file.string());
            }
            // The first write starts the thread. Run begins by taking the mutex held here, so it
            // cannot see the slot half filled.
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        work.notify_one();
    }

    template <class Done> void WaitUntil(Done done) {
        std::unique_lock lock(mutex);
        // The condition is tested with the mutex held, so it may read the slots.
        idle.wait(lock, [&] { return done(); });
    }

    // Needs the mutex held. The flag counts too, because a key leaves the queue before its write
    // begins.
    bool Idle() const { return order.empty() && !writingNow; }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return stopping || !order.empty(); });
            if (order.empty()) return; // stopping, and every queued write done
            const std::string key = std::move(order.front());
            order.pop_front();
            FileSlot& slot = slots[key];
            slot.writing = std::move(slot.queued);
            slot.queued.reset();
            writingNow = true;
            const fs::path file = slot.file;
            // Stays valid while unlocked: no slot is erased, and unordered_map keeps its elements
            // in place when it grows.
            const Bytes& job = *slot.writing;
            lock.unlock();
            DurableFile::WriteOutcome outcome = DurableFile::Replace(file, job.bytes, job.options);
            // Only this thread replaces the file while its bytes are queued: what it finds now is what it wrote.
            const FileIdentity written = outcome.error ? FileIdentity{} : FileIdentity::Of(file);
            lock.lock();
            FileSlot& done = slots[key];
            if (!outcome.error) {
                ++writes;
                done.warning = std::move(outcome.warning);
                done.written = written;
            } else if (done.queued) {
                // Newer bytes replace the same unchanged file.
                done.queued->options.keepPrevious = done.writing->options.keepPrevious;
            } else {
                // With no newer bytes, the failed ones go back to queued, where PendingBytes still
                // finds them. The key is not queued again, so a lasting error does not make the
                // thread loop.
                done.queued = std::move(done.writing);
                done.failed = true;
                done.error = std::move(*outcome.error);
            }
            done.writing.reset();
            writingNow = false;
            // Wakes all waiters, since each may be waiting for a different file.
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable idle;
    std::unordered_map<std::string, FileSlot> slots;
    std::deque<std::string> order;
    bool writingNow = false;
    bool stopping = false;
    std::uint64_t writes = 0;
    std::thread thread;
};

std::unique_ptr<Writer>& Instance() {
    static std::unique_ptr<Writer> writer;
    return writer;
}

// A fork copies only the forking thread. The parent's writes are finished first
// and the writer held still, so the child inherits no write half done; the child
// then drops the copy, whose thread does not exist there (nor may it be joined),
// and starts its own when it first writes.
void BeforeFork() {
    if (Writer* w = Instance().get()) {
        std::unique_lock lock(w->mutex);
        w->idle.wait(lock, [&] { return w->Idle(); });
        // Gives up ownership without unlocking: the mutex stays held across the fork until
        // AfterForkInParent unlocks it on the same thread.
        lock.release();
    }
}
void AfterForkInParent() {
    if (Writer* w = Instance().get()) w->mutex.unlock();
}
void AfterForkInChild() {
    // Leaked on purpose: destroying it would join a thread that is not there.
    (void)Instance().release();
}

Writer& TheWriter() {
    // The static registers the handlers once, before the first Writer exists.
    static const bool forkHandlers = ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild) == 0;
    (void)forkHandlers;
    std::unique_ptr<Writer>& writer = Instance();
    if (!writer) writer = std::make_unique<Writer>();
    return *writer;
}

} // namespace

FileIdentity FileIdentity::Of(const fs::path& file) {
    FileIdentity id;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return id;
    id.present = true;
    id.device = static_cast<std::uint64_t>(info.st_dev);
    id.inode = static_cast<std::uint64_t>(info.st_ino);
    id.size = static_cast<std::int64_t>(info.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2,000,000,005.
    id.mtimeNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    id.ctimeNs = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return id;
}

void DurableWriter::Submit(const fs::path& file, std::string bytes, DurableWriteOptions options) {
    TheWriter().Submit(file, std::move(bytes), options);
}

void DurableWriter::Wait(const fs::path& file) {
    Writer* w = Instance().get();
    if (!w) return;
    const std::string key = file.string();
    w->WaitUntil([&] {
        const auto it = w->slots.find(key);
        // A file never submitted counts as done. A failed write also ends the wait, so StateOf has
        // to be asked how it went.
        return it == w->slots.end() || !it->second.busy();
    });
}

void DurableWriter::WaitAll() {
    Writer* w = Instance().get();
    if (!w) return;
    w->WaitUntil([&] { return w->Idle(); });
}

DurableWriter::State DurableWriter::StateOf(const fs::path& file) {
    State state;
    Writer* w = Instance().get();
    if (!w) return state;
    std::lock_guard lock(w->mutex);
    const auto it = w->slots.find(file.string());
    if (it == w->slots.end()) return state;
    state.busy = it->second.busy();
    if (it->second.failed) state.failure = it->second.error;
    state.warning = it->second.warning;
    state.written = it->second.written;
    return state;
}

std::optional<std::string> DurableWriter::PendingBytes(const fs::path& file) {
    Writer* w = Instance().get();
    if (!w) return std::nullopt;
    std::lock_guard lock(w->mutex);
    const auto it = w->slots.find(file.string());
    if (it == w->slots.end()) return std::nullopt;
    // Queued bytes are newer than those being written, so they are looked at first.
    if (it->second.queued) return it->second.queued->bytes;
    if (it->second.writing) return it->second.writing->bytes;
    return std::nullopt;
}

bool DurableWriter::Retry(const fs::path& file) {
    Writer* w = Instance().get();
    if (!w) return false;
    {
        std::lock_guard lock(w->mutex);
        const auto it = w->slots.find(file.string());
        // A failed slot still holds its bytes in queued, so putting the key back is all a retry
        // needs.
        if (it == w->slots.end() || !it->second.failed) return false;
        it->second.failed = false;
        it->second.error.clear();
        w->order.push_back(file.string());
    }
    w->work.notify_one();
    return true;
}

void DurableWriter::Discard(const fs::path& file) {
    Writer* w = Instance().get();
    if (!w) return;
    std::lock_guard lock(w->mutex);
    const auto it = w->slots.find(file.string());
    // Only a failed slot may be emptied: a waiting one has its key in the queue, and the thread
    // would take it and find no bytes.
    if (it == w->slots.end() || !it->second.failed) return;
    it->second.queued.reset();
    it->second.failed = false;
    it->second.error.clear();
}

void DurableWriter::ClearWarning(const fs::path& file) {
    Writer* w = Instance().get();
    if (!w) return;
    std::lock_guard lock(w->mutex);
    const auto it = w->slots.find(file.string());
    if (it != w->slots.end()) it->second.warning.clear();
}

std::uint64_t DurableWriter::writesDone() {
    Writer* w = Instance().get();
    if (!w) return 0;
    std::lock_guard lock(w->mutex);
    // Counts successful replacements, not submissions: three quick submissions for one file may
    // add just one.
    return w->writes;
}

} // namespace engine
