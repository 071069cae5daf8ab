#pragma once
// JSON text to Value and back. Reading runs nlohmann-json's parser straight
// into Values (no intermediate document); writing is a direct compact writer.
// Bridges to nlohmann::ordered_json serve code that holds documents already.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "foundation/data/Value.h"

namespace Tolvane {

// How JSON numbers come back: all as doubles (the form the game's readers
// expect), or integers exactly (Int32 when they fit, else Int64) and the rest
// as doubles.
enum class JsonNumbers { Doubles, Exact };

class Json {
public:
    // nullopt for a text that is not one valid JSON value (trailing text
    // included) or that nests arrays and objects more than 512 deep.
    static std::optional<Value> Parse(std::string_view text, JsonNumbers numbers = JsonNumbers::Doubles);
    // Compact JSON; nullopt when a value cannot be written (NaN or infinite
    // numbers, texts that are not UTF-8).
    static std::optional<std::string> Write(const Value& value);
    // Appends to out; false (out then partly written) on a value that cannot be written.
    static bool WriteTo(const Value& value, std::string& out);
    static bool WriteString(std::string_view text, std::string& out);

    static nlohmann::ordered_json ToOrderedJson(const Value& value);
    static Value FromOrderedJson(const nlohmann::ordered_json& json, JsonNumbers numbers = JsonNumbers::Doubles);
};

} // namespace Tolvane
