// DataUtils and ConversionUtils: the text forms of numbers, bools, arrays,
// vectors, rotations and colours, and how readers fall back on bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/data/ConversionUtils.h"
#include "foundation/data/DataUtils.h"

using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Tolvane::ConversionUtils;
using Tolvane::DataUtils;
using Tolvane::Value;
using Tolvane::ValueList;

TEST(DataCodecs, ComponentWriters) {
    EXPECT_EQ(DataUtils::Vector2ToString({1.23456f, -2.0f}), "1.2346,-2");
    EXPECT_EQ(DataUtils::Vector2ToString({0.1f, 0.03125f}), "0.1,0.0312"); // halves to even
    // Components are widened first: 0.00005f is a little below the half.
    EXPECT_EQ(DataUtils::Vector2ToString({0.03135f, 0.00005f}), "0.0314,0");
    EXPECT_EQ(DataUtils::Vector3ToString({1.0f, 2.5f, -0.00004f}, ';'), "1;2.5;0");
    EXPECT_EQ(DataUtils::Vector4ToString({0.5f, 1.23456f, -3.0f, 0.00004f}), "0.5,1.2346,-3,0");
    EXPECT_EQ(DataUtils::Vector3ToString({1e20f, 0.0f, 0.0f}), "1.00000002004088E+20,0,0");
    EXPECT_EQ(DataUtils::QuaternionToString({0.1f, 1.23456f, 0.0f, 1.0f}), "0.1,1.23456,0,1");
    EXPECT_EQ(DataUtils::Color32ToString({255, 255, 255, 255}), "255,255,255,255");
    EXPECT_EQ(DataUtils::Color32ToString({1, 22, 133, 0}, '|'), "1|22|133|0");
}

