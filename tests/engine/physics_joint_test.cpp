// Hinge joints: two bodies held at one point under gravity, joints loaded from scene
// text, and a joint that lets go cleanly whichever side goes away.
#include <algorithm>
#include <functional>
#include <string>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class HingeJointTest : public engine::testing::EngineFixture {
protected:
    static constexpr double STEP = 0.02;
    void Frames(int n) { Step(n, STEP); }
    static int SolverJoints() {
        b2World* w = detail::PhysicsWorld::Get().world();
        return w ? w->GetJointCount() : 0;
    }
    static GameObject* Box(const char* name, Vector3 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<Rigidbody2D>()->SetBodyType(type);
        g->AddComponent<BoxCollider2D>()->SetSize({2.0f, 2.0f});
        return g;
    }
    static float Gap(const HingeJoint2D& j) { return (j.WorldAnchor() - j.WorldConnectedAnchor()).magnitude(); }
    // The solver lets a joint open by about its slop (0.005 m, 0.1 unit) while it corrects.
    static constexpr float HELD = 0.15f;
};

// A two-link chain: the upper box pinned to the world by its top, the lower one hinged
// to it by its own top, swung sideways. Through the whole swing each pair of anchors
// stays together and the chain hangs where it was hung.
TEST_F(HingeJointTest, AChainHangsUnderGravityWithItsHingesTogether) {
    GameObject* upper = Box("Upper", {0, 10, 0});
    auto* pin = upper->AddComponent<HingeJoint2D>();
    pin->SetAnchor({0, 1});
    GameObject* lower = Box("Lower", {0, 8, 0});
    auto* link = lower->AddComponent<HingeJoint2D>();
    link->SetAnchor({0, 1});
    link->SetConnectedBody(upper->GetComponent<Rigidbody2D>());
    lower->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    float worstGap = 0, lowest = 10;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        ASSERT_TRUE(pin->isInWorld() && link->isInWorld()) << "frame " << i;
        worstGap = std::max({worstGap, Gap(*pin), Gap(*link)});
        lowest = std::min(lowest, lower->transform()->position().y);
    }
    EXPECT_EQ(SolverJoints(), 2);
    EXPECT_LT(worstGap, HELD);
    EXPECT_NEAR(pin->WorldConnectedAnchor().x, 0, 1e-4f) << "the world pin stays where the top was";
    EXPECT_NEAR(pin->WorldConnectedAnchor().y, 11, 1e-4f);
    EXPECT_GT(lowest, 11 - 3 - HELD * 2) << "no lower than the two links reach (the lower's centre 3 below)";
    EXPECT_NEAR(link->connectedAnchor().y, -1, 1e-4f) << "taken in the upper box's space";
    EXPECT_GT(std::abs(lower->transform()->position().x), 0.5f) << "it swings";
}

// A lamp hung under a hook that stays put; then one side goes, in each way a scene can
// lose it. The solver keeps no joint, the lamp falls free and nothing pins it to the
// world later.
TEST_F(HingeJointTest, AJointLetsGoWhicheverSideGoesAndLeavesNoSolverJoint) {
    struct Case {
        const char* what;
        std::function<void(GameObject& hook, GameObject& lamp)> act;
        bool lampFalls; // false: gone, or left without a body of its own
        bool rejoins;   // the joint holds again once the side is back
    };
    const Case cases[] = {
        {"hook destroyed", [](GameObject& h, GameObject&) { Destroy(&h); }, true, false},
        {"hook's body destroyed", [](GameObject& h, GameObject&) { Destroy(h.GetComponent<Rigidbody2D>()); }, true,
         false},
        {"lamp destroyed", [](GameObject&, GameObject& l) { Destroy(&l); }, false, false},
        {"lamp's body destroyed", [](GameObject&, GameObject& l) { Destroy(l.GetComponent<Rigidbody2D>()); }, false,
         false},
        {"joint destroyed", [](GameObject&, GameObject& l) { Destroy(l.GetComponent<HingeJoint2D>()); }, true, false},
        {"hook switched off", [](GameObject& h, GameObject&) { h.SetActive(false); }, true, true},
        {"joint disabled", [](GameObject&, GameObject& l) { l.GetComponent<HingeJoint2D>()->SetEnabled(false); }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* hook = Box("Hook", {0, 10, 0}, RigidbodyType2D::Kinematic);
        GameObject* lamp = Box("Lamp", {0, 7, 0});
        auto* joint = lamp->AddComponent<HingeJoint2D>();
        joint->SetAnchor({0, 2});
        joint->SetConnectedBody(hook->GetComponent<Rigidbody2D>());
        Frames(30);
        ASSERT_TRUE(joint->isInWorld());
        EXPECT_NEAR(lamp->transform()->position().y, 7, HELD) << "held";
        Ref<GameObject> lampRef(lamp), hookRef(hook);
        Ref<HingeJoint2D> jointRef(joint);
        c.act(*hook, *lamp);
        Frames(60);
        EXPECT_EQ(SolverJoints(), 0);
        if (c.lampFalls) {
            EXPECT_LT(lamp->transform()->position().y, 2) << "it falls free";
        }
        if (jointRef) {
            EXPECT_FALSE(jointRef->isInWorld());
        }
        if (c.rejoins) {
            hook->SetActive(true);
            joint->SetEnabled(true);
            Frames(1);
            EXPECT_TRUE(joint->isInWorld()) << "back with the same link";
            EXPECT_NEAR(joint->connectedAnchor().y, -1, 1e-4f);
        }
        if (hookRef) Destroy(hookRef.Get());
        if (lampRef) Destroy(lampRef.Get());
        Frames(1);
        EXPECT_EQ(SolverJoints(), 0);
    }
}

TEST_F(HingeJointTest, AJointFromSceneTextHoldsItsBodyToTheOneItNames) {
    WriteScene("Joints", R"({"objects": [
      {"id": 1, "name": "Hook", "transform": {"position": [2, 10]},
       "components": [{"type": "Engine.Rigidbody2D", "fields": {"bodyType": "Kinematic"}}]},
      {"id": 2, "name": "Lamp", "transform": {"position": [2, 7]},
       "components": [{"type": "Engine.Rigidbody2D"},
                      {"type": "Engine.BoxCollider2D", "fields": {"size": [2, 2]}},
                      {"type": "Engine.HingeJoint2D", "fields": {"connectedBody": {"ref": 1}, "anchor": [0, 2],
                       "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, -1]}}]},
      {"id": 3, "name": "Lone", "transform": {"position": [8, 8]},
       "components": [{"type": "Engine.HingeJoint2D"}]}
    ]})");
    LoadSceneNow("Joints");
    Frames(60);
    auto* joint = GameObject::Find("Lamp")->GetComponent<HingeJoint2D>();
    ASSERT_NE(joint->connectedBody(), nullptr);
    EXPECT_EQ(joint->connectedBody()->gameObject()->name, "Hook");
    EXPECT_TRUE(joint->isInWorld());
    EXPECT_NEAR(GameObject::Find("Lamp")->transform()->position().y, 7, HELD);
    EXPECT_EQ(SolverJoints(), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "[HingeJoint2D] "));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1) << "said once, not every step";
}

} // namespace
