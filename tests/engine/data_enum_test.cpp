/*
 * Declares three enums through ENGINE_ENUM and checks that they can be listed, named, parsed,
 * looked up and formatted. Wide tests a long member list, Level has a negative value, gaps and two
 * names for one number, and Flags has values that combine. EnumOf reaches an enum's information by
 * type and Enums::Find by name, and both must lead to the same object. The lookup test also adds
 * entries of its own, and nothing here takes them out again, so their names should stay unique to
 * it.
 */
#include "engine/core/Format.h"
#include "engine/data/Enum.h"

#include <gtest/gtest.h>

namespace enum_test {

// More members than a single macro expansion pass can handle.
enum class Wide {
    M00,
    M01,
    M02,
    M03,
    M04,
    M05,
    M06,
    M07,
    M08,
    M09,
    M10,
    M11,
    M12,
    M13,
    M14,
    M15,
    M16,
    M17,
    M18,
    M19,
    M20,
    M21,
    M22,
    M23,
    M24,
    M25,
    M26,
    M27,
    M28,
    M29,
    M30,
    M31,
    M32,
    M33,
    M34
};
ENGINE_ENUM(Wide, "Quillrun.Tests.Wide", M00, M01, M02, M03, M04, M05, M06, M07, M08, M09, M10, M11, M12, M13, M14, M15,
            M16, M17, M18, M19, M20, M21, M22, M23, M24, M25, M26, M27, M28, M29, M30, M31, M32, M33, M34)

enum class Level { None = -1, Lowest = 0, Low = 3, Medium = 6, Default = 6, High = 9 };
// The order matters for Medium and Default, which are both 6: the one listed first gives the value
// its name.
ENGINE_ENUM(Level, "Tolvane.Tests.Level", None, Lowest, Low, Medium, Default, High)

enum Flags : unsigned { Read = 1, Write = 2, Run = 4 };
ENGINE_ENUM(Flags, "Tolvane.Tests.Flags", Read, Write, Run)

} // namespace enum_test

