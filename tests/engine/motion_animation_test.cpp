// Animation clips and the clip player, on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "engine/motion/TweenTargets.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;

namespace {

class EventCounter : public engine::Script {
public:
    void OnHit() { hits.push_back(engine::Time::frameCount()); }
    void OnStep(int n) { args.push_back(n); }
    void StopAll() {
        if (auto* a = GetComponent<Animation>()) a->Stop();
        ++stops;
    }
    std::vector<int> hits;
    std::vector<int> args;
    int stops = 0;
};

class Painted : public engine::Component {
public:
    engine::Color color = engine::Color::white();
};

} // namespace

ENGINE_REGISTER_TYPE(EventCounter, "Tests.EventCounter", engine::Script, ENGINE_METHOD(OnHit), ENGINE_METHOD(OnStep),
                     ENGINE_METHOD(StopAll))

namespace {

class AnimationTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::SetMaximumDeltaTime(0.0f);
        static const bool registered = [] {
            engine::TweenTargets::RegisterColor<Painted>([](const Painted& p) { return p.color; },
                                                         [](Painted& p, engine::Color c) { p.color = c; });
            return true;
        }();
        (void)registered;
        WriteResource("Animations/Slide.anim", R"({
            "name": "Slide", "length": 1.0,
            "curves": [ { "path": "", "property": "position.x", "keys": [[0, 0], [1, 10]] },
                        { "path": "Badge", "property": "active", "keys": [[0, 0], [0.5, 1]] },
                        { "path": "Badge", "property": "color.a", "keys": [[0, 0], [1, 1]] } ],
            "events": [ { "time": 0.5, "method": "OnHit" }, { "time": 1.0, "method": "OnStep", "arg": 7 } ] })");
        WriteResource("Animations/Wave.anim", R"({
            "length": 2.0, "wrapMode": "Loop",
            "curves": [ { "path": "", "property": "position.x", "keys": [[0, 20], [2, 40]] } ],
            "events": [ { "time": 0.0, "method": "OnStep", "arg": 0 }, { "time": 0.5, "method": "OnHit" } ] })");
        WriteResource("Animations/Ride.anim", R"({
            "length": 1.0, "wrapMode": "ClampForever",
            "curves": [ { "path": "", "property": "position.x", "keys": [[0, 100], [1, 100]] } ] })");
        slide = engine::Resources::Load<AnimationClip>("Animations/Slide");
        wave = engine::Resources::Load<AnimationClip>("Animations/Wave");
        ride = engine::Resources::Load<AnimationClip>("Animations/Ride");
        ASSERT_TRUE(slide && wave && ride) << Errors();

        go = GameObject::Create("Character");
        badge = GameObject::Create("Badge");
        badge->transform()->SetParent(go->transform());
        painted = badge->AddComponent<Painted>();
        counter = go->AddComponent<EventCounter>();
        anim = go->AddComponent<Animation>();
        anim->AddClip(slide);
        anim->AddClip(wave);
        anim->AddClip(ride);
    }
    float X() const { return go->transform()->localPosition().x; }

    AnimationClip* slide = nullptr;
    AnimationClip* wave = nullptr;
    AnimationClip* ride = nullptr;
    GameObject* go = nullptr;
    GameObject* badge = nullptr;
    Painted* painted = nullptr;
    EventCounter* counter = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, ClipEventFiresExactlyOnceWhenCrossedEvenAcrossALongFrame) {
    struct Case {
        double frame;
        int frames;
    };
    for (const Case c : std::vector<Case>{{0.1, 20}, {0.5, 4}, {3.0, 1}}) {
        counter->hits.clear();
        counter->args.clear();
        ASSERT_TRUE(anim->Play("Slide"));
        Step(c.frames, c.frame);
        EXPECT_EQ(counter->hits.size(), 1u) << "frames of " << c.frame;
        EXPECT_EQ(counter->args, (std::vector<int>{7})) << "frames of " << c.frame;
        EXPECT_FALSE(anim->IsPlaying("Slide"));
        EXPECT_EQ(X(), 10.0f); // a play-once clip ends posed at its last frame
        Step(3, c.frame);
        EXPECT_EQ(counter->hits.size(), 1u);
    }
}

TEST_F(AnimationTest, LoopingClipFiresItsEventsOncePerCrossingAndItsStartEventOnce) {
    anim->Play("Wave");
    Step(1, 0.25); // 0.25: the start event, not yet the 0.5 one
    EXPECT_EQ(counter->args, (std::vector<int>{0}));
    EXPECT_TRUE(counter->hits.empty());
    Step(1, 4.5); // to 4.75: crosses 0.5, 2.0 (start), 2.5, 4.0 (start), 4.5
    EXPECT_EQ(counter->hits.size(), 3u);
    EXPECT_EQ(counter->args, (std::vector<int>{0, 0, 0}));
    EXPECT_NEAR(X(), 20.0f + 20.0f * 0.75f / 2.0f, 1e-3);
    EXPECT_TRUE(anim->IsPlaying("Wave"));
}

