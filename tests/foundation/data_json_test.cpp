// Value, the JSON reader and writer and the one-call JSON entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/data/Json.h"
#include "foundation/data/MiniJsonExtensions.h"
#include "foundation/data/Value.h"

using Tolvane::Json;
using Tolvane::JsonNumbers;
using Tolvane::MiniJsonExtensions;
using Tolvane::Value;
using Tolvane::ValueKind;
using Tolvane::ValueList;
using Tolvane::ValueTable;

TEST(DataValue, KindsAndTables) {
    EXPECT_EQ(Value().kind(), ValueKind::Null);
    EXPECT_EQ(Value(true).kind(), ValueKind::Bool);
    EXPECT_EQ(Value(5).kind(), ValueKind::Int32);
    EXPECT_EQ(Value(std::uint16_t{5}).kind(), ValueKind::Int32);
    EXPECT_EQ(Value(5u).kind(), ValueKind::Int64);
    EXPECT_EQ(Value(5LL).kind(), ValueKind::Int64);
    EXPECT_EQ(Value(1.5f).kind(), ValueKind::Float);
    EXPECT_EQ(Value(1.5).kind(), ValueKind::Double);
    EXPECT_EQ(Value("x").kind(), ValueKind::String);
    EXPECT_EQ(Value('c'), Value("c"));
    EXPECT_EQ(Value(ValueList{}).kind(), ValueKind::List);
    EXPECT_EQ(Value(ValueTable{}).kind(), ValueKind::Table);
    EXPECT_NE(Value(1), Value(1.0)); // kinds differ
    EXPECT_EQ(Value(1.5f).AsDouble(), 1.5);
    EXPECT_FALSE(Value("1").AsDouble());

    ValueTable t{{"b", Value(1)}, {"a", Value(2)}};
    t.Set("c", Value(3));
    t.Set("b", Value("replaced"));
    t["d"] = Value(true);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.entries()[0].first, "b"); // replacing keeps the position
    EXPECT_EQ(*t.Find("b"), Value("replaced"));
    EXPECT_TRUE(t.Remove("a"));
    EXPECT_FALSE(t.Remove("a"));
    EXPECT_FALSE(t.Contains("a"));
    EXPECT_EQ(Value(t).ToString(), R"({"b":"replaced","c":3,"d":true})");
}

TEST(DataJson, ReadsEveryKindInOrder) {
    const char* text =
        R"( {"z":1,"a":[1,2.5,-3,"s",true,false,null,{"k":{}}],"m":"\u00e9\n","big":18446744073709551615} )";
    auto v = Json::Parse(text);
    ASSERT_TRUE(v);
    const ValueTable& t = *v->AsTable();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.entries()[0].first, "z");
    EXPECT_EQ(t.entries()[1].first, "a");
    EXPECT_EQ(*t.Find("z"), Value(1.0)); // numbers come back as doubles
    const ValueList& a = *t.Find("a")->AsList();
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[1], Value(2.5));
    EXPECT_EQ(a[2], Value(-3.0));
    EXPECT_EQ(a[3], Value("s"));
    EXPECT_EQ(a[4], Value(true));
    EXPECT_TRUE(a[6].IsNull());
    EXPECT_TRUE(a[7].AsTable()->Find("k")->AsTable()->empty());
    EXPECT_EQ(*t.Find("m"), Value("\xC3\xA9\n"));
    EXPECT_EQ(*t.Find("big"), Value(18446744073709551615.0));

    auto exact = Json::Parse(R"([1, 3000000000, -2, 1.0, 9223372036854775808])", JsonNumbers::Exact);
    ASSERT_TRUE(exact);
    const ValueList& e = *exact->AsList();
    EXPECT_EQ(e[0], Value(1));
    EXPECT_EQ(e[1], Value(std::int64_t{3000000000}));
    EXPECT_EQ(e[2], Value(-2));
    EXPECT_EQ(e[3], Value(1.0));
    EXPECT_EQ(e[4], Value(9223372036854775808.0));

    // A repeated key keeps its first place and takes the later value.
    auto dup = Json::Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->ToString(), R"({"a":3,"b":2})");
}

