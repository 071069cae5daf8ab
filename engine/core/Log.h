#pragma once
// The engine log: three levels, composite-format messages, pluggable sinks.
// With arguments the message is a composite format; without, it is plain text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    template <class... A> static void Info(std::string_view format, const A&... args) {
        Write(LogLevel::Info, format, args...);
    }
    template <class... A> static void Warning(std::string_view format, const A&... args) {
        Write(LogLevel::Warning, format, args...);
    }
    template <class... A> static void Error(std::string_view format, const A&... args) {
        Write(LogLevel::Error, format, args...);
    }
    template <class... A> static void Write(LogLevel level, std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            Emit(level, std::string(format));
        } else {
            Emit(level, Format(format, args...));
        }
    }

    static void Emit(LogLevel level, std::string message);
    // Sinks receive every entry; returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // The default sink writes to stderr; tests and quiet runs switch it off.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

// Collects log entries while it lives (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view substring) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    int token_ = 0;
    std::vector<LogEntry> entries_;
};

} // namespace engine