TEST_F(AnimationTest, CurvesPoseObjectsOnTheirPathsAndClipsAdvanceInScaledTime) {
    anim->Play("Slide");
    Step(4, 0.1);
    EXPECT_NEAR(X(), 4.0f, 1e-4);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_NEAR(painted->color.a, 0.4f, 1e-4);
    EXPECT_NEAR(anim->GetState("Slide")->normalizedTime(), 0.4f, 1e-5);
    engine::Time::SetTimeScale(0.0f);
    Step(10, 0.1);
    EXPECT_NEAR(X(), 4.0f, 1e-4);
    engine::Time::SetTimeScale(1.0f);
    Step(2, 0.1);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_NEAR(painted->color.a, 0.6f, 1e-4);

    // Sampling at a time poses without playing.
    anim->Stop();
    engine::AnimationState* state = anim->GetState("Slide");
    state->enabled = true;
    state->weight = 1.0f;
    state->time = 0.25f;
    anim->Sample();
    EXPECT_NEAR(X(), 2.5f, 1e-4);
    slide->SampleAnimation(go, 0.9f);
    EXPECT_NEAR(X(), 9.0f, 1e-4);
}

TEST_F(AnimationTest, CrossFadeBlendsOverItsDefaultTimeAndThenStopsTheOldState) {
    anim->Play("Ride"); // holds x at 100
    Step(1, 0.1);
    ASSERT_NEAR(X(), 100.0f, 1e-4);
    EXPECT_TRUE(anim->CrossFade("Wave")); // x from 20 upward, over 0.3 s
    Step(1, 0.15);
    // Half way: the states weigh 0.5 each.
    EXPECT_NEAR(X(), 0.5f * 100.0f + 0.5f * (20.0f + 20.0f * 0.15f / 2.0f), 1e-3);
    EXPECT_FALSE(anim->IsPlaying("Ride")); // fading out counts as stopped
    EXPECT_TRUE(anim->IsPlaying("Wave"));
    Step(1, 0.15);
    EXPECT_NEAR(X(), 20.0f + 20.0f * 0.3f / 2.0f, 1e-3);
    EXPECT_FALSE(anim->GetState("Ride")->enabled);
    EXPECT_FALSE(anim->CrossFade("Missing"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no animation state 'Missing'"));
}

TEST_F(AnimationTest, AHigherLayerOverridesTheMotionClipsBelowIt) {
    anim->GetState("Ride")->layer = 2;
    anim->Play("Wave");
    anim->Play("Ride"); // another layer: Wave keeps playing
    Step(2, 0.1);
    EXPECT_TRUE(anim->IsPlaying("Wave"));
    EXPECT_NEAR(X(), 100.0f, 1e-4);
    anim->Stop("Ride");
    Step(1, 0.1);
    EXPECT_NEAR(X(), 20.0f + 20.0f * 0.3f / 2.0f, 1e-3);
}

TEST_F(AnimationTest, AnEventThatStopsTheAnimationEndsThePassThere) {
    WriteResource("Animations/Stopper.anim", R"({ "length": 1,
        "events": [ { "time": 0.2, "method": "StopAll" }, { "time": 0.4, "method": "OnHit" } ] })");
    anim->AddClip(engine::Resources::Load<AnimationClip>("Animations/Stopper"), "Stopper");
    anim->Play("Stopper");
    Step(1, 1.0);
    EXPECT_EQ(counter->stops, 1);
    EXPECT_TRUE(counter->hits.empty());
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, DefaultClipPlaysWhenEnabledAndBadFilesAreReported) {
    ExpectErrorLog("[AnimationClip] Resources/");
    GameObject* other = GameObject::Create("Other");
    other->SetActive(false);
    auto* player = other->AddComponent<Animation>();
    player->clip = wave;
    other->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Wave"));

    auto parsed = AnimationClip::Parse(R"({ "curves": [ { "path": "", "property": "size", "keys": [[0, 1]] },
                                                        { "path": "", "property": "scale.y", "keys": [[0, 1], [0.75, 2]] },
                                                        { "path": "", "property": "scale.x", "keys": [[0]] } ] })",
                                       "Resources/Bad.anim");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->curves.size(), 1u);
    EXPECT_EQ(parsed->length, 0.75f); // no length given: its last key
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Resources/Bad.anim curve :size: unknown property"));
    EXPECT_EQ(AnimationClip::Parse("[1, 2]", "Resources/List.anim"), nullptr);
}

