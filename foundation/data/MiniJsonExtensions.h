#pragma once
// One-call JSON entry points: tables and text dictionaries to JSON text, and
// JSON text to a list or a table. Numbers read back as doubles. They never
// fail loudly: a value that cannot be written or a text that is not the
// expected JSON gives nullopt.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/data/Value.h"

namespace Tolvane {

class MiniJsonExtensions {
public:
    static std::optional<std::string> toJson(const ValueTable& obj);
    // Every value written as a JSON string.
    static std::optional<std::string> toJson(const std::map<std::string, std::string>& obj);
    static std::optional<std::string> toJson(std::span<const std::pair<std::string, std::string>> obj);
    // The parsed value when the text is a JSON array (object), else nullopt.
    static std::optional<ValueList> arrayListFromJson(std::string_view json);
    static std::optional<ValueTable> hashtableFromJson(std::string_view json);
};

} // namespace Tolvane
