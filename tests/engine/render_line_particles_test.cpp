// Line ribbons (width, colour along the length, joints, loops, degenerate input)
// and the particle emitter (rate, bursts, lifetime, cap, gravity, seeding, stop actions,
// drawn by a screen's canvas).
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/ParticleGraphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render_fixture.h"

namespace rendertest {

using engine::Color;
using engine::Color32;
using engine::Vector3;

class LineTest : public RenderFixture {
protected:
    engine::LineRenderer* Line() { return engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>(); }
};

TEST_F(LineTest, RibbonIsAsWideAsAskedAcrossTheSegmentAndFadesAlongIt) {
    auto* line = Line();
    line->positions = {{-2, 0, 0}, {2, 0, 0}};
    line->startWidth = line->endWidth = 0.2f; // 20 px
    line->startColor = Color::red();
    line->endColor = Color::blue();
    Step();
    EXPECT_GT(Pixel(240, 400 + 8).r + Pixel(240, 400 + 8).b, 200);
    EXPECT_EQ(Pixel(240, 400 + 13), Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(240, 400 - 13), Color32(0, 0, 0, 255));
    EXPECT_GT(Pixel(50, 400).r, 200);  // near the start (x 40): red
    EXPECT_GT(Pixel(430, 400).b, 200); // near the end (x 440): blue
    // A vertical line is as wide sideways.
    line->positions = {{0, -2, 0}, {0, 2, 0}};
    Step();
    EXPECT_NE(Pixel(240 + 8, 400), Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(240 + 13, 400), Color32(0, 0, 0, 255));
}

TEST_F(LineTest, JointsKeepTheWidthAndLoopsClose) {
    auto* line = Line();
    line->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
    line->startWidth = line->endWidth = 0.2f;
    std::vector<Vector3> v;
    std::vector<Color32> c;
    std::vector<engine::Vector2> uv;
    std::vector<int> idx;
    line->BuildRibbon(v, c, uv, idx);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(idx.size(), 12u);
    // The right-angle corner is mitred: its two vertices lie 0.1 from both edges' lines.
    EXPECT_NEAR(std::fabs(v[2].x - 1.0f), 0.1f, 1e-4f);
    EXPECT_NEAR(std::fabs(v[2].y + 1.0f), 0.1f, 1e-4f);
    line->loop = true;
    line->BuildRibbon(v, c, uv, idx);
    EXPECT_EQ(v.size(), 8u); // the first point again at the end
    EXPECT_EQ(v[6], v[0]);
    // Degenerate input draws nothing and does not fail.
    for (auto points : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 1, 0}},
                        std::vector<Vector3>{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}}) {
        line->positions = points;
        line->BuildRibbon(v, c, uv, idx);
        EXPECT_TRUE(idx.empty());
    }
    // A point repeated in the middle is skipped, not a zero-length joint.
    line->loop = false;
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    line->BuildRibbon(v, c, uv, idx);
    EXPECT_EQ(v.size(), 6u);
    for (const Vector3& p : v) EXPECT_NEAR(std::fabs(p.y), 0.1f, 1e-4f);
}

TEST_F(LineTest, LocalSpaceLinesFollowTheirTransform) {
    auto* line = Line();
    line->useWorldSpace = false;
    line->positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->transform()->SetPosition({0, 2, 0});
    Step();
    EXPECT_NE(Pixel(240, 600), Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(240, 400), Color32(0, 0, 0, 255));
    EXPECT_NEAR(line->bounds().center.y, 2.0f, 1e-4f);
}

TEST_F(LineTest, ATrailFollowsItsObjectForItsTimeAndClearsAtOnce) {
    engine::GameObject* go = engine::GameObject::Create("Tip");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->startWidth = trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = engine::Color(1, 1, 1, 1);
    for (float x : {-1.5f, -1.45f, -1.0f, -0.5f, 0.0f}) {
        go->transform()->SetPosition({x, 0, 0});
        Step(1, 0.05);
    }
    // The step of 0.05 stays within the minimum distance: four points, newest first.
    ASSERT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPosition(3), Vector3(-1.5f, 0, 0));
    EXPECT_NE(Pixel(240 - 50, 400), Color32(0, 0, 0, 255)) << "drawn behind the object";
    Step(4, 0.1); // the oldest points pass the trail's time
    EXPECT_LT(trail->positionCount(), 4);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

