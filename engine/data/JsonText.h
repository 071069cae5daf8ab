#pragma once
// JSON parsing for every file the program reads, from the data folder or the
// assets. A document nested deeper than MAX_DEPTH is refused before the library
// sees it (copying, dumping and comparing its values recurse once per level, so
// a hostile file could exhaust the stack), and whatever the library throws
// (syntax, numbers beyond a double's range, bad UTF-8) becomes a reason.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
public:
    // Far deeper than any file of ours (a scene nests objects 100 deep, two
    // levels each), far shallower than what a recursion can survive.
    static constexpr int MAX_DEPTH = 512;

    // The document, or nothing with the reason in why.
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string* why = nullptr) {
        if (!DepthWithin(text, MAX_DEPTH)) {
            if (why) *why = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
            return std::nullopt;
        }
        try {
            return Json::parse(text.begin(), text.end());
        } catch (const std::exception& e) {
            if (why) *why = e.what();
        } catch (...) {
            if (why) *why = "not valid JSON";
        }
        return std::nullopt;
    }

    // Whether arrays and objects nest at most limit levels (strings skipped);
    // says nothing else about the text.
    static bool DepthWithin(std::string_view text, int limit);
};

} // namespace engine
