#pragma once
// Values, count, name test and name parse of enumerations registered with
// ENGINE_ENUM. Using a type that is not a registered enumeration does not
// compile.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Text.h"
#include "engine/data/Enum.h"

namespace Tolvane {

class EnumUtils {
public:
    // Every declared value in ascending order of the values read as unsigned
    // numbers (a negative value comes last); a value declared under two
    // names is listed twice.
    template <engine::RegisteredEnum T> static std::vector<T> GetValues() {
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::vector<T> values = engine::EnumValues<T>();
        std::stable_sort(values.begin(), values.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values;
    }

    // The number of declared names.
    template <engine::RegisteredEnum T> static int GetCount() {
        return static_cast<int>(engine::EnumOf<T>().Members().size());
    }

    // True when enumStr is exactly (with case) one of the declared names.
    template <engine::RegisteredEnum T> static bool IsDefined(std::string_view enumStr) {
        if (enumStr.empty()) return false;
        return engine::EnumOf<T>().ValueOf(enumStr, false).has_value();
    }

    // A declared name (case ignored unless ignoreCase is false), a decimal
    // number, or names and numbers separated by commas whose values are
    // combined; surrounding white space is ignored. The empty text gives the
    // value 0. Anything else: std::nullopt.
    template <engine::RegisteredEnum T>
    static std::optional<T> TryParse(std::string_view value, bool ignoreCase = true) {
        using Raw = std::underlying_type_t<T>;
        if (value.empty()) return static_cast<T>(0);
        std::uint64_t bits = 0;
        std::size_t start = 0;
        while (start <= value.size()) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            const std::string_view piece = engine::text::TrimSpace(value.substr(start, comma - start));
            start = comma + 1;
            if (piece.empty()) return std::nullopt;
            const char c = piece.front();
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
                const std::string_view digits = c == '+' ? piece.substr(1) : piece;
                Raw number{};
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
                if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
                bits |= static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
            } else if (auto named = engine::EnumOf<T>().ValueOf(piece, ignoreCase)) {
                bits |= static_cast<std::uint64_t>(*named);
            } else {
                return std::nullopt;
            }
        }
        return static_cast<T>(static_cast<Raw>(bits));
    }

    // As TryParse, but a text that names no value throws std::invalid_argument
    // (test with IsDefined first where that must not happen).
    template <engine::RegisteredEnum T> static T Parse(std::string_view value, bool ignoreCase = true) {
        if (auto parsed = TryParse<T>(value, ignoreCase)) return *parsed;
        throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found in " +
                                    engine::EnumOf<T>().ShortName() + ".");
    }
};

} // namespace Tolvane
