#include "services/localization/LocalizeUtils.h"

#include "foundation/text/TermTexts.h"

namespace {
// Foundation texts reach the terms through their own hook, since this layer sits above them.
[[maybe_unused]] const bool termHookRegistered = [] {
    Tolvane::TermTexts::formatter = [](std::string_view term, std::span<const engine::FormatArg> args) {
        return Tolvane::LocalizeUtils::GetFormatArgs(Tolvane::TermCategory::Default, term, args);
    };
    return true;
}();
} // namespace
