/*
 * Formats a term with the registered formatter, else with the engine, else returns the term
 * unformatted.
 */
#include "foundation/text/TermTexts.h"

namespace Tolvane {

std::string TermTexts::FormatArgs(std::string_view term, std::span<const engine::FormatArg> args) {
    if (formatter) return formatter(term, args);
    if (auto text = engine::TryFormatArgs(term, args)) return std::move(*text);
    return std::string(term);
}

} // namespace Tolvane