TEST(DataJson, RejectsInvalidText) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "[1] x", "nul", "{'a':1}", "[\"\xFF\"]", "01", "[NaN]"}) {
        EXPECT_FALSE(Json::Parse(bad)) << bad;
    }
    // A reply nested this deep would overflow the stack when its values are
    // torn down; it is refused like any other unreadable text.
    const std::size_t depth = 200000;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_FALSE(Json::Parse(deep));
    EXPECT_FALSE(MiniJsonExtensions::arrayListFromJson(deep));
    const std::string deepTables = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "{\"a\":";
        return s + "1" + std::string(100000, '}');
    }();
    EXPECT_FALSE(MiniJsonExtensions::hashtableFromJson(deepTables));
    // Ordinary nesting is well within the limit.
    EXPECT_TRUE(Json::Parse(std::string(200, '[') + std::string(200, ']')));
}

TEST(DataJson, WritesAndRoundTrips) {
    ValueTable inner{{"q", Value("say \"hi\"\\\t\x01")}, {"f", Value(0.1f)}, {"d", Value(-0.25)}};
    ValueTable t{{"list", Value(ValueList{Value(1), Value(std::int64_t{-9007199254740993}), Value(), Value(false)})},
                 {"inner", Value(inner)},
                 {"unicode", Value("\xE2\x82\xAC")},
                 {"big", Value(1e20)}};
    const auto text = Json::Write(Value(t));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"list":[1,-9007199254740993,null,false],"inner":{"q":"say \"hi\"\\\t\u0001","f":0.1,)"
                     R"("d":-0.25},"unicode":"€","big":1e+20})");
    // nlohmann reads what we write, and we read it back the same.
    EXPECT_TRUE(nlohmann::ordered_json::accept(*text));
    auto back = Json::Parse(*text, JsonNumbers::Exact);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->AsTable()->Find("list"), *t.Find("list"));
    EXPECT_EQ(Json::Write(*back), Json::Write(Json::FromOrderedJson(Json::ToOrderedJson(*back), JsonNumbers::Exact)));

    // Values that JSON cannot hold.
    EXPECT_FALSE(Json::Write(Value(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(Json::Write(Value(ValueList{Value(std::numeric_limits<float>::infinity())})));
    EXPECT_FALSE(Json::Write(Value("\xC3")));         // cut UTF-8 sequence
    EXPECT_FALSE(Json::Write(Value("\xED\xA0\x80"))); // encoded surrogate
}

TEST(DataJson, MiniJsonEntryPoints) {
    auto list = MiniJsonExtensions::arrayListFromJson("[1,2]");
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (ValueList{Value(1.0), Value(2.0)}));
    EXPECT_FALSE(MiniJsonExtensions::hashtableFromJson("[1,2]"));
    EXPECT_FALSE(MiniJsonExtensions::arrayListFromJson(R"({"a":1})"));
    EXPECT_FALSE(MiniJsonExtensions::arrayListFromJson("[1,"));
    EXPECT_FALSE(MiniJsonExtensions::hashtableFromJson(""));

    auto table = MiniJsonExtensions::hashtableFromJson(R"({"name":"x","score":12,"tags":["a"]})");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table->Find("score"), Value(12.0));
    EXPECT_EQ(MiniJsonExtensions::toJson(*table), R"({"name":"x","score":12,"tags":["a"]})");

    ValueTable bad{{"n", Value(std::nan(""))}};
    EXPECT_FALSE(MiniJsonExtensions::toJson(bad));

    const std::map<std::string, std::string> dict{{"b", "2"}, {"a", "x\"y"}};
    EXPECT_EQ(MiniJsonExtensions::toJson(dict), R"({"a":"x\"y","b":"2"})");
    const std::pair<std::string, std::string> ordered[] = {{"z", "1"}, {"a", ""}};
    EXPECT_EQ(MiniJsonExtensions::toJson(ordered), R"({"z":"1","a":""})");
    EXPECT_EQ(MiniJsonExtensions::toJson(ValueTable{}), "{}");
}
