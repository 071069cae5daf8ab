#pragma once
// LocalizeUtils: every text a player reads is looked up here, under the key
// "Category/term" (the bare term for Default), falling back to the bare term's
// translation and at last to the term's own text, so a missing translation shows
// English and never an empty label. Also the current language as `Language`, its
// change with `languageChangedEvent`, and sale-percentage texts.
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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

enum class Language {
    English = 0,
    Spanish = 1,
    French = 2,
    Italian = 3,
    Portuguese = 4,
    German = 5,
    Turkish = 6,
    Russian = 7,
    ChineseTraditional = 8,
    ChineseSimplified = 9,
    Japanese = 10,
    Korean = 11,
    Vietnamese = 12,
    Thai = 13,
    Arabic = 14
};
ENGINE_ENUM(Language, "Tolvane.Language", English, Spanish, French, Italian, Portuguese, German, Turkish, Russian,
            ChineseTraditional, ChineseSimplified, Japanese, Korean, Vietnamese, Thai, Arabic)

class LocalizeUtils {
public:
    // The term key: the bare term for Default, else "Category/term".
    static std::string GetTerm(TermCategory category, std::string_view term);
    template <engine::RegisteredEnum E> static std::string GetTerm(TermCategory category, E term) {
        return GetTerm(category, engine::EnumName(term));
    }

    // Translation of a categorised key; the key itself when missing or empty; "" for "".
    static std::string Get(std::string_view key);
    static std::string Get(std::string_view key, Language language);
    // Lookup under the term key, then the bare term, then the term's text.
    static std::string Get(TermCategory category, std::string_view term);
    static std::string Get(TermCategory category, std::string_view term, Language language);
    template <engine::RegisteredEnum E> static std::string Get(TermCategory category, E term) {
        return Get(category, engine::EnumName(term));
    }

    static bool HasTerm(std::string_view key);

    // When the text's object localises itself, its term becomes GetTerm(category, term);
    // otherwise nothing happens.
    static void SetLocalizeText(engine::Component* text, TermCategory category, std::string_view term);
    static bool HasTerm(TermCategory category, std::string_view term) { return HasTerm(GetTerm(category, term)); }

    // The translation formatted as a composite format over the arguments; a
    // format failure is logged and the bare term's translation is shown.
    static std::string GetFormatArgs(TermCategory category, std::string_view term,
                                     std::span<const engine::FormatArg> args);
    template <class... A> static std::string GetFormat(TermCategory category, std::string_view term, const A&... args) {
        const engine::FormatArg list[] = {engine::FormatArg(args)..., engine::FormatArg()};
        return GetFormatArgs(category, term, std::span<const engine::FormatArg>(list, sizeof...(A)));
    }
    template <class... A> static std::string GetFormat(std::string_view term, const A&... args) {
        return GetFormat(TermCategory::Default, term, args...);
    }

    // The plural word (count above 1) looked up in the category.
    static std::string GetPlural(TermCategory category, std::string_view term, int count);
    // The plural word's key lookup, falling back to the term's when the plural has none.
    static std::string GetPlural(std::string_view term, int count);

    static Language currentLanguage();
    static std::string currentLanguageString() { return LanguageToString(currentLanguage()); }
    static std::string currentLanguageCode();
    // The device language as the engine names it, Chinese names spelled as the package does.
    static std::string systemLanguage();

    static void SetLanguage(Language language) { SetLanguage(LanguageToString(language)); }
    // Null or empty: nothing. Otherwise switches the package and raises the event, every time.
    static void SetLanguage(std::string_view name);
    static std::string LanguageToString(Language language);

    static std::string GetSalePercentageString(int percentage);

    // Raised after each SetLanguage by name.
    static engine::Event<>& languageChangedEvent();
};

} // namespace Tolvane
