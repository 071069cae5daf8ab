/*
 * Tests how the character's body meets the world: pushes and drag on the ground, free fall, deadly
 * objects, walls, and the platform that appears after a screen clear. Most tests use a real
 * physics body, a circle on a flat block, and read back its velocity, position and events after
 * fixed steps. The fixture lets the body settle before it turns on the land interaction, so a test
 * starts from rest on the ground. A derived fixture moves only the starting point, into the air
 * past the ground's end.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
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
        // Body, collider, player and interaction are all added while the object is off, so that
        // they wake together with the layer, the position and the mask already set.
        go->SetActive(false);
        go->transform()->SetPosition(start());
        go->SetLayer(8); // the ground ray must not see the character's own collider
        go->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
        player = go->AddComponent<PlayerController>();
        land = go->AddComponent<PlayerLandInteraction>();
        // Bit 0 selects layer 0 alone. The blocks keep the default layer, while the character on
        // layer 8 is left out.
        land->mask = 1;
        go->SetActive(true);
        // Kept off while the body drops the last 0.2 (start height 0.8, radius 0.6) and comes to
        // rest; otherwise it would already be running when a test begins.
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
        // The tag is set before the block is switched on, so that no contact can see it untagged.
        if (tag) g->tag = tag;
        g->SetActive(true);
        return g;
    }
    PlayerController* player = nullptr;
    PlayerLandInteraction* land = nullptr;
};

TEST_F(ContactTest, OnGroundTheClimbPushIsTripledBelowSpeed20AndGroundDragBoundsIt) {
    const float dt = 1.0f / 60.0f;
    const float f = player->speed * dt; // the push of one frame, mass 1
    const float drag = 1.0f + PlayerBody::GROUND_DRAG * dt;
    // One speed on each side of the limit of 20: at 19 the push counts three times, at 21 once.
    // Drag then divides the pushed speed by 1 + drag * dt, so it also acts on the push of the same
    // frame.
    for (float v : {19.0f, 21.0f}) {
        player->rb.SetVelocity({v, 0});
        land->Tick(dt);
        const float push = v < 20 ? 3 * f : f;
        EXPECT_NEAR(player->rb.velocity().x, (v + push) / drag, 1e-3f) << v << " push " << push;
    }
    int climbs = 0;
    auto token = PlayerLandInteraction::playerClimbingUp.Subscribe([&] { ++climbs; });
    Step(180, dt);
    EXPECT_GT(climbs, 100);
    // The speed settles where one frame's push equals one frame's drag: v * drag * dt =
    // acceleration * dt, so v = acceleration / drag, whatever the frame length.
    const float top = BalanceSettings::current().ACCELERATION / PlayerBody::GROUND_DRAG;
    EXPECT_NEAR(player->rb.velocity().x, top, top * 0.15f) << "top ground speed";
}

// The same character high in the air beyond the ground's end.
class AirTest : public ContactTest {
protected:
    engine::Vector3 start() const override { return {150, 300, 0}; }
};

TEST_F(AirTest, OffTheGroundThereIsNoPushAndTheCharacterFalls) {
    int falls = 0;
    auto token = PlayerLandInteraction::playerFalling.Subscribe([&] { ++falls; });
    player->rb.SetVelocity({10, 0});
    Step(1, 1.0f / 60.0f);
    // Taken after the first airborne step; ten steps later it must be the same, so neither push
    // nor ground drag works in the air.
    const float vx = player->rb.velocity().x;
    Step(10, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(player->rb.velocity().x, vx);
    // Ten frames of gravity at 120 add about 20 of downward speed, so -10 leaves plenty of room.
    EXPECT_LT(player->rb.velocity().y, -10);
    EXPECT_GE(falls, 10);
}

TEST_F(ContactTest, AHazardAtGroundLevelKillsWithARagDollTossAndNamesTheKiller) {
    // Spans x from 11.5 to 12.5 and stands on the ground, right in the character's path. The loop
    // gives it at most 4 s to get there.
    Block("Spikes", {12, 0.5f}, {1, 1}, "Death");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 240 && !PlayerController::playerDead; ++i) Step(1, 1.0 / 60);
        return PlayerController::playerDead;
    }());
    EXPECT_EQ(player->killedByEnemyName, "Spikes");
    EXPECT_TRUE(PlayerController::invincible) << "the toss guards against a second hit";
}

TEST_F(AirTest, AFallBelowTheDeathLineKillsWithoutATossOrAKillerName) {
    // Lies straight below the start, with its top at -38. The fall of about 338 takes roughly 2.4
    // s, well within the 10 s the loop allows. What sets this death apart from the spikes is the
    // height: it happens below FALL_TO_DEATH_HEIGHT.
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
    // The wall's near face is at x = 9, so a circle of radius 0.6 is held with its centre at about
    // 8.4.
    Block("Wall", {10, 3}, {2, 6});
    Step(120, 1.0 / 60);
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
    // Reads as true only while the object exists, which shows at the end that the platform was
    // switched off and not destroyed.
    const engine::Ref<engine::GameObject> kept(platform);
    // Rounded to the nearest frame, since a product such as 1.55 * 60 may come out just under a
    // whole number and lose a frame if cut off.
    auto seconds = [&](float s) { Step(static_cast<int>(std::lround(s * 60))); };
    auto height = [&] { return platform->transform()->localPosition().y; };

    PlayerController::screenCleared.Raise();
    EXPECT_TRUE(platform->activeSelf());
    seconds(2);
    PlayerController::screenCleared.Raise(); // restarts the sequence from its beginning
    // This is nearly two seconds past the end of the first clear's stay, so without the restart
    // the platform would already be sinking.
    seconds(stay - 0.05f);
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_FLOAT_EQ(height(), 5) << "the first clear's sink was called off";
    // Now 1.5 s into the sink: still on, and somewhere between its starting height and the lowest
    // point.
    seconds(1.55f);
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_LT(height(), 5);
    EXPECT_GT(height(), SafeLandController::SINK_HEIGHT);
    // Covers the rest of the sink plus 0.05 s, so the platform has reached its lowest point and
    // been switched off.
    seconds(SafeLandController::SINK_DURATION - 1.5f + 0.05f);
    EXPECT_FALSE(platform->activeSelf());
    EXPECT_FLOAT_EQ(height(), SafeLandController::SINK_HEIGHT);

    // A clear during a sink stops it where it is; the platform is not raised again.
    platform->transform()->SetLocalPosition({0, 5, 0});
    PlayerController::screenCleared.Raise();
    // One second into the sink, so the platform is partway down when the next clear arrives.
    seconds(stay + 1);
    const float midway = height();
    PlayerController::screenCleared.Raise();
    seconds(1);
    EXPECT_TRUE(platform->activeSelf());
    EXPECT_FLOAT_EQ(height(), midway);
    EXPECT_TRUE(kept);
}

} // namespace