class ParticleTest : public RenderFixture {
protected:
    engine::ParticleSystem* Emitter() {
        auto* p = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
        p->seed = 7;
        return p;
    }
};

TEST_F(ParticleTest, RateLifetimeAndCap) {
    auto* p = Emitter();
    p->emissionRate = 60.0f; // one a frame at 60 frames per second
    p->startLifetime = 0.5f;
    Step(10);
    EXPECT_NEAR(p->particleCount(), 10, 1);
    Step(50);
    EXPECT_NEAR(p->particleCount(), 30, 1); // half a second's worth stays alive
    p->Stop();
    Step(40);
    EXPECT_EQ(p->particleCount(), 0);
    p->maxParticles = 5;
    p->Emit(20);
    EXPECT_EQ(p->particleCount(), 5);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, AnEmissionCanPlaceItsParticlesAndSetTheirVelocity) {
    auto* p = Emitter();
    p->playOnAwake = false;
    p->shapeRadius = 3.0f;
    p->maxParticles = 3;
    engine::ParticleSystem::EmitParams params;
    params.position = Vector3(4, -2, 0);
    params.velocity = Vector3(0, -6, 0);
    p->Emit(params, 2);
    params.velocity.reset(); // the shape's position is overridden, the speed's draw kept
    p->Emit(params, 2);      // one more fits
    ASSERT_EQ(p->particleCount(), 3);
    for (const auto& q : p->particles()) EXPECT_EQ(q.position, Vector3(4, -2, 0));
    EXPECT_EQ(p->particles()[0].velocity, Vector3(0, -6, 0));
    EXPECT_EQ(p->particles()[1].velocity, Vector3(0, -6, 0));
    EXPECT_NEAR(p->particles()[2].velocity.magnitude(), p->startSpeed, 1e-4f);
}

TEST_F(ParticleTest, ParticlesFlyUpThenFallAndTheSameSeedRepeats) {
    auto run = [&](int seed) {
        auto* p = Emitter();
        p->seed = seed;
        p->playOnAwake = false;
        p->startSpeed = 5.0f;
        p->startLifetime = 10.0f;
        p->Emit(3);
        std::vector<Vector3> start;
        for (const auto& q : p->particles()) start.push_back(q.velocity);
        engine::DestroyImmediate(p->gameObject());
        return start;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));

    auto* p = Emitter();
    p->playOnAwake = false;
    p->spreadAngle = 0.0f;
    p->startSpeed = 5.0f;
    p->startLifetime = 10.0f;
    p->Emit(1);
    p->Simulate(0.25f);
    EXPECT_GT(p->particles()[0].position.y, 0.5f);
    p->Simulate(1.0f);
    EXPECT_LT(p->particles()[0].velocity.y, 0.0f); // gravity won
    EXPECT_NEAR(p->particles()[0].position.x, 0.0f, 1e-4f);
    // Drawn as squares where they are.
    p->startColor = p->endColor = Color::green();
    p->startSize = p->endSize = 0.5f;
    Step();
    EXPECT_TRUE(p->isVisible());
}

