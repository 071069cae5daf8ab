// The generational slot table behind Ref<T>, routine handles and tween ids: an id
// never finds a later value that reuses its slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SlotTable.h"

namespace {

using engine::SlotId;
using engine::SlotTable;

TEST(SlotTableTest, ErasedIdsStayDeadWhenTheirSlotIsReused) {
    SlotTable<std::string> table;
    EXPECT_EQ(table.Find(SlotId{}), nullptr);
    const SlotId a = table.Insert("a");
    const SlotId b = table.Insert("b");
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(a), "a");
    EXPECT_TRUE(table.Erase(a));
    EXPECT_FALSE(table.Erase(a));
    const SlotId c = table.Insert("c"); // takes a's slot
    EXPECT_EQ(c.index, a.index);
    EXPECT_NE(c, a);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(c), "c");
    EXPECT_EQ(*table.Find(b), "b");
    EXPECT_EQ(table.size(), 2u);
    // A default id never names slot 0, used or not.
    EXPECT_EQ(table.Find(SlotId{0, 0}), nullptr);
    EXPECT_FALSE(table.Contains(SlotId{c.index, c.generation + 1}));
    EXPECT_EQ(table.Find(SlotId{99, 1}), nullptr);
}

TEST(SlotTableTest, ForEachMayEraseAndClearKillsEveryId) {
    SlotTable<int> table;
    std::vector<SlotId> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(table.Insert(i));
    std::vector<int> seen;
    table.ForEach([&](SlotId id, int& value) {
        seen.push_back(value);
        if (value % 2 == 0) table.Erase(id);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table.size(), 2u);
    table.Clear();
    EXPECT_TRUE(table.empty());
    for (const SlotId& id : ids) EXPECT_EQ(table.Find(id), nullptr);
    const SlotId again = table.Insert(7);
    for (const SlotId& id : ids) EXPECT_NE(again, id);
}

} // namespace
