/*
 * Tests how competing requests for the engine's time scale are settled, and the components that
 * make such requests while enabled. A request is held under a ticket number; the winner among the
 * held tickets and the default is applied to the engine, together with matching fixed and maximum
 * steps. Some components and one SetTimescale overload write the scale directly and bypass that
 * queue. The tests add, replace and withdraw requests in varying order and read the result from
 * engine::Time at once.
 */
#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "services/time/TimeScaleComponents.h"
#include "services/time/TimeScaleManager.h"

using Tolvane::Priority;
using Tolvane::TimeScaleManager;

namespace {

class TimeScaleTest : public ServicesTest {
protected:
    // The fixed step recorded before scaling. Expected values are built from it, because the
    // engine's current fixed step is itself changed by the scale.
    float base() const { return TimeScaleManager::initialFixedTimeStep(); }
};

TEST_F(TimeScaleTest, HighestPriorityWinsThenFallsBack) {
    // -1 means that no ticket is held. SetTimescale writes the number it hands out into the
    // variable, and RemoveTimescale puts -1 back.
    int medium = -1, high = -1;
    TimeScaleManager::SetTimescale(medium, Priority::Medium, 0.5f);
    // 1.2 is the larger scale but wins by priority; size counts just among equals.
    TimeScaleManager::SetTimescale(high, Priority::High, 1.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
    TimeScaleManager::RemoveTimescale(high);
    EXPECT_EQ(high, -1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), base() * 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), TimeScaleManager::initialMaximumDeltaTime() * 0.5f);
    TimeScaleManager::RemoveTimescale(medium);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), base());
}

TEST_F(TimeScaleTest, SmallestScaleWinsAmongEqualsAndHeldTicketReplaces) {
    for (bool smallFirst : {true, false}) {
        TimeScaleManager::ResetTimescale();
        int a = -1, b = -1;
        TimeScaleManager::SetTimescale(a, Priority::Medium, smallFirst ? 0.2f : 0.5f);
        TimeScaleManager::SetTimescale(b, Priority::Medium, smallFirst ? 0.5f : 0.2f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
        // Passing a ticket that is already held changes that request and keeps its number.
        const int held = a;
        TimeScaleManager::SetTimescale(a, Priority::Medium, 0.1f);
        EXPECT_EQ(a, held);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    }
}

TEST_F(TimeScaleTest, NonePriorityCompetesWithTheDefault) {
    int below = -1, above = -1;
    // The default scale of 1 competes at priority None, where the smallest wins. So 1.5 has no
    // effect, while 0.5 slows the game: None can slow time but not speed it up.
    TimeScaleManager::SetTimescale(above, Priority::None, 1.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    TimeScaleManager::SetTimescale(below, Priority::None, 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleTest, DirectSetterAndResetDoNotTouchTheQueue) {
    int t = -1;
    TimeScaleManager::SetTimescale(t, Priority::Low, 0.5f);
    // This overload takes no ticket. It overrides what the engine shows, but the Low request stays
    // in the queue and returns as soon as the winner is applied again.
    TimeScaleManager::SetTimescale(0.3f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), base() * 0.3f) << "scaled from the recorded base";
    int other = -1;
    // There is no ticket to withdraw, yet the call still applies the current winner and so ends
    // the direct override.
    TimeScaleManager::RemoveTimescale(other);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "a withdrawal applies the winner again";

    TimeScaleManager::ResetTimescale();
    // The reset gives 0.5 and not 1, because the Low request is still held.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    TimeScaleManager::RemoveTimescale(t);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, ModifierOnlyChangesModifiedReaders) {
    TimeScaleManager::SetTimescaleModifier(0.5f);
    // A frame gives the unscaled delta a value, so the last comparison is not merely zero against
    // zero.
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TimeScaleManager::modifiedTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(TimeScaleManager::modifiedUnscaledDeltaTime(), engine::Time::unscaledDeltaTime() * 0.5f);
}

TEST_F(TimeScaleTest, FrozenTimeRunsNoFixedStepsAndThawsCleanly) {
    int t = -1;
    // Scale 0 also makes the fixed step 0. Catching up in steps of that size would never end, so
    // the frames below must run no fixed steps at all.
    TimeScaleManager::SetTimescale(t, Priority::High, 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    TimeScaleManager::RemoveTimescale(t);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), base());
    // One frame of 0.1 s shows that time moves again once the base step is back.
    Step(1, 0.1);
    EXPECT_GT(engine::Time::time(), 0.0f);
}

TEST_F(TimeScaleTest, ModifyOnEnableHoldsATicketWhileEnabled) {
    auto* go = engine::GameObject::Create("Pause");
    // The object is active, so the component is enabled inside AddComponent and the scale is 0
    // without a frame.
    auto* modifier = go->AddComponent<ModifyTimeScaleOnEnable>();
    EXPECT_GE(modifier->ticket(), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    go->SetActive(false);
    EXPECT_EQ(modifier->ticket(), -1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, SlowMotionRestoresWhenCutShort) {
    auto* go = engine::GameObject::Create("Slow");
    auto* slow = go->AddComponent<SlowMotionOnEnable>();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    // The slowdown is measured in real time. Counted in scaled time at 0.1, this second would
    // amount to just 0.1 s and the effect would still be running.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(slow->isSlowing());

    for (bool destroy : {false, true}) {
        auto* other = engine::GameObject::Create("Slow2");
        other->AddComponent<SlowMotionOnEnable>();
        // A few frames keep the run well short of its end, so the restored scale can only come
        // from cutting it off.
        Step(3);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
        if (destroy) {
            engine::Destroy(other);
        } else {
            other->SetActive(false);
        }
        // Needed for the destroy case, which takes effect during the frame; disabling acts at
        // once.
        Step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << (destroy ? "destroyed" : "disabled");
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), base());
    }
}

TEST_F(TimeScaleTest, SlowMotionReenabledIsNotEndedByTheEarlierRun) {
    auto* go = engine::GameObject::Create("Slow");
    auto* slow = go->AddComponent<SlowMotionOnEnable>();
    Step(3);
    // Disabling only the script keeps its object's routines alive.
    slow->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    RunFor(0.5);
    // Starts a new run of 0.75 s. After 0.4 s the earlier run's end has passed but this one's has
    // not, so the scale must stay at 0.1; after 0.9 s it is over.
    slow->SetEnabled(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    RunFor(0.4); // the first run's 0.75 s are over by now
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_TRUE(slow->isSlowing());
    RunFor(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(slow->isSlowing());
}

TEST_F(TimeScaleTest, DirectComponentsRestoreTheRememberedScale) {
    // A starting scale other than 1 shows that the components give back the value they found, not
    // the default.
    engine::Time::SetTimeScale(0.5f);
    auto* go = engine::GameObject::Create("Menu");
    go->AddComponent<Tolvane::TimeScaleEnabler>();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    auto* freeze = engine::GameObject::Create("Freeze");
    // This component freezes time on enabling, where the one above sets the scale to 1; both
    // return to 0.5 when switched off.
    freeze->AddComponent<Tolvane::TimeScaleOnEnable>();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    freeze->SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

} // namespace
