#pragma once
// Player-facing texts that foundation code builds (durations and the like) are
// terms of the localisation service, which sits above this layer. The service
// registers its formatter at start; until then a term is formatted as written.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace Tolvane {

class TermTexts {
public:
    // Translates `term` and formats the translation over `args`.
    using Formatter = std::string (*)(std::string_view term, std::span<const engine::FormatArg> args);
    static inline Formatter formatter = nullptr;

    static std::string FormatArgs(std::string_view term, std::span<const engine::FormatArg> args);

    template <class... A> static std::string Format(std::string_view term, const A&... args) {
        const engine::FormatArg list[] = {engine::FormatArg(args)..., engine::FormatArg()};
        return FormatArgs(term, std::span<const engine::FormatArg>(list, sizeof...(A)));
    }
};

} // namespace Tolvane
