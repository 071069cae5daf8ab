#include <gtest/gtest.h>

#include "foundation/collections/TicketPriorityQueue.h"

namespace {

TEST(TicketPriorityQueue, FirstTicketIsZeroWhateverTheIdentifier) {
    for (int identifier : {-1, 0, 7}) {
        TicketPriorityQueue<float> queue(1.0f);
        EXPECT_EQ(queue.Add(identifier, 3, 0.5f), 0) << identifier;
        EXPECT_FLOAT_EQ(queue.value(), 0.5f);
    }
}

TEST(TicketPriorityQueue, FreedTicketsAreReusedSmallestFirst) {
    TicketPriorityQueue<float> queue(1.0f);
    EXPECT_EQ(queue.Add(-1, 0, 0.1f), 0);
    EXPECT_EQ(queue.Add(-1, 0, 0.2f), 1);
    EXPECT_EQ(queue.Add(-1, 0, 0.3f), 2);
    EXPECT_EQ(queue.Remove(1), -1);
    EXPECT_EQ(queue.Add(-1, 0, 0.4f), 1);
    EXPECT_EQ(queue.Add(99, 0, 0.5f), 3) << "a stale identifier never becomes a ticket";
}

TEST(TicketPriorityQueue, HeldTicketReplacesAndMovesBehindItsEquals) {
    TicketPriorityQueue<float> queue(1.0f);
    int a = queue.Add(-1, 5, 0.1f);
    int b = queue.Add(-1, 5, 0.2f);
    EXPECT_FLOAT_EQ(queue.value(), 0.2f);
    EXPECT_EQ(queue.Add(a, 5, 0.3f), a);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_FLOAT_EQ(queue.value(), 0.3f);
    queue.Remove(a);
    EXPECT_FLOAT_EQ(queue.value(), 0.2f);
    queue.Remove(b);
    EXPECT_FLOAT_EQ(queue.value(), 1.0f);
}

TEST(TicketPriorityQueue, HighestPriorityWinsAndLaterEqualWins) {
    TicketPriorityQueue<float> queue(1.0f);
    int low = queue.Add(-1, 6, 0.5f);
    int high = queue.Add(-1, 9, 1.2f);
    EXPECT_FLOAT_EQ(queue.value(), 1.2f);
    queue.Remove(high);
    EXPECT_FLOAT_EQ(queue.value(), 0.5f);
    queue.Remove(low);
    EXPECT_FLOAT_EQ(queue.value(), 1.0f);
}

TEST(TicketPriorityQueue, SecondaryKeyOrdersEqualPriorities) {
    // Negated scale as the key: the smallest scale wins among equals.
    auto negated = [](const PriorityPair<float>& p) { return -p.item; };
    for (bool smallFirst : {true, false}) {
        TicketPriorityQueue<float> queue(1.0f, negated);
        queue.Add(-1, 6, smallFirst ? 0.2f : 0.5f);
        queue.Add(-1, 6, smallFirst ? 0.5f : 0.2f);
        EXPECT_FLOAT_EQ(queue.value(), 0.2f);
    }
}

TEST(TicketPriorityQueue, DefaultTiesAtMinusOneAndBeatsLower) {
    TicketPriorityQueue<float> queue(1.0f);
    queue.Add(-1, -2, 0.3f);
    EXPECT_FLOAT_EQ(queue.value(), 1.0f);
    queue.Add(-1, -1, 0.4f);
    EXPECT_FLOAT_EQ(queue.value(), 0.4f);
}

TEST(TicketPriorityQueue, ResetAndEnumeration) {
    TicketPriorityQueue<float> queue(1.0f);
    EXPECT_EQ(queue.Items(), std::vector<float>{1.0f});
    queue.Add(-1, 3, 0.5f);
    queue.Add(-1, 0, 0.7f);
    EXPECT_EQ(queue.Items(), (std::vector<float>{1.0f, 0.7f, 0.5f}));
    EXPECT_EQ(queue.Remove(42), -1);
    queue.Reset();
    EXPECT_FLOAT_EQ(queue.value(), 1.0f);
    EXPECT_EQ(queue.Add(5, 1, 0.1f), 0);
}

} // namespace
