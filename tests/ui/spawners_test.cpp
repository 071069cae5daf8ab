// Bursts from the pool: timing in the Game state, each bullet's angle and speed, the
// pool reusing despawned copies by name, the random aim around the spawner, a fire
// rate of 0, and the laser's points and end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "services/state/StateManager.h"
#include "services/state/StateSettings.h"
#include "tests/support/EngineFixture.h"
#include "ui/scene/SelfDestroyer.h"
#include "ui/scene/Spawners.h"

namespace {

using namespace engine;
using Tolvane::BulletSpawner;
using Tolvane::ObjectsGenerator;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// The pool and the current state are static and outlive a single test, so SetUp resets both before
// anything spawns, and TearDown empties the pool again before the engine fixture goes down.
class SpawnersTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseDefaultSettings<Tolvane::StateSettings>();
        ObjectsGenerator::ResetForTests();
        StateManager::ResetForTests();
        // A gravity scale of 0 keeps a bullet's velocity as it was fired, so the speeds can be
        // compared with the bulletSpeed of 3 written below.
        WriteResource("Prefabs/Bullet.json", R"({"root": {"id": 1, "name": "Bullet", "components": [
            {"id": 2, "type": "Engine.Rigidbody2D", "fields": {"gravityScale": 0}}]}})");
        WriteResource("ObjectsGeneratorSettings.json", R"({"type": "Tolvane.ObjectsGeneratorSettings",
            "fields": {"defaultBulletTF": {"asset": "Prefabs/Bullet"}, "bulletSpeed": 3}})");
    }
    void TearDown() override {
        ObjectsGenerator::ResetForTests();
        EngineFixture::TearDown();
    }
    // Despawned bullets stay under the pool as inactive children, so only active ones count. With
    // no pool object there are no bullets, hence 0.
    int LiveBullets() const {
        GameObject* pool = ObjectsGenerator::GetPoolGameObject();
        if (!pool) return 0;
        int n = 0;
        for (const auto& c : pool->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
};

// An angle of 0 points up and turns counterclockwise, so a target to the right gives -90. The
// order of the cases matters: the last has no direction and inherits its 90 from the shot before
// it.
TEST_F(SpawnersTest, BulletAnglesAndSpeedsFollowTheDirection) {
    struct Case {
        Vector2 to;
        float angle;
    };
    // The last shot's target lies on its start: the reused bullet keeps its up (90 degrees).
    for (const Case& c : {Case{{1, 0}, -90.0f}, Case{{0, 1}, 0.0f}, Case{{-1, 0}, 90.0f}, Case{{0, 0}, 90.0f}}) {
        GameObject* b = ObjectsGenerator::SpawnBullet({0, 0}, c.to, nullptr, 2.0f, true);
        ASSERT_NE(b, nullptr);
        float z = b->transform()->eulerAngles().z;
        // Euler angles are read as 0 to 360: 270 becomes -90 and can be compared with the table.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, c.angle, 1e-3f) << c.to.x << "," << c.to.y;
        const Vector2 v = b->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        EXPECT_NEAR(v.magnitude(), 6.0f, 1e-4f) << "settings speed x the scaler";
        // Without the return to the pool the next shot would need a second copy, and the child
        // count below would not be 1.
        ObjectsGenerator::Despawn(b);
    }
    // Counts shots, not objects: four shots came from one copy.
    EXPECT_EQ(ObjectsGenerator::totalBullets(), 4);
    EXPECT_EQ(ObjectsGenerator::GetPoolGameObject()->children().size(), 1u) << "one copy reused";
    GameObject* plain = GameObject::Create("NoBody");
    ObjectsGenerator::SetBulletDirectionAndSpeed(plain, {0, 0}, {1, 0}, 5.0f);
    EXPECT_FLOAT_EQ(plain->transform()->eulerAngles().z, 0.0f) << "no body: left alone";
}

TEST_F(SpawnersTest, BurstsFireInTheGameStateOnTheirSchedule) {
    ExpectErrorLog("BulletSpawner:Burst - Fire rate must be above 0");
    GameObject* g = GameObject::Create("Turret");
    // Kept inactive while the component is added, so the spawner first wakes when the object is
    // switched on.
    g->SetActive(false);
    auto* s = g->AddComponent<BulletSpawner>();
    g->SetActive(true);
    Step(40, 0.02); // 0.8 s outside Game
    EXPECT_EQ(LiveBullets(), 0);
    StateManager::Set(State::Game);
    Step(1, 0.02);
    EXPECT_EQ(LiveBullets(), 1) << "the due burst starts at the first step back in Game";
    Step(50, 0.02); // 1 s: the burst's ten shots
    EXPECT_EQ(LiveBullets(), 10);
    // Clears the first burst, so whatever is alive later belongs to the next one.
    ObjectsGenerator::DespawnAll();
    // 1 + 50 + 95 steps of 0.02 s make 2.92 s in Game, just short of the 3 s cycle; the ten steps
    // after it reach 3.12 s.
    Step(95, 0.02);
    EXPECT_EQ(LiveBullets(), 0) << "cooling down";
    Step(10, 0.02);
    EXPECT_GT(LiveBullets(), 0) << "next burst 3 s after the first began";
    s->SetEnabled(false);
    Step(60, 0.02);
    ObjectsGenerator::DestroyAll();
    Step();

    s->SetFireRate(0.0f);
    s->SetEnabled(true);
    // 4 s is longer than one cycle, so a second burst would come due and could log again; the
    // count of 1 shows that it doesn't.
    Step(200, 0.02);
    EXPECT_EQ(engine::testing::Occurrences(Errors(), "Fire rate must be above 0"), 1) << "a rate of 0 fires nothing and says so once\n";
    EXPECT_EQ(LiveBullets(), 0);
}

TEST_F(SpawnersTest, RandomAimLiesAroundTheSpawner) {
    GameObject* g = GameObject::Create("Turret");
    g->transform()->SetPosition({100, 50, 0});
    GameObject* aim = GameObject::Create("Aim");
    auto* s = g->AddComponent<BulletSpawner>();
    s->_aimTF = aim->transform();
    s->_randomRotationOnFire = true;
    int eastward = 0;
    for (int i = 0; i < 20; ++i) {
        s->Shoot();
        GameObject* b = nullptr;
        // Leaves b at the last child, the newest bullet, as nothing is despawned in this loop. No
        // frame runs either, so the bullet still sits at the spawner's x of 100.
        for (const auto& c : ObjectsGenerator::GetPoolGameObject()->children()) b = c.get();
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->transform()->position().x, 100.0f, 1e-3f);
        const Vector2 v = b->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_FALSE(std::isnan(v.x));
        EXPECT_NEAR(v.magnitude(), 3.0f, 1e-3f);
        // A single shot may go either way, so the test asks for at least one eastward shot in
        // twenty.
        eastward += v.x > 0.0f ? 1 : 0;
    }
    // Aimed at the world's origin every shot would head west and down.
    EXPECT_GT(eastward, 0);
}