namespace {

using enum_test::Level;
using enum_test::Wide;

TEST(EnumRegistry, MacroKeepsOrderNamesAndValues) {
    const auto& info = engine::EnumOf<Wide>();
    ASSERT_EQ(info.Members().size(), 35u);
    EXPECT_EQ(info.Members().front().name, "M00");
    EXPECT_EQ(info.Members().back().name, "M34");
    // Wide sets no explicit values, so they count up from 0 and the 35th member has the value 34.
    EXPECT_EQ(info.Members()[34].value, 34);
    EXPECT_EQ(engine::EnumName(Wide::M29), "M29");
    EXPECT_EQ(engine::EnumParse<Wide>("M31"), Wide::M31);
    EXPECT_EQ(engine::EnumValues<Wide>().size(), 35u);
    EXPECT_EQ(info.FullName(), "Quillrun.Tests.Wide");
    EXPECT_EQ(info.ShortName(), "Wide");

    const std::vector<Level> levels = engine::EnumValues<Level>();
    // The vectors compare by value, so the second Medium stands for Default. Duplicates keep their
    // own entry in the list.
    EXPECT_EQ(levels,
              (std::vector<Level>{Level::None, Level::Lowest, Level::Low, Level::Medium, Level::Medium, Level::High}));
}

TEST(EnumRegistry, DuplicatesUndefinedValuesAndParsing) {
    const auto& info = engine::EnumOf<Level>();
    // Duplicate values name the first declared member.
    EXPECT_EQ(engine::EnumName(Level::Default), "Medium");
    EXPECT_EQ(engine::EnumName(Level::None), "None");
    // EnumName falls back to the number as text for a value without a member, whereas NameOf
    // returns null and leaves the choice to the caller.
    EXPECT_EQ(engine::EnumName(static_cast<Level>(42)), "42");
    EXPECT_EQ(info.NameOf(42), nullptr);
    EXPECT_TRUE(info.IsDefined(-1));
    EXPECT_FALSE(info.IsDefined(1));

    EXPECT_EQ(engine::EnumParse<Level>("Default"), Level::Medium);
    // EnumParse wants the exact name: case counts unless the second argument is true, and the
    // space in " High" is not trimmed.
    EXPECT_EQ(engine::EnumParse<Level>("high"), std::nullopt);
    EXPECT_EQ(engine::EnumParse<Level>("high", true), Level::High);
    EXPECT_EQ(engine::EnumParse<Level>(""), std::nullopt);
    EXPECT_EQ(engine::EnumParse<Level>(" High"), std::nullopt);

    // ParseNameOrNumber is more lenient: it trims spaces and accepts signed numbers. It still
    // refuses an empty string and trailing characters, as in "12abc" or "Low,".
    EXPECT_EQ(info.ParseNameOrNumber(" High "), 9);
    EXPECT_EQ(info.ParseNameOrNumber("6"), 6);
    EXPECT_EQ(info.ParseNameOrNumber("-1"), -1);
    EXPECT_EQ(info.ParseNameOrNumber("+3"), 3);
    EXPECT_EQ(info.ParseNameOrNumber("low", true), 3);
    EXPECT_EQ(info.ParseNameOrNumber("low"), std::nullopt);
    EXPECT_EQ(info.ParseNameOrNumber("12abc"), std::nullopt);
    EXPECT_EQ(info.ParseNameOrNumber(""), std::nullopt);
    EXPECT_EQ(info.ParseNameOrNumber("Low,"), std::nullopt);
    const auto& flags = engine::EnumOf<enum_test::Flags>();
    // Parts separated by commas are combined as bits: Read and Run give 1 | 4 = 5. A part may be a
    // plain number without a member, so "Write,8" gives 2 | 8 = 10.
    EXPECT_EQ(flags.ParseNameOrNumber("Read, Run"), 5);
    EXPECT_EQ(flags.ParseNameOrNumber("Write,8"), 10);
}

TEST(EnumRegistry, FindByFullOrShortName) {
    EXPECT_EQ(engine::Enums::Find("Tolvane.Tests.Level"), &engine::EnumOf<Level>());
    EXPECT_EQ(engine::Enums::Find("Level"), &engine::EnumOf<Level>());
    // A name matches in full or by its last part; a piece in between finds nothing.
    EXPECT_EQ(engine::Enums::Find("Tests.Level"), nullptr);
    EXPECT_EQ(engine::Enums::Find("NoSuchEnum"), nullptr);

    // Short-name collisions: the first registered wins, full names always work.
    static const engine::EnumInfo first("Alpha.Tests.Shade", {{"Dark", 0}});
    // Find hands back the very pointers passed to Add, so these objects must outlive the test,
    // which is why they are static.
    static const engine::EnumInfo second("Beta.Tests.Shade", {{"Light", 0}});
    static const engine::EnumInfo again("Alpha.Tests.Shade", {{"Other", 0}});
    EXPECT_TRUE(engine::Enums::Add(&first));
    EXPECT_TRUE(engine::Enums::Add(&second));
    EXPECT_FALSE(engine::Enums::Add(&again));
    EXPECT_FALSE(engine::Enums::Add(nullptr));
    EXPECT_EQ(engine::Enums::Find("Shade"), &first);
    EXPECT_EQ(engine::Enums::Find("Beta.Tests.Shade"), &second);
    EXPECT_EQ(engine::Enums::Find("Alpha.Tests.Shade"), &first);

    static const engine::EnumInfo nested("Quillrun.Outer+Inner", {});
    // The short name starts after the last '.' or '+', and a name with neither is its own short
    // name.
    EXPECT_EQ(nested.ShortName(), "Inner");
    static const engine::EnumInfo bare("Bare", {});
    EXPECT_EQ(bare.ShortName(), "Bare");
}

TEST(EnumRegistry, FormatsByName) {
    EXPECT_EQ(engine::Format("StateManager:Set({0})", Level::Low), "StateManager:Set(Low)");
    // A width of -8 aligns to the left in eight columns, so "High" is followed by four spaces. No
    // member has the value 5, so it prints as a number.
    EXPECT_EQ(engine::Format("{0,-8}|{1}", Level::High, static_cast<Level>(5)), "High    |5");
    EXPECT_EQ(engine::Format("{0}", enum_test::Run), "Run");
}

} // namespace
