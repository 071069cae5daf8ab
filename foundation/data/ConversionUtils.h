#pragma once
// An int array kept as one '|'-joined text, strictly read back: one bad part
// fails the whole read.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class ConversionUtils {
public:
    // The empty text for an empty array.
    static std::string SetIntArray(std::span<const int> intArray);
    // The empty text gives an empty array; a part that is no 32-bit integer
    // (an empty part included) is logged and fails the read (nullopt).
    static std::optional<std::vector<int>> GetIntArray(std::string_view text);
    // As above, but the empty text gives defaultSize copies of defaultValue.
    static std::optional<std::vector<int>> GetIntArray(std::string_view text, int defaultValue, int defaultSize);
};

} // namespace Tolvane
