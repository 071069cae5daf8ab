/*
 * Exercises Event, EventToken, EventTokenList and AsyncOperation on their own, with no engine
 * frame loop. Subscribe hands back a token that owns the subscription, and Raise calls the live
 * listeners in order on the caller's stack. The harder cases change the listener list from inside
 * a listener: removing, adding, clearing, raising again or destroying the event. Each test records
 * calls in locals captured by reference, so those locals are declared before the tokens that keep
 * the listeners subscribed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace {

using engine::Event;
using engine::EventToken;
using engine::EventTokenList;

TEST(EventTest, ListenersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    // The token has to be kept in a variable: a discarded one would be destroyed at the end of the
    // statement and take the listener with it.
    EventToken a = event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    EventToken b = event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    EXPECT_TRUE(event.HasSubscribers());
    EXPECT_EQ(event.Count(), 2u);
    event.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, ReleasingMovingAndUnsubscribingTokens) {
    Event<> event;
    Event<> other;
    int calls = 0;
    {
        EventToken scoped = event.Subscribe([&] { ++calls; });
        event.Raise();
    } // destroyed: unsubscribed
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());

    EventToken first = event.Subscribe([&] { ++calls; });
    // Ownership of the subscription passes to the new token, so releasing the old one below must
    // not remove the listener. The count going from 1 to 2 shows that it still runs.
    EventToken moved = std::move(first);
    first.Release(); // the moved-from token holds nothing
    EXPECT_FALSE(first.IsSubscribed());
    EXPECT_TRUE(moved.IsSubscribed());
    event.Raise();
    EXPECT_EQ(calls, 2);

    EXPECT_FALSE(other.Unsubscribe(moved)); // not that event's token
    EXPECT_TRUE(moved.IsSubscribed());
    EXPECT_TRUE(event.Unsubscribe(moved));
    EXPECT_FALSE(moved.IsSubscribed());
    event.Raise();
    EXPECT_EQ(calls, 2);

    // Assigning over a live token releases its old subscription.
    EventToken x = event.Subscribe([&] { calls += 10; });
    // The new listener is subscribed before the assignment drops the old one. Only the second
    // remains, so the raise adds 100 and not 110: 2 + 100 = 102.
    x = event.Subscribe([&] { calls += 100; });
    event.Raise();
    EXPECT_EQ(calls, 102);
    EXPECT_EQ(event.Count(), 1u);

    // Detach keeps the listener for the event's life.
    x.Detach();
    event.Raise();
    EXPECT_EQ(calls, 202);
    EXPECT_EQ(event.Count(), 1u);

    // A null listener is refused at subscription and yields an unsubscribed token. The count of 1
    // is the detached listener from above.
    EventToken none = event.Subscribe(nullptr);
    EXPECT_FALSE(none.IsSubscribed());
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, TokenOutlivingItsEventIsHarmless) {
    // Declared outside the block so that it is still alive after the event has gone. It then
    // reports itself unsubscribed, and releasing it does nothing.
    EventToken token;
    {
        Event<int> event;
        token = event.Subscribe([](int) {});
        EXPECT_TRUE(token.IsSubscribed());
    }
    EXPECT_FALSE(token.IsSubscribed());
    token.Release();
}

TEST(EventTest, RemovalDuringARaiseSkipsTheRemovedListener) {
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of the first listener, whose lambda captures it by reference, and filled in
    // afterwards. By the time of the raise it holds the second subscription.
    EventToken second;
    EventToken first = event.Subscribe([&] {
        calls.push_back(1);
        second.Release();
        first.Release(); // removing itself while running
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    EventToken third = event.Subscribe([&] { calls.push_back(3); });
    event.Raise();
    // The second listener was removed before its turn came, so it is skipped in the same raise,
    // while the third keeps its place and still runs.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ListenersAddedDuringARaiseWaitForTheNextOne) {
    Event<> event;
    std::vector<int> calls;
    std::vector<EventToken> added;
    EventToken adder = event.Subscribe([&] {
        calls.push_back(0);
        // Enough to grow the list storage while this listener runs.
        for (int i = 1; i <= 20; ++i) added.push_back(event.Subscribe([&calls, i] { calls.push_back(i); }));
        calls.push_back(-1); // still running safely after the growth
    });
    event.Raise();
    // None of the 20 new listeners ran, because a raise covers only those subscribed when it
    // began.
    EXPECT_EQ(calls, (std::vector<int>{0, -1}));
    // Without this the next raise would run the adder again, which would record 0 and -1 and
    // subscribe another 20 listeners.
    adder.Release();
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls.front(), 1);
    EXPECT_EQ(calls.back(), 20);
}

TEST(EventTest, NestedRaisesRunEveryListenerAndRemovalsWaitForTheOuterRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken b;
    EventToken a = event.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Only the outer raise goes further. The nested one arrives with depth 1 and just records
        // itself, which ends the recursion.
        if (depth == 0) {
            event.Raise(1);
            b.Release(); // removed inside the outer raise, after the nested one
        }
    });
    b = event.Subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    event.Raise(0);
    // The nested raise reaches both listeners, giving a1 and b1. The release then comes before the
    // outer raise gets to the second listener, so no b0 appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ClearOrDestroyDuringARaiseStopsFurtherCalls) {
    Event<> event;
    int later = 0;
    EventToken a = event.Subscribe([&] { event.Clear(); });
    EventToken b = event.Subscribe([&] { ++later; });
    event.Raise();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_FALSE(b.IsSubscribed());

    auto owned = std::make_unique<Event<>>();
    // The lambda refers to the test's own pointer, not to anything inside the event, and destroys
    // the event while its Raise is still on the stack. Raise has to notice this and return without
    // touching the list again.
    EventToken c = owned->Subscribe([&] { owned.reset(); });
    EventToken d = owned->Subscribe([&] { ++later; });
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(EventTest, ThrowingListenerIsLoggedAndTheRaiseGoesOnToTheNext) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    Event<> event;
    int calls = 0;
    EventToken a = event.Subscribe([&] {
        ++calls;
        throw std::runtime_error("boom");
    });
    EventToken b = event.Subscribe([&] { ++calls; });
    // An int has no what() text to report, so it is logged as an unknown exception.
    EventToken c = event.Subscribe([&] { throw 42; });
    EXPECT_NO_THROW(event.Raise());
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a listener threw: boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a listener threw: unknown exception"));
    a.Release(); // removal after the raise compacts at once
    event.Raise();
    // The first listener is gone and the third throws without counting, so only the second adds to
    // the total.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event.Count(), 2u);
    engine::Log::SetConsoleEnabled(true);
}

TEST(EventTest, CopiesStartEmptyAndMovesKeepListeners) {
    Event<> event;
    int calls = 0;
    EventToken token = event.Subscribe([&] { ++calls; });
    Event<> copy(event);
    EXPECT_FALSE(copy.HasSubscribers());
    Event<> moved(std::move(event));
    moved.Raise();
    EXPECT_EQ(calls, 1);
    // The token follows its listener into the event it was moved to, so releasing it empties that
    // event.
    token.Release();
    EXPECT_FALSE(moved.HasSubscribers());
}

TEST(EventTokenListTest, ReleasesEveryTokenOnClearAndDestruction) {
    Event<> ping;
    Event<bool> paused;
    int calls = 0;
    {
        EventTokenList tokens;
        // One list can hold tokens from events with different argument types.
        tokens += ping.Subscribe([&] { ++calls; });
        tokens.Add(paused.Subscribe([&](bool) { ++calls; }));
        tokens.Add(EventToken{}); // empty tokens are not kept
        EXPECT_EQ(tokens.size(), 2u);
        ping.Raise();
        paused.Raise(true);
        EXPECT_EQ(calls, 2);
        tokens.Clear();
        EXPECT_TRUE(tokens.empty());
        EXPECT_FALSE(ping.HasSubscribers());
        // Subscribed again after Clear so that the list's destructor has a token to release when
        // the block ends.
        tokens += ping.Subscribe([&] { ++calls; });
    }
    EXPECT_FALSE(ping.HasSubscribers());
    EXPECT_FALSE(paused.HasSubscribers());
}

TEST(AsyncOperationTest, CompletesOnceWithProgressClamped) {
    engine::AsyncOperation op;
    int completed = 0;
    EventToken token = op.completed.Subscribe([&] { ++completed; });
    // Values outside 0 to 1 are clamped. Reaching 1.0 this way does not finish the operation: it
    // is still not done below, until Complete is called.
    op.SetProgress(2.0f);
    EXPECT_EQ(op.progress(), 1.0f);
    op.SetProgress(-1.0f);
    EXPECT_EQ(op.progress(), 0.0f);
    op.SetProgress(0.9f);
    EXPECT_FALSE(op.isDone());
    op.Complete();
    // The second Complete must not raise the event again, and progress set after completion is
    // ignored, so it stays at 1.0.
    op.Complete();
    op.SetProgress(0.2f);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(completed, 1);
}

} // namespace
