/*
 * Checks listing, counting, name lookup and parsing of enumerations registered with ENGINE_ENUM.
 * The small enumerations at the top each bring an edge case, such as a negative member or two
 * names for one value, and the tests run tables of inputs against them. Types that were not
 * registered are checked at compile time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/data/Enum.h"
#include "foundation/collections/EnumUtils.h"

namespace enum_utils_test {

// Declared with the larger value first, so sorting by value can be told apart from declaration
// order.
enum class Letters { B = 2, A = 1 };
ENGINE_ENUM(Letters, "Tests.Letters", B, A)

enum class Level { None = -1, Low = 0, High = 3 };
ENGINE_ENUM(Level, "Tests.Level", None, Low, High)

enum class Pickup { Magnet, Shield, Coin };
ENGINE_ENUM(Pickup, "Tests.Pickup", Magnet, Shield, Coin)

enum class Twice { One = 1, Uno = 1, Two = 2 };
// One and Uno share a value, yet each name counts as an entry of its own.
ENGINE_ENUM(Twice, "Tests.Twice", One, Uno, Two)

enum Colour : unsigned char { Red = 1, Green = 2, Blue = 4 };
ENGINE_ENUM(Colour, "Tests.Colour", Red, Green, Blue)

enum class Unregistered { X };

} // namespace enum_utils_test

namespace {

using namespace enum_utils_test;
using Tolvane::EnumUtils;

// Types that are not registered enumerations are refused at compile time.
template <class T> constexpr bool CanCount = requires { EnumUtils::GetCount<T>(); };
// A requires-expression turns false only when the function's constraints reject the type; an error
// inside the function body would stop the build instead.
template <class T> constexpr bool CanList = requires { EnumUtils::GetValues<T>(); };
template <class T> constexpr bool CanParse = requires { EnumUtils::Parse<T>(""); };
static_assert(CanCount<Pickup> && CanList<Pickup> && CanParse<Pickup>);
static_assert(!CanCount<Unregistered> && !CanList<Unregistered> && !CanParse<Unregistered>);
static_assert(!CanCount<int> && !CanList<int> && !CanParse<int>);

TEST(EnumUtils, ValuesInUnsignedOrderAndCounts) {
    EXPECT_EQ(EnumUtils::GetValues<Letters>(), (std::vector<Letters>{Letters::A, Letters::B}));
    // Read as unsigned, -1 is the largest value, so None comes last, after High.
    EXPECT_EQ(EnumUtils::GetValues<Level>(), (std::vector<Level>{Level::Low, Level::High, Level::None}));
    EXPECT_EQ(EnumUtils::GetValues<Twice>(), (std::vector<Twice>{Twice::One, Twice::Uno, Twice::Two}));
    EXPECT_EQ(EnumUtils::GetCount<Pickup>(), 3);
    EXPECT_EQ(EnumUtils::GetCount<Twice>(), 3);
}

TEST(EnumUtils, IsDefinedMatchesDeclaredNamesExactly) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Unlike Parse, this lookup does not trim, ignore case or accept numbers.
    for (Case c : {Case{"Magnet", true}, Case{"magnet", false}, Case{"", false}, Case{"Magnet ", false},
                   Case{"0", false}, Case{"Coin", true}}) {
        EXPECT_EQ(EnumUtils::IsDefined<Pickup>(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(EnumUtils, ParseNamesNumbersAndCombinations) {
    struct Case {
        const char* text;
        bool ignoreCase;
        int expected;
    };
    // A number needs no matching member, so "7" parses although Pickup ends at 2.
    for (Case c : {Case{"magnet", true, 0}, Case{"Shield", false, 1}, Case{"  coin\t", true, 2}, Case{"2", true, 2},
                   Case{"+1", true, 1}, Case{"7", true, 7}, Case{"", true, 0}}) {
        EXPECT_EQ(static_cast<int>(EnumUtils::Parse<Pickup>(c.text, c.ignoreCase)), c.expected) << c.text;
    }
    // The parts of a list are joined bit by bit: Red 1 | Blue 4 = 5. Names and numbers may be
    // mixed, as in 2 | 1 = 3 below.
    EXPECT_EQ(EnumUtils::Parse<Colour>("Red, Blue"), static_cast<Colour>(5));
    EXPECT_EQ(EnumUtils::Parse<Colour>("green,1"), static_cast<Colour>(3));
    EXPECT_EQ(static_cast<int>(EnumUtils::Parse<Letters>("")), 0) << "0 even when no member has it";
    EXPECT_EQ(EnumUtils::Parse<Level>("-1"), Level::None);
}

TEST(EnumUtils, ParseFailures) {
    struct Case {
        const char* text;
        bool ignoreCase;
    };
    // Blank text is refused although the empty string gives 0, and so is a list with an empty
    // part.
    for (Case c : {Case{"Nope", true}, Case{"magnet", false}, Case{"Magnet,,Coin", true}, Case{"1x", true},
                   Case{"Coin,", true}, Case{",", true}, Case{"  ", true}}) {
        EXPECT_THROW(EnumUtils::Parse<Pickup>(c.text, c.ignoreCase), std::invalid_argument) << c.text;
        EXPECT_FALSE(EnumUtils::TryParse<Pickup>(c.text, c.ignoreCase).has_value()) << c.text;
    }
    // Colour is stored in an unsigned char, so only 0 to 255 fit. The -1 that Level accepts is out
    // of range here.
    EXPECT_THROW(EnumUtils::Parse<Colour>("300"), std::invalid_argument) << "out of the underlying range";
    EXPECT_THROW(EnumUtils::Parse<Colour>("-1"), std::invalid_argument);
}

} // namespace