// A one-shot effect: a burst at play start, then the stop action once the last particle
// died; switched on again it plays afresh from where its object stands.
TEST_F(ParticleTest, AOneShotBurstAppliesItsStopActionAfterItsLastParticleAndReplays) {
    const struct {
        engine::ParticleSystemStopAction action;
        bool active, alive; // after the burst is over
    } cases[] = {{engine::ParticleSystemStopAction::None, true, true},
                 {engine::ParticleSystemStopAction::Disable, false, true},
                 {engine::ParticleSystemStopAction::Destroy, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        auto* p = Emitter();
        p->looping = false;
        p->duration = 0.25f;
        p->emissionRate = 0.0f;
        p->burstCount = 12;
        p->startLifetime = 0.5f;
        p->startSpeed = 0.0f;
        p->gravity = Vector3();
        p->stopAction = c.action;
        engine::Ref<engine::GameObject> go(p->gameObject());
        Step(1, 0.25);
        EXPECT_EQ(p->particleCount(), 12);
        EXPECT_FALSE(p->isPlaying()) << "emission is over after its duration";
        Step(1, 0.125);
        EXPECT_EQ(p->particleCount(), 12);
        EXPECT_TRUE(go->activeSelf()) << "waits for the last particle";
        Step(1, 0.125);
        Step();
        ASSERT_EQ(go.Get() != nullptr, c.alive);
        if (!c.alive) continue;
        EXPECT_EQ(go->activeSelf(), c.active);
        EXPECT_EQ(p->particleCount(), 0);
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(5, 0, 0));
        go->SetActive(true);
        Step(1, 0.25);
        ASSERT_EQ(p->particleCount(), 12) << "switched on, it plays again";
        for (const auto& q : p->particles()) EXPECT_EQ(q.position, Vector3(5, 0, 0));
        engine::DestroyImmediate(go.Get());
    }
}

TEST_F(ParticleTest, AStoppedStreamSwitchesOffWithItsLastParticleAndAnUnplayedSystemNever) {
    auto* p = Emitter();
    p->emissionRate = 8.0f; // one a frame of 1/8 s
    p->startLifetime = 0.5f;
    p->stopAction = engine::ParticleSystemStopAction::Disable;
    Step(12, 0.125);
    EXPECT_EQ(p->particleCount(), 4);
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "a looping system keeps on";
    p->Stop();
    Step(3, 0.125);
    EXPECT_EQ(p->particleCount(), 1);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    Step(1, 0.125);
    EXPECT_FALSE(p->gameObject()->activeSelf());

    auto* idle = Emitter();
    idle->playOnAwake = false;
    idle->stopAction = engine::ParticleSystemStopAction::Disable;
    Step(4, 0.125);
    EXPECT_TRUE(idle->gameObject()->activeSelf());
    EXPECT_EQ(idle->particleCount(), 0);
}

TEST_F(ParticleTest, ZeroTimeScaleFreezesParticles) {
    auto* p = Emitter();
    p->emissionRate = 60.0f;
    Step(5);
    const int count = p->particleCount();
    engine::Time::SetTimeScale(0.0f);
    Step(5);
    EXPECT_EQ(p->particleCount(), count);
    engine::Time::SetTimeScale(1.0f);
}

