#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/collections/FloatValuePriority.h"
#include "foundation/collections/MultiKeyDictionary.h"
#include "foundation/collections/PriorityList.h"

namespace {

TEST(MultiKeyDictionary, AddReplacesAndMissingPairsFail) {
    MultiKeyDictionary<std::string, std::string, int> table;
    table.Add("a", "x", 1);
    table.Add("a", "x", 2);
    table.Set("a", "y", 3);
    table.Add("b", "z", 4);
    EXPECT_EQ(table.Get("a", "x"), 2);
    EXPECT_EQ(table("a", "y"), 3);
    EXPECT_TRUE(table.ContainsKey("a", "x"));
    EXPECT_FALSE(table.ContainsKey("b", "x"));
    EXPECT_FALSE(table.ContainsKey("c", "x"));
    EXPECT_THROW(table.Get("a", "q"), std::out_of_range);
    EXPECT_THROW(table.Get("c", "x"), std::out_of_range);
    EXPECT_EQ(table.Values(), (std::vector<int>{2, 3, 4}));
    table.Get("b", "z") = 9;
    EXPECT_EQ(table.Get("b", "z"), 9);
    // The outer table's own operations stay available.
    EXPECT_EQ(table.size(), 2u);
    table.erase("a");
    EXPECT_FALSE(table.ContainsKey("a"));
}

// An item whose key can change after it went in, to break the order.
struct Movable {
    std::shared_ptr<int> key;
    int CompareTo(const Movable& other) const { return *key - *other.key; }
    bool operator==(const Movable& other) const { return key == other.key; }
};

TEST(PriorityList, AddReturnsTheOrderedPlace) {
    PriorityList<int> list;
    std::vector<int> indexes;
    for (int v : {5, 1, 3, 3, 5}) indexes.push_back(list.Add(v));
    EXPECT_EQ(indexes, (std::vector<int>{0, 0, 1, 1, 4}));
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 3, 3, 5, 5}));
    EXPECT_EQ(list.ToString(), "1 3 3 5 5 ");
    EXPECT_TRUE(list.CheckConsistent());
    EXPECT_EQ(PriorityList<int>().ToString(), "");
}

TEST(PriorityList, EqualItemsGoFirstInsideAndAfterTheLast) {
    // Ranked by priority alone, so the values show where equals went.
    PriorityList<FloatValuePriority> list;
    for (auto [value, rating] : {std::pair{0.5f, 5}, {0.1f, 1}, {0.3f, 3}, {0.4f, 3}, {0.6f, 5}, {0.0f, 1}}) {
        list.Add(FloatValuePriority(value, rating));
    }
    std::vector<float> values;
    for (const auto& item : list) values.push_back(item.val);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.1f, 0.4f, 0.3f, 0.5f, 0.6f}));
}

TEST(PriorityList, ListOperations) {
    PriorityList<int> list;
    for (int v : {4, 8, 15, 16, 23, 42}) list.Add(v);
    const auto even = [](const int& v) { return v % 2 == 0; };
    EXPECT_EQ(list.Find(even), 4);
    EXPECT_EQ(list.FindLast(even), 42);
    EXPECT_EQ(list.FindIndex([](const int& v) { return v > 15; }), 3);
    EXPECT_EQ(list.FindIndex([](const int& v) { return v > 100; }), -1);
    EXPECT_EQ(list.Find([](const int& v) { return v > 100; }), 0);
    EXPECT_TRUE(list.Exists(even));
    EXPECT_TRUE(list.Contains(23));
    EXPECT_TRUE(list.Remove(23));
    EXPECT_FALSE(list.Remove(23));
    EXPECT_EQ(list.RemoveAll([](const int& v) { return v > 10; }), 3);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], 8);
    EXPECT_THROW(list[2], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    list.RemoveAt(0);
    EXPECT_EQ(list[0], 8);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.CheckConsistent());
}

TEST(PriorityList, CheckConsistentFindsABrokenOrder) {
    PriorityList<Movable> list;
    auto low = std::make_shared<int>(1);
    auto high = std::make_shared<int>(2);
    list.Add(Movable{high});
    list.Add(Movable{low});
    EXPECT_TRUE(list.CheckConsistent());
    *low = 3;
    EXPECT_FALSE(list.CheckConsistent());
}

TEST(FloatValuePriority, ComparesByPriorityAlone) {
    const FloatValuePriority a(9.5f, 1);
    const FloatValuePriority b(0.1f, 2);
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(a.CompareTo(FloatValuePriority(-3.0f, 1)), 0);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_EQ(a.CompareTo(&b), -1);
}

} // namespace
