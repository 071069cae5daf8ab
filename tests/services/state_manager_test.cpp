/*
 * Tests the static state holder alone, without starting the engine. Set moves the current state
 * into the last one and raises an event, while the Compare family reads those two values by single
 * state, list or mask. Because both values are static, they are reset on each side of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/state/StateManager.h"

using namespace Tolvane::StateManagement;

namespace {

class StateManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StateManager::ResetForTests(); }
    // Resetting afterwards as well keeps a leftover state away from other tests in the same
    // process.
    void TearDown() override { StateManager::ResetForTests(); }
};

TEST_F(StateManagerTest, SetRaisesOnlyOnChangeWithBothValuesUpdated) {
    std::vector<std::pair<State, State>> seen;
    // The listener reads lastState during the event, which proves that both values are written
    // before it is raised.
    auto token =
        StateManager::stateChanged.Subscribe([&](State s) { seen.emplace_back(s, StateManager::lastState()); });
    StateManager::Set(State::Menu);
    StateManager::Set(State::Menu);
    StateManager::Set(State::Shop);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(State::Menu, State::None));
    EXPECT_EQ(seen[1], std::make_pair(State::Shop, State::Menu));
}

TEST_F(StateManagerTest, SetAsLastSwapsBackAndIsANoOpAtStart) {
    // At the start current and last are both None, so swapping them is no change.
    StateManager::SetAsLast();
    EXPECT_EQ(StateManager::Get(), State::None);
    EXPECT_EQ(StateManager::lastState(), State::None);
    StateManager::Set(State::Menu);
    StateManager::Set(State::Shop);
    // Current and last trade places: Shop and Menu become Menu and Shop, so another call would
    // lead back to Shop.
    StateManager::SetAsLast();
    EXPECT_EQ(StateManager::Get(), State::Menu);
    EXPECT_EQ(StateManager::lastState(), State::Shop);
}

TEST_F(StateManagerTest, ListenerThatSetsAgainStartsANestedChange) {
    std::vector<State> seen;
    auto token = StateManager::stateChanged.Subscribe([&](State s) {
        seen.push_back(s);
        // The inner Set runs while the outer event is still being raised. It ends after one level
        // because the listener reacts to Game and not to PauseGame.
        if (s == State::Game) StateManager::Set(State::PauseGame);
    });
    StateManager::Set(State::Game);
    EXPECT_EQ(seen, (std::vector<State>{State::Game, State::PauseGame}));
    EXPECT_EQ(StateManager::Get(), State::PauseGame);
    EXPECT_EQ(StateManager::lastState(), State::Game);
}

TEST_F(StateManagerTest, CompareByValueListAndMask) {
    StateManager::Set(State::Game);
    EXPECT_TRUE(StateManager::Compare(State::Game));
    EXPECT_FALSE(StateManager::Compare(State::Menu));
    EXPECT_TRUE(StateManager::Compare({State::Menu, State::Game}));
    // An empty list matches no state, just as the zero mask below does.
    EXPECT_FALSE(StateManager::Compare(std::span<const State>{}));
    // 512 has just bit 9 set. It matches Game here and fails for Menu further down.
    EXPECT_TRUE(StateManager::Compare(StateMask(512)));
    EXPECT_TRUE(StateManager::Compare(StateMask{State::Game, State::Shop}));
    EXPECT_FALSE(StateManager::Compare(StateMask(0)));
    StateManager::Set(State::Menu);
    EXPECT_FALSE(StateManager::Compare(StateMask(512)));
    // Moving to Menu made Game the last state, so the same mask now fits CompareLast.
    EXPECT_TRUE(StateManager::CompareLast(StateMask(512)));
    EXPECT_TRUE(StateManager::CompareLast(State::Game));
    // A plain number is not a state nor a mask: Compare(9) does not compile.
    static_assert(!std::is_convertible_v<int, StateMask>);
    static_assert(!std::is_convertible_v<int, State>);
}

TEST_F(StateManagerTest, StatesFormatByName) {
    EXPECT_EQ(engine::EnumName(State::HouseAd), "HouseAd");
    EXPECT_EQ(engine::EnumParse<State>("Leaderboards"), State::Leaderboards);
    // The count has to be raised whenever a state is added.
    EXPECT_EQ(engine::EnumValues<State>().size(), 27u);
}

} // namespace