// Fields of the wrong type are logged with the file and field and read as their
// defaults; the rest of the clip still loads and nothing throws.
TEST_F(AnimationTest, ClipFieldsOfTheWrongTypeAreReportedAndSkipped) {
    ExpectErrorLog("[AnimationClip] Resources/Typed.anim");
    ExpectErrorLog("[AnimationClip] Resources/Deep.anim: not a JSON object");
    const std::string good = R"({"path": "", "property": "scale.x", "keys": [[0, 1], [1, 2]]})";
    struct Case {
        std::string text;
        const char* error;
        std::size_t curves;
        std::size_t events;
    } cases[] = {
        {R"({"name": 5, "curves": [)" + good + "]}", R"(field "name" is not a text)", 1, 0},
        {R"({"length": "0.5", "curves": [)" + good + "]}", R"(field "length" is not a number)", 1, 0},
        {R"({"length": 1e300})", R"(field "length" is not a number)", 0, 0},
        {R"({"curves": 7})", R"(field "curves" is not a list)", 0, 0},
        {R"({"curves": [3, )" + good + "]}", "curves[0] is not an object", 1, 0},
        {R"({"curves": [{"path": 1, "property": "scale.x", "keys": [[0, 1]]}]})", R"(field "path" is not a text)", 1,
         0},
        {R"({"curves": [{"path": "", "property": "scale.x", "keys": "x"}, )" + good + "]}",
         R"(field "keys" is not a list)", 2, 0},
        {R"({"curves": [{"path": "", "property": "scale.x", "keys": [[0, 1e300]]}]})", "a key must be", 0, 0},
        {R"({"curves": [{"path": "", "property": "sprite", "sprites": {"a": 1}}]})", R"(field "sprites" is not a list)",
         1, 0},
        {R"({"events": [{"time": "x", "method": "M"}, {"time": 0.5, "method": "N", "arg": {"a": 1}}]})",
         R"(events[0]: field "time" is not a number)", 0, 2},
        {R"({"events": "M"})", R"(field "events" is not a list)", 0, 0},
        {R"({"wrapMode": 99999999999})", "unknown wrap mode", 0, 0},
    };
    for (const Case& c : cases) {
        engine::LogCapture captured;
        auto clip = AnimationClip::Parse(c.text, "Resources/Typed.anim");
        ASSERT_NE(clip, nullptr) << c.text;
        EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "Resources/Typed.anim")) << c.text;
        EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, c.error)) << c.text;
        EXPECT_EQ(clip->curves.size(), c.curves) << c.text;
        EXPECT_EQ(clip->events.size(), c.events) << c.text;
    }
    engine::LogCapture captured;
    EXPECT_EQ(AnimationClip::Parse(std::string(100'000, '[') + std::string(100'000, ']'), "Resources/Deep.anim"),
              nullptr);
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "nested deeper than"));
}

// The engine's sprite renderers: a sprite curve swaps the sprite, tweens tint the colour.
TEST_F(AnimationTest, SpriteCurvesAndColourTweensReachSpriteRenderers) {
    WriteResource("Sprites/Open.json",
                  R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 8, "height": 8}})");
    WriteResource("Sprites/Shut.json",
                  R"({"type": "engine.Sprite", "fields": {"shape": "Rectangle", "width": 8, "height": 2}})");
    WriteResource("Animations/Blink.anim", R"({ "length": 1,
        "curves": [ { "path": "Eye", "property": "sprite", "sprites": [[0, "Sprites/Open"], [0.5, "Sprites/Shut"]] } ] })");
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetParent(go->transform());
    auto* renderer = eye->AddComponent<engine::SpriteRenderer>();
    anim->AddClip(engine::Resources::Load<AnimationClip>("Animations/Blink"), "Blink");
    anim->Play("Blink");
    Step(1, 0.25);
    EXPECT_EQ(renderer->sprite.Get(), engine::Resources::Load<engine::Sprite>("Sprites/Open"));
    Step(1, 0.5);
    EXPECT_EQ(renderer->sprite.Get(), engine::Resources::Load<engine::Sprite>("Sprites/Shut"));
    ASSERT_NE(renderer->sprite.Get(), nullptr) << Errors();

    engine::Tweens::Color(eye, engine::Color::red(), 0.5f);
    engine::Tweens::Alpha(eye, 0.0f, 0.5f);
    Step(5, 0.1);
    EXPECT_EQ(renderer->color.g, 0.0f);
    EXPECT_EQ(renderer->color.a, 0.0f);
}

} // namespace