TEST_F(SpawnersTest, LaserRunsBetweenItsPointsAndDestroysItself) {
    ExpectErrorLog("LaserSpawner:Shoot - Laser prefab not found.");
    // Has to come before Laser.json is written: this call covers the missing prefab.
    EXPECT_EQ(Tolvane::LaserSpawner::Shoot({0, 0, 0}, {5, 5, 0}, 0.5f), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "LaserSpawner:Shoot - Laser prefab not found."));
    WriteResource("Laser.json", R"({"root": {"id": 1, "name": "Laser", "components": [
        {"id": 2, "type": "engine.LineRenderer", "fields": {"startWidth": 0.2}}]}})");
    GameObject* laser = Tolvane::LaserSpawner::Shoot({1, 2, 0}, {7, 3, 0}, 0.5f);
    ASSERT_NE(laser, nullptr);
    auto* line = laser->GetComponent<LineRenderer>();
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 0));
    EXPECT_EQ(line->GetPosition(1), Vector3(7, 3, 0));
    EXPECT_EQ(laser->transform()->position(), Vector3(1, 2, 0));
    // The Ref turns false once the object is destroyed, where the bare pointer would dangle. 20
    // steps make 0.4 s, within the laser's 0.5 s; ten more make 0.6 s.
    const Ref<GameObject> ref(laser);
    Step(20, 0.02);
    EXPECT_TRUE(ref);
    Step(10, 0.02);
    EXPECT_FALSE(ref);
}

} // namespace
