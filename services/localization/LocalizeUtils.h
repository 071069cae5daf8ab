#pragma once
// STAND-IN for the localisation service, to be replaced when localisation is
// built: no translations are loaded, so every lookup yields the bare term's
// own text. It keeps the lookup and format interface that date and duration
// texts call, so callers need no change when the real service lands.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Enum.h"

namespace Tolvane {

enum class TermCategory {
    Default = 0,
    Tutorial = 1,
    Menu = 2,
    Game = 3,
    Ending = 4,
    Setting = 5,
    Message = 6,
    Notification = 7,
    Button = 8,
    Loading = 9,
    Shop = 10,
    Leaderboard = 11,
    Achievement = 12,
    Social = 13,
    Card = 14,
    Consumable = 15,
    Avatar = 16,
    Weapon = 17,
    Enemy = 18,
    Rank = 19,
    Cargo = 20,
    Hint = 21,
    Guild = 22,
    Resource = 23,
    World = 24,
    Technology = 25,
    Mission = 26,
    RedeemCode = 27,
    Dungeon = 28,
    Story = 29,
    Intro = 30,
    Inventory = 31,
    Clothing = 32,
    Chest = 33,
    Player = 34,
    Login = 35,
    Editor = 36,
    Review = 37
};
ENGINE_ENUM(TermCategory, "Tolvane.TermCategory", Default, Tutorial, Menu, Game, Ending, Setting, Message, Notification,
            Button, Loading, Shop, Leaderboard, Achievement, Social, Card, Consumable, Avatar, Weapon, Enemy, Rank,
            Cargo, Hint, Guild, Resource, World, Technology, Mission, RedeemCode, Dungeon, Story, Intro, Inventory,
            Clothing, Chest, Player, Login, Editor, Review)

class LocalizeUtils {
public:
    // The term key: the bare term for Default, else "Category/term".
    static std::string GetTerm(TermCategory category, std::string_view term) {
        if (category == TermCategory::Default) return std::string(term);
        return engine::EnumName(category) + "/" + std::string(term);
    }

    // Translation of a categorised key; the key itself while none is loaded.
    static std::string Get(std::string_view key) { return std::string(key); }

    // Lookup under the term key, then the bare term, then the term's text.
    static std::string Get(TermCategory category, std::string_view term) {
        (void)category;
        return std::string(term);
    }

    static bool HasTerm(std::string_view) { return false; }
    static bool HasTerm(TermCategory, std::string_view) { return false; }

    // The translation formatted as a composite format over the arguments; a
    // format failure is logged and the bare term's translation is shown.
    static std::string GetFormatArgs(TermCategory category, std::string_view term,
                                     std::span<const engine::FormatArg> args) {
        const std::string translated = Get(category, term);
        if (auto text = engine::TryFormatArgs(translated, args)) return std::move(*text);
        engine::Log::Error("LocalizeUtils:LocalizeFormat - FormatException at term={0}", translated);
        return Get(term);
    }

    template <class... A> static std::string GetFormat(TermCategory category, std::string_view term, const A&... args) {
        const engine::FormatArg list[] = {engine::FormatArg(args)..., engine::FormatArg()};
        return GetFormatArgs(category, term, std::span<const engine::FormatArg>(list, sizeof...(A)));
    }

    template <class... A> static std::string GetFormat(std::string_view term, const A&... args) {
        return GetFormat(TermCategory::Default, term, args...);
    }
};

} // namespace Tolvane
