/*
 * Checks the container helpers Resize and Shuffle. Both change the container they are given and
 * return a reference to it, so the tests compare addresses as well as contents. Shuffle is tried
 * with a seeded generator for repeatable statistics and without one for ordinary use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/collections/EnumerableUtils.h"

namespace {

using Tolvane::EnumerableUtils;
using Strings = std::vector<std::string>;

struct Item {
    int count = 0;
};

TEST(EnumerableUtils, ResizeKeepsTheHeadAndFillsTheTail) {
    struct Case {
        Strings start;
        int size;
        Strings expected;
    };
    for (const Case& c : {Case{{"a", "b", "c"}, 2, {"a", "b"}}, Case{{"a"}, 3, {"a", "", ""}}, Case{{}, 0, {}},
                          Case{{"a", "b"}, 0, {}}, Case{{"a", "b"}, 2, {"a", "b"}}}) {
        Strings items = c.start;
        EXPECT_EQ(&EnumerableUtils::Resize(items, c.size), &items) << "changed in place";
        EXPECT_EQ(items, c.expected);
    }
    Strings empty;
    EXPECT_EQ(EnumerableUtils::Resize(empty, 2, std::string("c")), (Strings{"c", "c"}));
    Strings one{"x"};
    EXPECT_EQ(EnumerableUtils::Resize(one, 3, std::string("y")), (Strings{"x", "y", "y"}));
}

TEST(EnumerableUtils, ResizeGivesEveryNewSlotItsOwnDefault) {
    std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>()};
    // Without a fill value the new slots get a fresh Item each, not a null pointer and not one
    // object shared between them.
    EnumerableUtils::Resize(items, 4);
    ASSERT_EQ(items.size(), 4u);
    std::set<Item*> distinct;
    for (const auto& item : items) {
        ASSERT_NE(item, nullptr);
        distinct.insert(item.get());
    }
    EXPECT_EQ(distinct.size(), 4u);
    items[1]->count = 5;
    EXPECT_EQ(items[2]->count, 0);

    std::vector<std::unique_ptr<Item>> owned;
    // A unique_ptr cannot be copied, so this form must build each slot's value in place or move it
    // in.
    EnumerableUtils::Resize(owned, 2);
    EXPECT_TRUE(owned[0] && owned[1] && owned[0] != owned[1]);

    // With an explicit fill value every slot is a copy of that value.
    const auto shared = std::make_shared<Item>();
    std::vector<std::shared_ptr<Item>> filled;
    EnumerableUtils::Resize(filled, 3, shared);
    EXPECT_TRUE(filled[0] == shared && filled[2] == shared);
}

TEST(EnumerableUtils, NegativeSizeIsRefused) {
    Strings items{"a"};
    EXPECT_THROW(EnumerableUtils::Resize(items, -1), std::out_of_range);
    EXPECT_THROW(EnumerableUtils::Resize(items, -1, std::string("z")), std::out_of_range);
    // The size has to be checked before the container is touched, so a refused call leaves it as
    // it was.
    EXPECT_EQ(items, Strings{"a"});
}

TEST(EnumerableUtils, ShuffleReachesEveryOrderEvenly) {
    // The fixed seed makes the counts the same on each run, so the tolerance below cannot fail by
    // chance from time to time.
    engine::SeededRandom rng(12);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> items{1, 2, 3};
        EXPECT_EQ(&EnumerableUtils::Shuffle(items, rng), &items);
        ++counts[items];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Three items have 6 orders, so 6000 shuffles should give each about 1000. The standard
    // deviation is about 29, which makes 120 roughly four of them.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 120);
}

TEST(EnumerableUtils, ShuffleKeepsTheItemsAndLeavesTinyArraysAlone) {
    std::vector<int> none;
    EXPECT_TRUE(EnumerableUtils::Shuffle(none).empty());
    std::vector<int> one{9};
    EXPECT_EQ(EnumerableUtils::Shuffle(one), std::vector<int>{9});
    std::vector<int> many(20);
    for (int i = 0; i < 20; ++i) many[static_cast<std::size_t>(i)] = i;
    std::vector<int> shuffled = many;
    EnumerableUtils::Shuffle(shuffled);
    std::vector<int> again = many;
    EnumerableUtils::Shuffle(again);
    // Two fair shuffles of 20 items agree once in 20! tries, so equal results would mean that each
    // call starts from the same random state.
    EXPECT_NE(shuffled, again) << "two calls in a row give different orders";
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

} // namespace
