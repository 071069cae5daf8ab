/*
 * Translates enum member names to numbers and back by scanning a member list in declaration order,
 * and keeps one process-wide list of known enum descriptions. Parsing splits a text at commas,
 * resolves each part as a number or through the name lookup, and ORs the results. The registry
 * holds pointers only, and both of its operations lock the same mutex.
 */
#include "engine/data/Enum.h"

#include <charconv>
#include <mutex>

#include "engine/core/Text.h"

namespace engine {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

struct Registry {
    std::mutex mutex;
    std::vector<const EnumInfo*> infos; // registration order
};

// Built on first use: ENGINE_ENUM calls Enums::Add while globals are being initialized, when a
// plain global registry might not exist yet.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

EnumInfo::EnumInfo(std::string fullName, std::vector<EnumMember> members)
    : fullName_(std::move(fullName)), members_(std::move(members)) {}

std::string EnumInfo::ShortName() const {
    // Nested types use '+' between the outer and the inner name.
    size_t cut = fullName_.find_last_of(".+");
    return cut == std::string::npos ? fullName_ : fullName_.substr(cut + 1);
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& m : members_) {
        // Points into members_, so it is valid only as long as this EnumInfo.
        if (m.value == value) return &m.name;
    }
    return nullptr;
}

// The exact pass covers all members first: with members "on" and "On", "On" finds the second even
// when case is ignored.
std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const auto& m : members_) {
        if (m.name == name) return m.value;
    }
    if (ignoreCase) {
        for (const auto& m : members_) {
            if (EqualsIgnoreCase(m.name, name)) return m.value;
        }
    }
    return std::nullopt;
}

// With A = 1, "A, 4" gives 1 | 4 = 5. An empty part, as in "A,", fails the whole text.
std::optional<std::int64_t> EnumInfo::ParseNameOrNumber(std::string_view text, bool ignoreCase) const {
    std::int64_t result = 0;
    bool any = false;
    while (true) {
        size_t comma = text.find(',');
        std::string_view part = text::TrimSpace(text.substr(0, comma));
        if (part.empty()) return std::nullopt;
        std::int64_t value = 0;
        const char first = part[0];
        if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
            // from_chars takes a minus sign but no plus.
            std::string_view digits = first == '+' ? part.substr(1) : part;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The number must fill the part: "12x" is refused, as is a value beyond 64 bits.
            if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
        } else if (auto v = ValueOf(part, ignoreCase)) {
            value = *v;
        } else {
            return std::nullopt;
        }
        result = any ? (result | value) : value;
        any = true;
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    return result;
}

// Keeps the pointer, so info must outlive the registry's use. A full name already present is
// refused and the earlier entry stays.
bool Enums::Add(const EnumInfo* info) {
    if (!info) return false;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const EnumInfo* known : r.infos) {
        if (known == info || known->FullName() == info->FullName()) return false;
    }
    r.infos.push_back(info);
    return true;
}

const EnumInfo* Enums::Find(std::string_view fullOrShortName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const EnumInfo* info : r.infos) {
        if (info->FullName() == fullOrShortName) return info;
    }
    // Short names may collide; the first registered wins.
    for (const EnumInfo* info : r.infos) {
        if (info->ShortName() == fullOrShortName) return info;
    }
    return nullptr;
}

} // namespace engine
