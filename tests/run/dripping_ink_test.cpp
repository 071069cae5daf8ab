/*
 * Checks that a surface drips ink from the point where the character touches it. The fixture lays
 * a flat ground with DrippingInk and a particle system; a ball set on it makes contact once frames
 * run, and the drops are read back from the particle system. Whether drops appear depends on the
 * ball's tag and on nextEmitTime.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "run/drawing/DrippingInk.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

// A surface with its drips and a ball resting on it (top at y = 0).
class DrippingInkTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        engine::Physics2D::SetGravity({0, -120});
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
        particles = Make<engine::ParticleSystem>("InkDrips");
        particles->playOnAwake = false;
        // Without gravity a drop keeps the velocity it was emitted with, and the 10 s lifetime
        // outlasts the frames run here, so the particles still show how they began.
        particles->gravity = engine::Vector3::zero();
        particles->startLifetime = 10;
        drips = ground->AddComponent<DrippingInk>();
        drips->glideParticles = particles;
    }
    void Ball(const char* tag) {
        engine::GameObject* go = engine::GameObject::Create("Ball");
        if (tag) go->tag = tag;
        // Centre at 0.6 with radius 0.6: the ball touches the surface at y 0 from the start.
        go->transform()->SetPosition({3, 0.6f, 0});
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    }
    engine::ParticleSystem* particles = nullptr;
    DrippingInk* drips = nullptr;
};

TEST_F(DrippingInkTest, TheCharacterOnTheSurfaceDripsPairsOfDropsFallingFromTheContact) {
    Ball("Player");
    Step(30);
    const int count = particles->particleCount();
    EXPECT_GE(count, 2);
    EXPECT_EQ(count % DrippingInk::DROPS_PER_EMIT, 0) << "drops come in pairs";
    for (const engine::Particle& p : particles->particles()) {
        EXPECT_NEAR(p.velocity.x, 0, 1e-6f);
        EXPECT_GE(p.velocity.y, -8.0f);
        EXPECT_LE(p.velocity.y, -3.0f);
        EXPECT_EQ(p.velocity.z, 0);
    }
    // Each pair starts at the contact point: under the ball, on the surface.
    const engine::Particle& first = particles->particles().front();
    // Undoing the fall gives the starting point: a drop of age 0.2 at speed -5 has fallen -1 and
    // sits at y -1, and -1 - (-1) is 0, the surface.
    const float fallen = first.velocity.y * first.age;
    EXPECT_NEAR(first.position.x, 3, 0.05f);
    EXPECT_NEAR(first.position.y - fallen, 0, 0.1f);
    EXPECT_EQ(first.position.z, 0);
    const float now = engine::Time::time();
    EXPECT_GE(drips->nextEmitTime, now - 0.1f);
    EXPECT_LE(drips->nextEmitTime, now + 0.1f);
}

TEST_F(DrippingInkTest, NothingDripsBeforeTheNextEmitTimeOrForOthersThanTheCharacter) {
    Ball(nullptr);
    Step(30);
    EXPECT_EQ(particles->particleCount(), 0) << "not the character";
    Ball("Player");
    // Set before the tagged ball's first frame, or it could drip at once. At 1/60 s a frame, 5
    // frames take 0.08 s, short of 0.25, and 20 more reach 0.42 s.
    drips->nextEmitTime = engine::Time::time() + 0.25f;
    Step(5);
    EXPECT_EQ(particles->particleCount(), 0) << "before the next emit time";
    Step(20);
    EXPECT_GT(particles->particleCount(), 0) << "after it";
}

} // namespace
