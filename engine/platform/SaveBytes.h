#pragma once
// A save file held in memory (a copy from elsewhere, or one being built): typed
// reads of one key from its bytes, and the bytes of a save of the serializer's
// format built from typed writes, without touching any file.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonText.h"
#include "engine/platform/SaveTypes.h"

namespace engine {

class SaveBytes {
public:
    // The value of key in a save's bytes; nothing when the bytes are not a save of
    // this format, or the key is absent or holds another type.
    template <SaveStorable T> static std::optional<T> Load(std::string_view key, std::string_view bytes) {
        const std::optional<std::string> text = ValueText(key, SaveType<T>::Tag(), bytes);
        if (!text) return std::nullopt;
        const std::optional<nlohmann::json> j = JsonText::Parse(*text);
        return j ? SaveType<T>::FromJson(*j) : std::nullopt;
    }
    static std::optional<std::string> ValueText(std::string_view key, const std::string& tag, std::string_view bytes);

    // Appends an entry (keys are written in this order; give each once).
    template <SaveStorable T> SaveBytes& Write(std::string_view key, const T& value) {
        entries_.emplace_back(std::string(key), SaveType<T>::Tag(),
                              SaveType<T>::ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return *this;
    }
    // The bytes of a save holding the entries written.
    std::string ToBytes() const;

private:
    std::vector<std::tuple<std::string, std::string, std::string>> entries_;
};

} // namespace engine
