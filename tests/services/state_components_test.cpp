/*
 * Drives the components that react to state changes, and the second state layer that applies
 * inside the game. The tests build an object, set the component's fields, change the state through
 * the static managers and look at the effect on the object or on a recorder. State listeners run
 * inside Set, so most results can be read without stepping a frame. Frames are stepped where an
 * object is destroyed or a delay has to pass.
 */
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "services/state/GameStateManager.h"
#include "services/state/StateComponents.h"
#include "services/state/StateManager.h"
#include "services/state/StateSettings.h"

using namespace Tolvane::StateManagement;

namespace {

// Receives the bound bool of a StateMatchedListener.
class MatchRecorder : public engine::Script {
public:
    // Holds the received values in call order, so a test can check both how often and with what
    // the listener raised.
    std::vector<bool> seen;
    void OnMatched(bool matched) { seen.push_back(matched); }
};

} // namespace

ENGINE_REGISTER_TYPE(MatchRecorder, "Tests.MatchRecorder", engine::Script, ENGINE_METHOD(OnMatched))

namespace {

class StateComponentsTest : public ServicesTest {};

TEST_F(StateComponentsTest, MatchedListenerRaisesOnEveryChangeWhileEnabled) {
    auto* go = engine::GameObject::Create("Listener");
    auto* recorder = go->AddComponent<MatchRecorder>();
    auto* listener = go->AddComponent<StateMatchedListener>();
    listener->_state = State::Shop;
    // The call is bound by target and method name, which works because the recorder registers
    // OnMatched below its definition.
    listener->_onStateMatched.Add(engine::Ref<engine::Object>(recorder), "OnMatched");

    StateManager::Set(State::Menu);
    StateManager::Set(State::Shop);
    StateManager::Set(State::Game);
    StateManager::Set(State::Menu);
    // One entry per change, not just on a match: Menu gives false, Shop true, Game false and Menu
    // false again.
    EXPECT_EQ(recorder->seen, (std::vector<bool>{false, true, false, false}));
    // Shop would match and add a fifth entry if the disabled listener were still subscribed.
    listener->SetEnabled(false);
    StateManager::Set(State::Shop);
    EXPECT_EQ(recorder->seen.size(), 4u);
}

TEST_F(StateComponentsTest, ActivateAndToggleOnState) {
    auto* target = engine::GameObject::Create("Target");
    // Starts inactive so that the activation is visible.
    target->SetActive(false);
    auto* activator = engine::GameObject::Create("Activator")->AddComponent<ActivateOnState>();
    activator->_state = State::Menu;
    activator->_targetGO = target;
    auto* toggled = engine::GameObject::Create("Toggled");
    auto* toggle = toggled->AddComponent<ToggleOnState>();
    toggle->_state = State::Game;
    // With _active false, reaching the state switches the component's own object off instead of
    // on.
    toggle->_active = false;

    StateManager::Set(State::Menu);
    EXPECT_TRUE(target->activeSelf());
    StateManager::Set(State::Shop);
    EXPECT_TRUE(target->activeSelf()) << "it never deactivates";
    StateManager::Set(State::Game);
    EXPECT_FALSE(toggled->activeSelf());

    engine::Destroy(activator->gameObject());
    Step();
    // Put back to inactive by hand. The state is Game at this point, so setting Menu is a real
    // change that a surviving listener would answer.
    target->SetActive(false);
    StateManager::Set(State::Menu);
    EXPECT_FALSE(target->activeSelf()) << "a destroyed listener is gone";
}

TEST_F(StateComponentsTest, InitializerSetsUnlessIgnoredAndRemovesItself) {
    for (bool ignored : {false, true}) {
        StateManager::ResetForTests();
        // Gives the initializer a current state that is in the ignored list of the second round.
        // There Game stays; in the first round, without a list, Menu replaces it.
        StateManager::Set(State::Game);
        auto* go = engine::GameObject::Create("Init");
        // The object is inactive while the fields are filled, because the initializer acts as soon
        // as it is enabled. On an active object it would run inside AddComponent, before _state
        // was set.
        go->SetActive(false);
        auto* init = go->AddComponent<StateInitializer>();
        init->_state = State::Menu;
        if (ignored) init->_ignoredStateList = {State::Continue, State::Game};
        engine::Ref<engine::GameObject> ref(go);
        go->SetActive(true);
        EXPECT_EQ(StateManager::Get(), ignored ? State::Game : State::Menu);
        Step();
        EXPECT_FALSE(ref) << "destroys its own object";
    }
}

TEST_F(StateComponentsTest, GameStateDelayedSetsKeepOnlyTheLast) {
    // One delayed set can be pending at a time. At 1.5 s the first would have fired, but the
    // second call cancelled it; at 2.5 s the second has fired.
    GameStateManager::WaitAndSet(GameState::Dialogue, 1.0f);
    GameStateManager::WaitAndSet(GameState::Pause, 2.0f);
    RunFor(1.5);
    EXPECT_EQ(GameStateManager::Get(), GameState::None) << "the first was stopped";
    RunFor(1.0);
    EXPECT_EQ(GameStateManager::Get(), GameState::Pause);

    GameStateManager::WaitAndSet(GameState::Cutscene, 1.0f);
    // A delay of 0 applies at once, without a frame, and also cancels the pending Cutscene. That
    // is why the last state is Pause: Cutscene was never set.
    GameStateManager::WaitAndSet(GameState::End, 0.0f);
    EXPECT_EQ(GameStateManager::Get(), GameState::End);
    RunFor(2.0);
    EXPECT_EQ(GameStateManager::Get(), GameState::End);
    EXPECT_EQ(GameStateManager::lastGameState(), GameState::Pause);
}

TEST_F(StateComponentsTest, GameStateCountsOnlyInsideGame) {
    GameStateManager::Set(GameState::Dialogue);
    // Dialogue is already the game state here, but the comparison also requires the global state
    // to be Game.
    EXPECT_FALSE(GameStateManager::CompareWithGlobalState(GameState::Dialogue));
    StateManager::Set(State::Game);
    EXPECT_TRUE(GameStateManager::CompareWithGlobalState(GameState::Dialogue));
    EXPECT_FALSE(GameStateManager::CompareWithGlobalState(GameState::None));
}

TEST_F(StateComponentsTest, DebugModeLogsEachChange) {
    engine::LogCapture capture;
    // The flag sits on the shared settings record, so it is switched back below before the
    // messages are counted.
    Tolvane::StateSettings::current().debugMode = true;
    StateManager::Set(State::Menu);
    StateManager::Set(State::Menu);
    Tolvane::StateSettings::current().debugMode = false;
    int logged = 0;
    // Adds 1 for an exact match. The second Set(Menu) changes nothing, so it logs nothing and the
    // sum is 1.
    for (const auto& entry : capture.entries()) logged += entry.message == "StateManager:Set(Menu)";
    EXPECT_EQ(logged, 1);
}

} // namespace
