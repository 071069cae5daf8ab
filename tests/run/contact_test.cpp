#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/drawing/TrailRendererWith2DCollider.h"
#include "run/player/PlayerLandInteraction.h"
#include "services/game/BalanceSettings.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

// A character with its body on flat ground that ends at x = 100 (top at y = 0).
class ContactTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        engine::Physics2D::SetGravity({0, -120});
        Block("Ground", {0, -0.5f}, {200, 1});
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetActive(false);
        go->transform()->SetPosition(start());
        go->SetLayer(8); // the ground ray must not see the character's own collider
        go->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        // Frictionless, as the game's character material: the push, not friction, moves it.
        auto* material = static_cast<engine::PhysicsMaterial2D*>(
            engine::Resources::Add("Physics/Character", std::make_unique<engine::PhysicsMaterial2D>()));
        material->SetFriction(0);
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.6f);
        circle->SetSharedMaterial(material);
        player = go->AddComponent<PlayerController>();
        land = go->AddComponent<PlayerLandInteraction>();
        land->mask = 1;
        go->SetActive(true);
        land->SetEnabled(false);
        Step(1, 0.02);
        player->rb.SetKinematic(false);
        Step(10, 0.02); // settle on the ground, unpushed
        land->SetEnabled(true);
    }
    virtual engine::Vector3 start() const { return {0, 0.8f, 0}; }
    engine::GameObject* Block(const char* name, engine::Vector2 center, engine::Vector2 size,
                              const char* tag = nullptr) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetActive(false);
        g->transform()->SetPosition({center.x, center.y, 0});
        g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        if (tag) g->tag = tag;
        g->SetActive(true);
        return g;
    }
    PlayerController* player = nullptr;
    PlayerLandInteraction* land = nullptr;
};

TEST_F(ContactTest, OnGroundTheClimbPushIsTripledBelowSpeed20AndTheTopSpeedFollowsTheCap) {
    const float dt = engine::Time::fixedDeltaTime();
    const float f = player->speed * dt; // the push of one step, mass 1
    const float drag = 1.0f + PlayerBody::GroundDrag(player->maxSpeed) * dt;
    for (float v : {19.0f, 21.0f}) {
        player->rb.SetVelocity({v, 0});
        land->Tick(dt);
        const float push = v < 20 ? 3 * f : f;
        EXPECT_NEAR(player->rb.velocity().x, (v + push) / drag, 1e-3f) << v << " push " << push;
    }
    int climbs = 0;
    auto token = PlayerLandInteraction::playerClimbingUp.Subscribe([&] { ++climbs; });
    // From rest, the push and the drag settle at the same share of the cap factor at any
    // frame rate: one push per physics step, not per frame.
    struct Case {
        float maxSpeed;
        double hz;
    };
    for (const Case c : {Case{60, 30}, Case{60, 60}, Case{60, 144}, Case{40.5f, 60}, Case{70, 120}}) {
        SCOPED_TRACE(::testing::Message() << "cap " << c.maxSpeed << " at " << c.hz << " Hz");
        player->maxSpeed = c.maxSpeed;
        player->transform()->SetPosition({-80, 0.8f, 0});
        player->rb.SetVelocity({0, 0});
        climbs = 0;
        Step(static_cast<int>(std::lround(1.5 * c.hz)), 1.0 / c.hz);
        EXPECT_NEAR(climbs, 75, 2) << "one push per step over 1.5 s";
        const float top = PlayerBody::SETTLED_SHARE * c.maxSpeed;
        EXPECT_NEAR(player->rb.velocity().x, top, 0.5f) << "top ground speed";
    }
}

// A ramp a player draws from where its ink meets the ground (its line starting from half a
// unit below the ground to 0.8 above it), at the angles players draw, carries the character
// up onto its top; none is run under.
TEST_F(ContactTest, RampsDrawnFromWhereTheirInkMeetsTheGroundAreClimbed) {
    land->mask = 1 | (1 << PlayerLandInteraction::STROKE_LAYER);
    const float rise = 3, flat = 10;
    for (const float degrees : {20.0f, 30.0f, 40.0f}) {
        for (const float start : {-0.5f, 0.0f, 0.4f, 0.8f}) {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees from " << start << " above the ground");
            // The stroke as the scene makes it, drawn while the world stands still.
            engine::Time::SetTimeScale(0);
            engine::GameObject* root = engine::GameObject::Create("Brush");
            engine::GameObject* tipGO = engine::GameObject::Create("Tip");
            tipGO->transform()->SetParent(root->transform(), false);
            tipGO->transform()->SetPosition({0, start, 0});
            auto* stroke = tipGO->AddComponent<TrailRendererWith2DCollider>();
            stroke->lifeTime = 100;
            stroke->changeTime = 100;
            stroke->widthStart = stroke->widthEnd = 1.4f;
            stroke->colliderSurfaceArc = 140;
            stroke->ResetMesh();
            const float run = rise / std::tan(degrees * 3.14159265f / 180.0f);
            const float topX = run, endX = run + flat;
            for (float x = 0.3f; x <= endX; x += 0.3f) {
                const float y = start + (x < topX ? x / topX * rise : rise);
                tipGO->transform()->SetPosition({x, y, 0});
                Step(1, 1.0 / 60);
            }
            engine::Time::SetTimeScale(1);
            // The character comes at speed along the ground.
            player->transform()->SetPosition({-40, 0.8f, 0});
            player->rb.SetVelocity({0, 0});
            float highest = -100;
            for (int i = 0; i < 180; ++i) {
                Step(1, 1.0 / 60);
                const engine::Vector3 p = player->transform()->position();
                if (p.x > topX + 1 && p.x < endX - 1) highest = std::max(highest, p.y);
            }
            EXPECT_GT(highest, start + rise + 0.5f) << "rode the flat top after the ramp";
            engine::DestroyImmediate(root);
        }
    }
}

