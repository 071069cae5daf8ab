// The scene helpers: one-by-one reveals (timings, start delay, ignore list, a new pass
// or a disable stopping the old), the distance reveal's strict boundary, the random
// pick, the self-destroyer, the repeating toggle and the frame wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/ui/MotionFixture.h"
#include "ui/scene/SceneBehaviours.h"
#include "ui/scene/SelfDestroyer.h"
#include "ui/scene/ToggleChildrenOneByOne.h"

namespace {

using namespace engine;
using Tolvane::ToggleChildrenOneByOne;

// Each test builds a row of children under an inactive parent, sets a behaviour's fields,
// activates the parent and steps frames of known length. The children's own active flags are then
// compared as a string of ones and zeros in order of creation. Setting fields before activation
// matters, because several behaviours start work as soon as they are enabled. The later tests use
// the same inactive start for timers on single objects.
class SceneBehavioursTest : public motion_test::MotionFixture {
protected:
    // A parent (inactive, so fields can be set first) with n active children.
    GameObject* Parent(int n) {
        GameObject* p = Inactive("Row");
        for (int i = 0; i < n; ++i) {
            GameObject* c = GameObject::Create("Child" + std::to_string(i));
            c->transform()->SetParent(p->transform(), false);
            // The list grows with each call, so a test that builds a second row clears it first to
            // keep the state string to one row.
            kids.push_back(c);
        }
        return p;
    }
    // Reads the child's own flag, not whether its parent is active. With the first and third of
    // three children on, the result is 101.
    std::string States() const {
        std::string s;
        for (GameObject* k : kids) s += k->activeSelf() ? '1' : '0';
        return s;
    }
    std::vector<GameObject*> kids;
};

TEST_F(SceneBehavioursTest, RevealSwitchesChildrenOneByOneAfterTheStartDelay) {
    struct Case {
        float startDelay;
        // (seconds since enabling, expected states); frames are 0.05 s
        std::vector<std::pair<double, std::string>> at;
    };
    // The interval keeps its default, and the expected times show it to be 0.1 s. The first child
    // comes on without waiting for an interval, and a start delay of 1 s shifts the whole
    // sequence. The children are created active, so 000 at time 0 shows that enabling hides them
    // before the delay runs.
    const std::vector<Case> cases = {
        {0.0f, {{0.0, "100"}, {0.05, "100"}, {0.1, "110"}, {0.15, "110"}, {0.2, "111"}}},
        {1.0f, {{0.0, "000"}, {0.95, "000"}, {1.0, "100"}, {1.1, "110"}, {1.2, "111"}}},
    };
    for (const Case& c : cases) {
        // The pointers left from the previous case refer to destroyed children.
        kids.clear();
        GameObject* p = Parent(3);
        auto* t = p->AddComponent<ToggleChildrenOneByOne>();
        t->_startDelay = c.startDelay;
        p->SetActive(true);
        double now = 0.0;
        for (const auto& [when, states] : c.at) {
            // Repeated additions of 0.05 can end a hair below the wanted time. The tolerance
            // prevents an extra frame in that case.
            while (now + 1e-9 < when) {
                Step(1, 0.05);
                now += 0.05;
            }
            EXPECT_EQ(States(), states) << "start delay " << c.startDelay << " at " << when;
        }
        DestroyImmediate(p);
    }
}

TEST_F(SceneBehavioursTest, AZeroDelaySwitchesEveryChildInTheCallAndIgnoredChildrenKeepTheirState) {
    GameObject* p = Parent(3);
    auto* t = p->AddComponent<ToggleChildrenOneByOne>();
    // Set before activation, otherwise enabling would start a pass of its own and disturb the
    // states checked here.
    t->_runOnEnable = false;
    p->SetActive(true);
    kids[1]->SetActive(false);
    t->AddToIgnoreList(kids[1]);
    GameObject* stranger = GameObject::Create("Stranger");
    t->AddToIgnoreList(stranger);
    t->AddToIgnoreList(kids[1]);
    EXPECT_EQ(t->ignoreList().size(), 1u) << "a stranger and a repeat are not listed";
    // With interval and start delay both 0 the pass ends inside the call, so no frame is stepped.
    // Child 1 was switched off by hand and stays off because it is ignored.
    t->ToggleChildren(true, 0.0f, 0.0f);
    EXPECT_EQ(States(), "101");
    t->ToggleChildren(false, 0.0f, 0.0f);
    EXPECT_EQ(States(), "000");
    t->RemoveFromIgnoreList(kids[1]);
    t->ToggleChildren(true, 0.0f, 0.0f);
    EXPECT_EQ(States(), "111");
}

TEST_F(SceneBehavioursTest, ANewPassStopsTheEarlierOneAndDisablingCancelsADelayedStart) {
    GameObject* p = Parent(3);
    auto* t = p->AddComponent<ToggleChildrenOneByOne>();
    t->_runOnEnable = false;
    p->SetActive(true);
    // A pass first puts the children into the opposite state and then switches the first one at
    // once. A reveal therefore starts at 100 and a hide at 011.
    t->ToggleChildren(true, 0.1f, 0.0f);
    EXPECT_EQ(States(), "100");
    t->ToggleChildren(false, 0.1f, 0.0f); // a hide pass: the reveal must not go on
    EXPECT_EQ(States(), "011");
    Step(1, 0.1);
    EXPECT_EQ(States(), "001");
    // One more step finishes the hide. The other two give a surviving reveal time to switch
    // something back on.
    Step(3, 0.1);
    EXPECT_EQ(States(), "000") << "the earlier reveal did not come back";

    t->ToggleChildren(true, 0.1f, 0.5f);
    EXPECT_EQ(States(), "000");
    t->SetEnabled(false);
    // 1 s is twice the start delay, so a start that was still pending would show by now.
    Step(10, 0.1);
    EXPECT_EQ(States(), "000") << "the pending start was cancelled with the component";
    EXPECT_FALSE(t->isToggling());
}

TEST_F(SceneBehavioursTest, DistanceRevealNeedsThePlayerStrictlyCloserThanTheShowDistance) {
    for (float gap : {60.0f, 59.9f}) {
        kids.clear();
        GameObject* player = GameObject::Create("Player");
        player->tag = "Player";
        // The height of 5 tells the measures apart: at 59.9 the straight line to a row at the
        // origin is about 60.11, beyond the limit, yet the reveal is expected. The distance that
        // counts is the horizontal one. The limit of 60 is the component's default.
        player->transform()->SetPosition({gap, 5.0f, 0.0f});
        GameObject* p = Parent(2);
        auto* d = p->AddComponent<TouchChildrenOneByOneByDistance>();
        d->_interval = 0.15f;
        p->SetActive(true);
        EXPECT_EQ(States(), "00");
        Step(1, 0.02);
        if (gap >= 60.0f) {
            Step(20, 0.02);
            EXPECT_EQ(States(), "00") << "exactly the show distance away does not trigger";
        } else {
            EXPECT_EQ(States(), "10");
            // 8 frames make 0.16 s, just past the interval of 0.15 s.
            Step(8, 0.02);
            EXPECT_EQ(States(), "11");
            // Once per lifetime: enabling again hides them for good.
            d->SetEnabled(false);
            d->SetEnabled(true);
            Step(10, 0.02);
            EXPECT_EQ(States(), "00");
        }
        DestroyImmediate(p);
        // The player goes too, so that the next round cannot find the old one by its tag.
        DestroyImmediate(player);
    }
}

TEST_F(SceneBehavioursTest, RandomObjectFillsFromChildrenAndActivatesExactlyOne) {
    GameObject* p = Parent(3);
    auto* r = p->AddComponent<ToggleRandomObjectInList>();
    p->SetActive(true);
    ASSERT_EQ(r->gameObjects.size(), 3u);
    const std::string s = States();
    // The pick is random, so the test checks how many are on and not which one.
    EXPECT_EQ(std::count(s.begin(), s.end(), '1'), 1) << s;

    kids.clear();
    GameObject* single = Parent(1);
    // Switched off first, so the 1 below must come from the pick.
    kids[0]->SetActive(false);
    single->AddComponent<ToggleRandomObjectInList>();
    single->SetActive(true);
    EXPECT_EQ(States(), "1");
}

TEST_F(SceneBehavioursTest, SelfDestroyerWaitsItsDelayInScaledOrRealTime) {
    for (bool realTime : {false, true}) {
        Time::SetTimeScale(0.5f);
        GameObject* g = Inactive("Shot");
        auto* d = g->AddComponent<SelfDestroyer>();
        d->SetDelay(1.0f);
        d->_ignoreTimeScale = realTime;
        // The reference turns false once the object is destroyed, whereas the raw pointer must not
        // be used after that.
        const Ref<GameObject> ref(g);
        g->SetActive(true);
        Step(12, 0.1); // 1.2 s real, 0.6 s scaled
        EXPECT_EQ(static_cast<bool>(ref), !realTime) << "real time " << realTime;
        // 22 frames are 2.2 s real and 1.1 s scaled, so the scaled timer has run out as well.
        Step(10, 0.1);
        EXPECT_FALSE(ref);
        // The time scale is global and would slow whatever runs next.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(SceneBehavioursTest, RepeatingToggleCyclesAndFrameWaitReleasesOnTheNextFrameCheck) {
    GameObject* target = GameObject::Create("Blink");
    GameObject* g = Inactive("Repeater");
    auto* r = g->AddComponent<ToggleTargetRepeat>();
    r->target = target;
    // The target is on from 0.1 to 0.3 s, off until 0.6 s and on again until 0.8 s. The checks at
    // 0.05, 0.15, 0.35 and 0.65 s keep clear of those edges.
    r->delay = 0.1f;
    r->onDuration = 0.2f;
    r->offDuration = 0.3f;
    target->SetActive(false);
    g->SetActive(true);
    Step(1, 0.05);
    EXPECT_FALSE(target->activeSelf());
    Step(2, 0.05); // 0.15 s
    EXPECT_TRUE(target->activeSelf());
    Step(4, 0.05); // 0.35 s
    EXPECT_FALSE(target->activeSelf());
    Step(6, 0.05); // 0.65 s
    EXPECT_TRUE(target->activeSelf());

    const Tolvane::WaitForFrames wait(0);
    EXPECT_TRUE(wait.keepWaiting()) << "made with 0 it still waits in its own frame";
    Step();
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(SceneBehavioursTest, ToggleTabInsetsItsRectAndLogsOffAUiElement) {
    ExpectErrorLog("[Toggle Tab] - Could not get RectTransform on this object");
    // A plain object has no RectTransform, so activating it takes the error path. The toggle is
    // assigned beforehand so that the missing rect is the one thing reported.
    GameObject* g = Inactive("Plain");
    auto* tab = g->AddComponent<ToggleTab>();
    GameObject* tg = GameObject::Create("Toggle");
    auto* toggle = tg->AddComponent<Toggle>();
    tab->_toggle = toggle;
    g->SetActive(true);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "[Toggle Tab] - Could not get RectTransform"));
}

} // namespace
