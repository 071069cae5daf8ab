/*
 * Turns a message into a LogEntry, writes it to stderr when the console is on, then passes it to
 * the registered sinks on the calling thread. The sink list sits in one process-wide state behind
 * a mutex, while the console switch and each sink's alive flag are atomics read without that lock.
 * LogCapture is a sink tied to a lifetime: it registers in its constructor and unregisters by
 * token in its destructor.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Shared, so a snapshot taken in Emit keeps the function object alive after RemoveSink has dropped
// the slot from the list.
struct SinkSlot {
    int token = 0;
    Log::Sink sink;
    std::atomic<bool> alive{true};
};

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<SinkSlot>> sinks;
    int nextToken = 1;
    std::atomic<bool> console{true};

    LogState() {
        // Read once, when State() is first used; a later change of the variable has no effect.
        // Only the exact value 1 silences the console, and SetConsoleEnabled can still turn it
        // back on.
        const char* quiet = std::getenv("QUILLRUN_QUIET_LOG");
        if (quiet && std::strcmp(quiet, "1") == 0) console = false;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Info";
}

// A sink that logs re-enters Emit; past this depth entries are dropped so a
// sink cannot recurse without end.
constexpr int MAX_EMIT_DEPTH = 4;
// Counted per thread, so nesting on one thread does not drop entries of another. With a sink that
// logs on every entry, the calls at depth 0 to 3 go out and the fifth returns.
thread_local int emitDepth = 0;

} // namespace

void Log::Emit(LogLevel level, std::string message) {
    LogState& state = State();
    if (emitDepth >= MAX_EMIT_DEPTH) return;
    ++emitDepth;
    const LogEntry entry{level, std::move(message)};
    if (state.console.load(std::memory_order_relaxed)) {
        std::string line;
        // The longest level, Warning, adds 11 characters: 7 for the name, 3 for the brackets and
        // space, 1 for the newline.
        line.reserve(entry.message.size() + 12);
        line += '[';
        line += LevelName(level);
        line += "] ";
        line += entry.message;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Sinks run on a snapshot, outside the lock: a sink may add or remove sinks
    // (itself included); one removed meanwhile is skipped.
    std::vector<std::shared_ptr<SinkSlot>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        snapshot = state.sinks;
    }
    for (const auto& slot : snapshot) {
        if (!slot->alive.load()) continue;
        try {
            slot->sink(entry);
        } catch (...) {
            // A faulty sink must not break the caller nor the other sinks.
        }
    }
    --emitDepth;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    auto slot = std::make_shared<SinkSlot>();
    slot->sink = std::move(sink);
    std::lock_guard lock(state.mutex);
    slot->token = state.nextToken++;
    state.sinks.push_back(std::move(slot));
    // The local pointer was moved into the list, so the token is read back from there, still under
    // the lock.
    return state.sinks.back()->token;
}

void Log::RemoveSink(int token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.sinks.begin(); it != state.sinks.end(); ++it) {
        if ((*it)->token == token) {
            (*it)->alive = false;
            state.sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

bool Log::ConsoleEnabled() { return State().console; }

LogCapture::LogCapture() {
    token_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    for (const auto& e : entries_) {
        if (e.level == level && e.message.find(substring) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) {
        if (e.level == level) ++n;
    }
    return n;
}

} // namespace engine
