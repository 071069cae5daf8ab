#pragma once
// The analytics service of this desktop build: a local stand-in for the phone's
// analytics library. Every event is kept in memory (for tests) and appended as one
// JSON line to "analytics.jsonl" in the data folder; nothing leaves the machine.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One parameter value: integer, real, bool or text. Decimal amounts are reals.
using AnalyticsValue = std::variant<std::int64_t, double, bool, std::string>;

// An ordered parameter table: names keep the order in which they were first put.
class AnalyticsParams {
public:
    struct Entry {
        std::string name;
        AnalyticsValue value;
    };

    // Replaces the value of an existing name, else appends.
    AnalyticsParams& Set(std::string_view name, AnalyticsValue value);
    // Appends only when the name is not there yet.
    AnalyticsParams& Add(std::string_view name, AnalyticsValue value);
    // Typed forms, so a bool or a real never narrows into an integer.
    AnalyticsParams& Set(std::string_view name, bool value) { return Set(name, AnalyticsValue(value)); }
    AnalyticsParams& Add(std::string_view name, bool value) { return Add(name, AnalyticsValue(value)); }
    AnalyticsParams& Set(std::string_view name, double value) { return Set(name, AnalyticsValue(value)); }
    AnalyticsParams& Add(std::string_view name, double value) { return Add(name, AnalyticsValue(value)); }
    AnalyticsParams& Set(std::string_view name, int value) { return Set(name, AnalyticsValue(std::int64_t{value})); }
    AnalyticsParams& Add(std::string_view name, int value) { return Add(name, AnalyticsValue(std::int64_t{value})); }
    AnalyticsParams& Set(std::string_view name, const char* value) {
        return Set(name, AnalyticsValue(std::string(value)));
    }
    AnalyticsParams& Add(std::string_view name, const char* value) {
        return Add(name, AnalyticsValue(std::string(value)));
    }

    const AnalyticsValue* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// A sent event. Standard events carry the service's own named fields (placement id,
// store type...) in `fields`; custom events only `params`. `hasParams` tells an empty
// table from no table.
struct AnalyticsEvent {
    std::string name;
    bool standard = false;
    AnalyticsParams fields;
    AnalyticsParams params;
    bool hasParams = false;
};

class AnalyticsService {
public:
    static void SendStandard(std::string_view name, AnalyticsParams fields, const AnalyticsParams* params = nullptr);
    static void SendCustom(std::string_view name, const AnalyticsParams* params = nullptr);

    // When on, every event is also logged.
    static void SetDebug(bool enabled);
    static bool debug();

    // Events sent in this process, oldest first (tests).
    static const std::vector<AnalyticsEvent>& sent();
    static void ClearSent();
    // "analytics.jsonl" in the current data folder.
    static std::string FileName() { return "analytics.jsonl"; }
};

} // namespace engine
