/*
 * Wraps the Json class for callers that hold a table or text pairs, or that expect one particular
 * container back. The writers build the braces and commas themselves and leave escaping and nested
 * values to Json, giving up at the first failure. The readers parse the whole text first, then
 * check the kind of its root.
 */
#include "foundation/data/MiniJsonExtensions.h"

#include "foundation/data/Json.h"

namespace Tolvane {

namespace {

template <class Range> std::optional<std::string> TextDictionaryToJson(const Range& entries) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ',';
        first = false;
        if (!Json::WriteString(key, out)) return std::nullopt;
        out += ':';
        if (!Json::WriteString(value, out)) return std::nullopt;
    }
    out += '}';
    return out;
}

} // namespace

std::optional<std::string> MiniJsonExtensions::toJson(const ValueTable& obj) {
    std::string out;
    // A guess of 64 bytes per entry plus two braces, 194 for three entries; it just saves
    // reallocations, and longer text still fits.
    out.reserve(64 * obj.size() + 2);
    // The table is written in place, without copying it into a Value.
    out += '{';
    bool first = true;
    for (const auto& [key, value] : obj) {
        if (!first) out += ',';
        first = false;
        if (!Json::WriteString(key, out)) return std::nullopt;
        out += ':';
        if (!Json::WriteTo(value, out)) return std::nullopt;
    }
    out += '}';
    return out;
}

std::optional<std::string> MiniJsonExtensions::toJson(const std::map<std::string, std::string>& obj) {
    return TextDictionaryToJson(obj);
}

// Pairs keep the given order and repeated keys are written each time, unlike the map overload,
// whose keys are unique and sorted.
std::optional<std::string> MiniJsonExtensions::toJson(std::span<const std::pair<std::string, std::string>> obj) {
    return TextDictionaryToJson(obj);
}

std::optional<ValueList> MiniJsonExtensions::arrayListFromJson(std::string_view json) {
    auto value = Json::Parse(json, JsonNumbers::Doubles);
    // Valid JSON of another kind is refused too: {} gives nullopt here, while [] gives an empty
    // list.
    if (!value || !value->AsList()) return std::nullopt;
    return std::move(*value->AsList());
}

std::optional<ValueTable> MiniJsonExtensions::hashtableFromJson(std::string_view json) {
    auto value = Json::Parse(json, JsonNumbers::Doubles);
    if (!value || !value->AsTable()) return std::nullopt;
    return std::move(*value->AsTable());
}

} // namespace Tolvane