// Sparks under a screen: drawn by the canvas over the screen's earlier graphics, in its
// pixels, and no longer by the world's camera; given back to the world without the graphic.
TEST_F(ParticleTest, AParticleGraphicDrawsItsSparksOverTheScreenInsteadOfTheWorld) {
    using engine::GameObject;
    using engine::RectTransform;
    auto rect = [](GameObject* g, GameObject* parent, engine::Vector2 min, engine::Vector2 max) {
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(min, max);
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return rt;
    };
    auto burst = [](engine::ParticleSystem* s, Vector3 at, float size) {
        s->playOnAwake = false;
        s->gravity = Vector3();
        s->startSpeed = 0.0f;
        s->startLifetime = 10.0f;
        s->startSize = s->endSize = size;
        s->startColor = s->endColor = Color::red();
        engine::ParticleSystem::EmitParams at_;
        at_.position = at;
        s->Emit(at_, 1);
    };
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* screen = GameObject::Create("Screen");
    rect(screen, canvas, {0, 0}, {1, 1});
    screen->AddComponent<engine::Image>()->color = Color::blue();
    GameObject* sparks = GameObject::Create("Sparks");
    rect(sparks, screen, {0.5f, 0.25f}, {0.5f, 0.25f});
    auto* onScreen = sparks->AddComponent<engine::ParticleSystem>();
    sparks->AddComponent<engine::ParticleGraphic>();
    Step();
    burst(onScreen, sparks->transform()->position(), 40.0f); // 40 px at (240, 200)
    Step();
    EXPECT_GT(Pixel(240, 200).r, 200) << "over the screen";
    EXPECT_LT(Pixel(240, 200).b, 50);
    EXPECT_GT(Pixel(240 + 25, 200).b, 200) << "40 pixels wide";
    EXPECT_GT(Pixel(240, 400).b, 200);

    // A system in the world (the camera's view centre) hands its drawing to its graphic,
    // which draws nothing outside a canvas; without the graphic the world draws it again.
    canvas->SetActive(false);
    GameObject* world = GameObject::Create("WorldSparks");
    auto* inWorld = world->AddComponent<engine::ParticleSystem>();
    auto* worldGraphic = world->AddComponent<engine::ParticleGraphic>();
    burst(inWorld, Vector3(0, 0, 0), 0.4f);
    Step();
    EXPECT_EQ(Pixel(240, 400), Color32(0, 0, 0, 255));
    worldGraphic->SetEnabled(false);
    Step();
    EXPECT_GT(Pixel(240, 400).r, 200);
    EXPECT_EQ(inWorld->particleCount(), 1) << "it simulated all along";
}

} // namespace rendertest

namespace rendertest {

// Each quality level emits its share of a stream and of bursts, and textures sample
// smoothly only where both the level and their filter allow it.
class QualityTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        engine::DisplaySettings::ResetForTests();
    }
    void TearDown() override {
        engine::DisplaySettings::ResetForTests();
        ParticleTest::TearDown();
    }
};

TEST_F(QualityTest, ParticlesFollowTheLevelsDensity) {
    const struct {
        int level;
        int streamed; // of 60 over one second
        int burst;    // of 8 emitted one at a time
    } cases[] = {{0, 15, 2}, {1, 30, 4}, {2, 60, 8}, {3, 60, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        engine::DisplaySettings::SetQualityLevel(c.level);
        auto* p = Emitter();
        p->emissionRate = 60.0f;
        p->startLifetime = 10.0f;
        Step(60);
        EXPECT_NEAR(p->particleCount(), c.streamed, 1);
        p->Stop();
        p->Clear();
        for (int i = 0; i < 8; ++i) p->Emit(1);
        EXPECT_EQ(p->particleCount(), c.burst) << "single emits add up, none is lost to rounding";
        engine::DestroyImmediate(p->gameObject());
    }
}

TEST_F(QualityTest, TexturesSampleByFilterAndLevel) {
    auto* backend = dynamic_cast<engine::SdlBackend*>(engine::Graphics::backend());
    ASSERT_NE(backend, nullptr);
    engine::Texture2D smooth(4, 4), pixelated(4, 4);
    pixelated.filterMode = engine::FilterMode::Point;
    auto mode = [&](engine::Texture2D& t) {
        SDL_ScaleMode m = SDL_ScaleModeBest;
        SDL_Texture* sdl = backend->Upload(&t);
        EXPECT_NE(sdl, nullptr);
        if (sdl) SDL_GetTextureScaleMode(sdl, &m);
        return m;
    };
    const struct {
        int level;
        SDL_ScaleMode bilinear;
    } cases[] = {
        {3, SDL_ScaleModeLinear}, {0, SDL_ScaleModeNearest}, {1, SDL_ScaleModeNearest}, {2, SDL_ScaleModeLinear}};
    // The same uploads follow each change of level (no new texture is made).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        engine::DisplaySettings::SetQualityLevel(c.level);
        EXPECT_EQ(engine::DisplaySettings::smoothSampling(), c.bilinear == SDL_ScaleModeLinear);
        EXPECT_EQ(mode(smooth), c.bilinear);
        EXPECT_EQ(mode(pixelated), SDL_ScaleModeNearest);
    }
}

} // namespace rendertest
