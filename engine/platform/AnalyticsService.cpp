/*
 * Both send calls fill in an event and hand it to Record, which turns it into JSON, logs it when
 * debugging is on, appends it to the log file and then stores it in the process-wide state. The
 * file is opened and closed for each event, so nothing is held between sends. A failed append ends
 * in a warning, not in an error for the sender.
 */
#include "engine/platform/AnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

struct State {
    std::vector<AnalyticsEvent> sent;
    bool debug = false;
};

State& state() {
    static State s;
    return s;
}

nlohmann::ordered_json ToJson(const AnalyticsParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& e : params.entries()) {
        // The visitor assigns the held alternative itself, so a bool is written as true or false
        // and a real 1.0 as 1.0, not as the integer 1.
        std::visit([&](const auto& v) { out[e.name] = v; }, e.value);
    }
    return out;
}

// Appends text and a line end as one write. A line torn by an earlier failure
// (a full disk, a kill) is ended first so that it does not swallow this one,
// and a write that fails now is cut back off.
std::optional<std::string> AppendLine(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    // The size, the last-byte check and the cut-back below rely on a regular file; a pipe or
    // device is refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::string("it is not a regular file");
    }
    std::string line;
    // Two extra bytes: one for the line end that may go in front, one for the line's own.
    line.reserve(text.size() + 2);
    char last = '\n';
    if (info.st_size > 0) {
        // The first descriptor is write-only, so looking at the last byte takes a second one. If
        // that byte cannot be read, the file is taken to end cleanly and no extra line end is
        // added.
        const int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (reader < 0 || ::pread(reader, &last, 1, info.st_size - 1) != 1) last = '\n';
        if (reader >= 0) ::close(reader);
    }
    if (last != '\n') line += '\n';
    line += text;
    line += '\n';
    std::size_t written = 0;
    std::optional<std::string> error;
    // A write may take only part of the line, so the loop goes on from what was written; an
    // interrupted call is simply tried again.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Goes back to the size measured before the write, which also removes a line end added in
    // front.
    if (error && written > 0) (void)!::ftruncate(fd, info.st_size);
    // The close can report a late write error, but an earlier error is the one kept.
    if (::close(fd) != 0 && !error) error = std::strerror(errno);
    return error;
}

void Record(AnalyticsEvent event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["kind"] = event.standard ? "standard" : "custom";
    // A custom event gets no "fields" key. An empty params table is written as {}, while no table
    // leaves the key out.
    if (event.standard) line["fields"] = ToJson(event.fields);
    if (event.hasParams) line["params"] = ToJson(event.params);
    // Without indentation, and with line breaks inside strings escaped, the event stays on one
    // line. Invalid UTF-8 is replaced, where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (state().debug) Log::Info("Analytics: {0}", text);
    const auto file = DataFolder::Get() / AnalyticsService::FileName();
    if (auto error = AppendLine(file, text)) {
        Log::Warning("AnalyticsService: cannot append to {0}: {1}", file.string(), *error);
    }
    // Stored even when the append failed. The move comes last because the steps above still read
    // the event.
    state().sent.push_back(std::move(event));
}

} // namespace

AnalyticsParams& AnalyticsParams::Set(std::string_view name, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries_.end()) {
        it->value = std::move(value);
    } else {
        entries_.push_back({std::string(name), std::move(value)});
    }
    return *this;
}

AnalyticsParams& AnalyticsParams::Add(std::string_view name, AnalyticsValue value) {
    if (!Contains(name)) entries_.push_back({std::string(name), std::move(value)});
    return *this;
}

// The pointer leads into the entry vector, so a later append or Clear can leave it dangling.
const AnalyticsValue* AnalyticsParams::Find(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return &e.value;
    }
    return nullptr;
}

void AnalyticsService::SendStandard(std::string_view name, AnalyticsParams fields, const AnalyticsParams* params) {
    AnalyticsEvent event;
    event.name = std::string(name);
    event.standard = true;
    event.fields = std::move(fields);
    if (params) {
        event.params = *params;
        event.hasParams = true;
    }
    Record(std::move(event));
}

void AnalyticsService::SendCustom(std::string_view name, const AnalyticsParams* params) {
    AnalyticsEvent event;
    event.name = std::string(name);
    if (params) {
        event.params = *params;
        event.hasParams = true;
    }
    Record(std::move(event));
}

void AnalyticsService::SetDebug(bool enabled) { state().debug = enabled; }
bool AnalyticsService::debug() { return state().debug; }
const std::vector<AnalyticsEvent>& AnalyticsService::sent() { return state().sent; }
void AnalyticsService::ClearSent() { state().sent.clear(); }

} // namespace engine
