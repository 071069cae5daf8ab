/*
 * Writes an int array as joined text and reads it back through the DataUtils parsers, giving up at
 * the first part that does not parse.
 */
#include "foundation/data/ConversionUtils.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "foundation/data/DataUtils.h"

namespace Tolvane {

std::string ConversionUtils::SetIntArray(std::span<const int> intArray) {
    std::string out;
    for (std::size_t i = 0; i < intArray.size(); ++i) {
        if (i > 0) out += '|';
        out += std::to_string(intArray[i]);
    }
    return out;
}

std::optional<std::vector<int>> ConversionUtils::GetIntArray(std::string_view text) {
    std::vector<int> out;
    // Split returns one empty part for an empty text, which would fail the parse below, so this
    // case must leave first.
    if (text.empty()) return out;
    const auto parts = DataUtils::Split(text, '|');
    out.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (auto v = DataUtils::TryParseInt(parts[i])) {
            out.push_back(*v);
            continue;
        }
        // Tell an out-of-range number from a text that is no number at all.
        const bool overflow = DataUtils::TryParseDouble(parts[i]).has_value() &&
                              std::all_of(parts[i].begin(), parts[i].end(), [](char c) {
                                  // Only signs, digits and spaces count as overflow: "3000000000"
                                  // is reported as outside the range, while "1.5" or "1e3" is
                                  // reported as not an integer.
                                  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ' ';
                              });
        engine::Log::Error("[ConversionUtils] : GetIntArray - {0} at index {1}: \"{2}\"",
                           overflow ? "Value outside the int range" : "Not an integer", i, parts[i]);
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<int>> ConversionUtils::GetIntArray(std::string_view text, int defaultValue, int defaultSize) {
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    if (text.empty()) return std::vector<int>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    return GetIntArray(text);
}

} // namespace Tolvane