// The same character high in the air beyond the ground's end.
class AirTest : public ContactTest {
protected:
    engine::Vector3 start() const override { return {150, 300, 0}; }
};

TEST_F(AirTest, OffTheGroundThereIsNoPushAndTheCharacterFalls) {
    int falls = 0;
    auto token = PlayerLandInteraction::playerFalling.Subscribe([&] { ++falls; });
    for (const double hz : {30.0, 144.0}) {
        SCOPED_TRACE(::testing::Message() << hz << " Hz");
        player->transform()->SetPosition(start());
        player->rb.SetVelocity({10, 0});
        Step(1, 1.0 / hz);
        const float vx = player->rb.velocity().x;
        falls = 0;
        Step(static_cast<int>(std::lround(0.2 * hz)), 1.0 / hz);
        EXPECT_FLOAT_EQ(player->rb.velocity().x, vx);
        EXPECT_LT(player->rb.velocity().y, -10);
        EXPECT_NEAR(falls, 10, 1) << "the ray looks once per physics step";
    }
}

TEST_F(ContactTest, AHazardAtGroundLevelKillsWithARagDollTossAndNamesTheKiller) {
    Block("Spikes", {12, 0.5f}, {1, 1}, "Death");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 240 && !PlayerController::playerDead; ++i) Step(1, 1.0 / 60);
        return PlayerController::playerDead;
    }());
    EXPECT_EQ(player->killedByEnemyName, "Spikes");
    EXPECT_TRUE(PlayerController::invincible) << "the toss guards against a second hit";
}

TEST_F(AirTest, AFallBelowTheDeathLineKillsWithoutATossOrAKillerName) {
    Block("DeathZone", {150, -40}, {40, 4}, "Death");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600 && !PlayerController::playerDead; ++i) Step(1, 1.0 / 60);
        return PlayerController::playerDead;
    }());
    EXPECT_EQ(player->killedByEnemyName, "");
    EXPECT_FALSE(PlayerController::invincible);
    EXPECT_LT(player->transform()->position().y, PlayerController::FALL_TO_DEATH_HEIGHT);
}

TEST_F(ContactTest, RunningIntoAWallIsASnapSlide) {
    int snaps = 0;
    auto token = PlayerLandInteraction::playerSnapSliding.Subscribe([&] { ++snaps; });
    Block("Wall", {10, 3}, {2, 6});
    Step(240, 1.0 / 120);
    EXPECT_GE(snaps, 1);
    EXPECT_LT(player->transform()->position().x, 9.0f);
}

} // namespace

namespace {

// The safe-land platform's sequence, clocked from the latest screen clear.
using SafeLandTest = RunFixture;

TEST_F(SafeLandTest, TheSafeLandPlatformStaysFromTheLatestClearThenSinksAndGoesOff) {
    const float stay = BalanceSettings::current().SAFE_LAND_DURATION;
    engine::GameObject* platform = engine::GameObject::Create("Platform");
    platform->transform()->SetLocalPosition({0, 5, 0});
    platform->SetActive(false);
    auto* safeLand = Make<SafeLandController>("SafeLand");
    safeLand->landGO = platform;
    const engine::Ref<engine::GameObject> kept(platform);
    auto seconds = [&](float s) { Step(static_cast<int>(std::lround(s * 60))); };
    auto height = [&] { return platform->transform()->localPosition().y; };

    PlayerController::screenCleared.Raise();
    EXPECT_TRUE(platform->activeSelf());
    seconds(2);
    PlayerController::screenCleared.Raise(); // restarts the sequence from its beginning
    seconds(stay - 0.05f);
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_FLOAT_EQ(height(), 5) << "the first clear's sink was called off";
    seconds(1.55f);
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_LT(height(), 5);
    EXPECT_GT(height(), SafeLandController::SINK_HEIGHT);
    seconds(SafeLandController::SINK_DURATION - 1.5f + 0.05f);
    EXPECT_FALSE(platform->activeSelf());
    EXPECT_FLOAT_EQ(height(), SafeLandController::SINK_HEIGHT);

    // A clear during a sink stops it where it is; the platform is not raised again.
    platform->transform()->SetLocalPosition({0, 5, 0});
    PlayerController::screenCleared.Raise();
    seconds(stay + 1);
    const float midway = height();
    PlayerController::screenCleared.Raise();
    seconds(1);
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_FLOAT_EQ(height(), midway);
    EXPECT_TRUE(kept);
}

} // namespace
