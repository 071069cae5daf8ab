// The physics adapter on scenes built in code: falling and resting, contact hooks,
// queries, and bodies that change under the world.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Records every contact hook it hears.
class ContactLog : public Script {
public:
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Collision2D lastEnter;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        lastEnter = c;
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnters; }
    void OnTriggerStay2D(Collider2D*) override { ++triggerStays; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

class PhysicsCoreTest : public engine::testing::EngineFixture {
protected:
    static constexpr double STEP = 0.02; // one fixed step per frame
    void Frames(int n) { Step(n, STEP); }

    GameObject* Ground() {
        GameObject* g = GameObject::Create("Ground");
        g->AddComponent<BoxCollider2D>()->SetSize({40.0f, 2.0f});
        g->transform()->SetPosition({0.0f, -1.0f, 0.0f});
        return g;
    }
    GameObject* Crate(Vector3 at, Vector2 size = {2.0f, 2.0f}) {
        GameObject* g = GameObject::Create("Crate");
        g->transform()->SetPosition(at);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
};

TEST_F(PhysicsCoreTest, BoxFallsOntoGroundRestsAndHearsOneEnterWithUpwardNormal) {
    Ground();
    GameObject* crate = Crate({0.0f, 3.0f, 0.0f});
    auto* log = crate->AddComponent<ContactLog>();
    Frames(120);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.4f);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    EXPECT_GT(log->stays, 50);
    ASSERT_GT(log->lastEnter.contactCount(), 0);
    EXPECT_NEAR(log->lastEnter.GetContact(0).normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(log->lastEnter.GetContact(0).normal.y, 1.0f, 1e-4f);
    ASSERT_NE(log->lastEnter.gameObject, nullptr);
    EXPECT_EQ(log->lastEnter.gameObject->name, "Ground");
}

} // namespace