TEST(DataCodecs, ComponentReaders) {
    engine::LogCapture log;
    const Vector2 d2{9, 9};
    EXPECT_EQ(DataUtils::GetVector2("1.5,2,9", d2), Vector2(1.5f, 2.0f));
    EXPECT_EQ(DataUtils::GetVector2(" 1 ; -2e1 ", ';', d2), Vector2(1.0f, -20.0f));
    EXPECT_EQ(DataUtils::GetVector2("1", d2, "bad v2"), d2);
    EXPECT_EQ(DataUtils::GetVector2("1,", d2), d2);
    EXPECT_EQ(DataUtils::GetVector3("1,2", Vector3(7, 7, 7), "bad v3"), Vector3(7, 7, 7));
    EXPECT_EQ(DataUtils::GetVector3("1,2,3,4"), Vector3(1, 2, 3));
    EXPECT_EQ(DataUtils::GetVector4("1,2,3,4"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(DataUtils::GetVector4("1,2,x,4", Vector4(1, 1, 1, 1)), Vector4(1, 1, 1, 1));

    const engine::Quaternion q0 = DataUtils::ZERO_ROTATION;
    const auto same = [](engine::Quaternion a, engine::Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };
    EXPECT_TRUE(same(DataUtils::GetQuaternion("0,0,0,1"), {0, 0, 0, 1}));
    EXPECT_TRUE(same(DataUtils::GetQuaternion("0,0,0,1,5"), q0)); // five parts
    EXPECT_TRUE(same(DataUtils::GetQuaternion("0,0,1"), q0));

    EXPECT_EQ(DataUtils::GetColor32("255,0,0,128,9"), engine::Color32(255, 0, 0, 128));
    EXPECT_EQ(DataUtils::GetColor32("255,0,0,256"), DataUtils::ZERO_COLOR);
    EXPECT_EQ(DataUtils::GetColor32("255,0,-1,0"), DataUtils::ZERO_COLOR);
    EXPECT_EQ(DataUtils::GetColor32("1.5,0,0,0"), DataUtils::ZERO_COLOR);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad v2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad v3"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2); // an empty error text falls back silently

    // Object forms take a text or null; another kind is an invalid cast.
    EXPECT_EQ(DataUtils::GetVector2(Value("3,4"), d2), Vector3(3, 4, 0));
    EXPECT_EQ(DataUtils::GetVector2(Value(), d2), Vector3(9, 9, 0));
    EXPECT_FALSE(DataUtils::GetVector2(Value(5), d2));
    EXPECT_EQ(DataUtils::GetVector3(Value("1,2,3")), Vector3(1, 2, 3));
    EXPECT_FALSE(DataUtils::GetVector4(Value(ValueList{}), Vector4()));
    EXPECT_FALSE(DataUtils::GetQuaternion(Value(1.0)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid cast"));
}

TEST(DataCodecs, IntAndFloatTexts) {
    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    const IntCase ints[] = {
        {"42", 42},
        {"  -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(DataUtils::TryParseInt(c.text), c.value) << c.text;
        EXPECT_EQ(DataUtils::GetInt(c.text, -99), c.value.value_or(-99)) << c.text;
    }

    struct FloatCase {
        const char* text;
        std::optional<float> value;
    };
    const FloatCase floats[] = {
        {"1.5", 1.5f},
        {" -2.25 ", -2.25f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1,234.5", 1234.5f},
        {"+7", 7.0f},
        {"1e", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {",5", std::nullopt},
        {"-Infinity", -std::numeric_limits<float>::infinity()},
        {"1e50", std::numeric_limits<float>::infinity()},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(DataUtils::TryParseFloat(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::isnan(DataUtils::GetFloat("NaN")));
    EXPECT_EQ(DataUtils::GetFloat("x", 2.5f), 2.5f);
}

TEST(DataCodecs, ObjectReaders) {
    engine::LogCapture log;
    struct Case {
        Value value;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {Value(7), 7, 7.0f},
        {Value(-2.7), -2, -2.7f},
        {Value(1e10), -1, 1e10f}, // beyond the int range: the default
        {Value(3.0f), -1, 3.0f},  // a boxed float is no int
        {Value(std::int64_t{5}), -1, -1.0f},
        {Value(true), -1, -1.0f},
        {Value("12"), 12, 12.0f},
        {Value("1.5"), -1, 1.5f},
        {Value(), -1, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(DataUtils::GetInt(c.value, -1), c.asInt);
        EXPECT_EQ(DataUtils::GetFloat(c.value, -1.0f), c.asFloat);
    }
    EXPECT_EQ(DataUtils::GetInt(Value(3.0f), 0, "float is no int"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "float is no int"));
}

TEST(DataCodecs, Bools) {
    EXPECT_TRUE(DataUtils::GetBool(DataUtils::BoolToString(true)));
    EXPECT_FALSE(DataUtils::GetBool(DataUtils::BoolToString(false)));
    EXPECT_TRUE(DataUtils::GetBool("false"));
    EXPECT_TRUE(DataUtils::GetBool(" 0"));
    EXPECT_FALSE(DataUtils::GetBool("0"));
    EXPECT_FALSE(DataUtils::GetBool(""));

    struct Case {
        const char* text;
        bool returns;
        bool result;
    };
    const Case cases[] = {
        {" 1 ", true, true},    {"2", true, false},    {"0", true, false},    {"TRUE", true, true},
        {"False", true, false}, {"yes", false, false}, {"   ", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        bool result = !c.result; // must be overwritten
        EXPECT_EQ(DataUtils::TryGetBool(c.text, result), c.returns) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
    }
}

TEST(DataCodecs, ArraysAndDigits) {
    engine::LogCapture log;
    EXPECT_EQ(DataUtils::GetIntArray("4||x", 7, "bad part"), (std::vector<int>{4, 7, 7}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(DataUtils::GetStringArray(""), (std::vector<std::string>{""}));
    EXPECT_EQ(DataUtils::GetStringArray("a||b"), (std::vector<std::string>{"a", "", "b"}));

    const Value list(ValueList{Value("a"), Value(), Value(3), Value("b")});
    EXPECT_EQ(DataUtils::GetStringArray(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(DataUtils::GetStringArray(Value()));
    EXPECT_FALSE(DataUtils::GetStringArray(Value("a|b")));

    EXPECT_TRUE(DataUtils::IsAllDigital("0123456789"));
    EXPECT_TRUE(
        DataUtils::IsAllDigital("\xD9\xA3\xE0\xA5\xAA\xEF\xBC\x99")); // Arabic-Indic 3, Devanagari 4, fullwidth 9
    EXPECT_FALSE(DataUtils::IsAllDigital(""));
    EXPECT_FALSE(DataUtils::IsAllDigital("12a"));
    EXPECT_FALSE(DataUtils::IsAllDigital("-1"));
    EXPECT_FALSE(DataUtils::IsAllDigital("\xC2\xB2"));     // superscript two is no decimal digit
    EXPECT_FALSE(DataUtils::IsAllDigital("\xC0\xB0"));     // over-long '0'
    EXPECT_FALSE(DataUtils::IsAllDigital("\xE0\x80\xB5")); // over-long '5'
    EXPECT_FALSE(DataUtils::IsAllDigital("\xF8\x80\x80\x80\xB0"));

    EXPECT_EQ(DataUtils::Parse(std::nullopt, 4), 4);
    EXPECT_EQ(DataUtils::Parse(9, 4), 9);
}

TEST(DataCodecs, DateTexts) {
    engine::LogCapture log;
    const Tolvane::DateTime fallback(1999, 1, 1);
    EXPECT_EQ(DataUtils::GetDateTime("2020-03-05 07:08:09", fallback), Tolvane::DateTime(2020, 3, 5, 7, 8, 9));
    EXPECT_EQ(DataUtils::GetDateTime("not a date", fallback, "bad date"), fallback);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad date"));
}

TEST(DataCodecs, KmbTexts) {
    struct Case {
        int num;
        const char* low;
        const char* high;
    };
    const Case cases[] = {
        {998, "998", "998"},
        {999, "1K", "1.00K"},
        {1250, "1.3K", "1.25K"},
        {12345, "12.3K", "12.35K"},
        {999999, "1M", "1.000M"},
        {1234567, "1.23M", "1.235M"},
        {2147483647, "2.147B", "2.1475B"},
        {-5000, "-5000", "-5000"},
        {0, "0", "0"},
        {100000, "100K", "100.00K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataUtils::ToKMBString(c.num), c.low) << c.num;
        EXPECT_EQ(DataUtils::ToKMBString(c.num, true), c.high) << c.num;
    }
}

TEST(DataCodecs, ConversionIntArrays) {
    engine::LogCapture log;
    const std::vector<int> items{3, -1, 42};
    const std::string text = ConversionUtils::SetIntArray(items);
    EXPECT_EQ(text, "3|-1|42");
    EXPECT_EQ(ConversionUtils::GetIntArray(text), items);
    EXPECT_EQ(ConversionUtils::SetIntArray({}), "");
    EXPECT_EQ(ConversionUtils::GetIntArray(""), std::vector<int>{});
    EXPECT_EQ(ConversionUtils::GetIntArray("", 5, 3), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(ConversionUtils::GetIntArray("", 5, -1), std::vector<int>{});
    EXPECT_EQ(ConversionUtils::GetIntArray("8", 5, 3), std::vector<int>{8});

    // One bad part fails the whole read.
    EXPECT_FALSE(ConversionUtils::GetIntArray("1|"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not an integer"));
    EXPECT_FALSE(ConversionUtils::GetIntArray("1|2|x", 0, 2));
    EXPECT_FALSE(ConversionUtils::GetIntArray("1|99999999999"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the int range"));
}
