// The tween library driven by the engine's frame loop on the manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Ease.h"
#include "engine/motion/TweenTargets.h"
#include "engine/motion/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

namespace {

// Bare component with one colour for the colour and alpha tweens to act on. The tweens reach that
// colour through the getter and setter registered for this type in SetUp.
class Tinted : public engine::Component {
public:
    engine::Color color = engine::Color::white();
};

class MotionTweensTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The loop test steps frames of up to 3.5 s and needs the tweens to receive them whole. A
        // cap on the delta would leave its loops unfinished after the stepped frames.
        engine::Time::SetMaximumDeltaTime(0.0f);
        // A function-local static is initialised once per process, so the accessors are registered
        // a single time although SetUp runs before every test of this fixture.
        static const bool registered = [] {
            engine::TweenTargets::RegisterColor<Tinted>([](const Tinted& t) { return t.color; },
                                                        [](Tinted& t, engine::Color c) { t.color = c; });
            return true;
        }();
        (void)registered;
        go = GameObject::Create("Mover");
    }
    float X() const { return go->transform()->localPosition().x; }
    GameObject* go = nullptr;
};

TEST_F(MotionTweensTest, OutQuadMoveReachesHalfItsDistanceAtOneMinusRootHalf) {
    Tweens::MoveLocal(go, {10, 0, 0}, 1.0f).SetEase(Ease::EaseOutQuad);
    // out-quad: x(t) = 10 (1 - (1 - t)^2); half the way at t = 1 - sqrt(0.5) ~ 0.2929.
    Step(29, 0.01);
    // Frames 29 and 30 bracket the crossing: at 0.29 s x is 10 (1 - 0.5041) = 4.959, at 0.30 s it
    // is 10 (1 - 0.49) = 5.1.
    EXPECT_LT(X(), 5.0f);
    EXPECT_NEAR(X(), 10.0f * (1.0f - 0.71f * 0.71f), 1e-3);
    Step(1, 0.01);
    EXPECT_GT(X(), 5.0f);
    Step(20, 0.01);
    EXPECT_NEAR(X(), 7.5f, 1e-3); // t = 0.5
    Step(50, 0.01);
    // The 100th frame completes the second. Equality is exact here, so the last update has to land
    // on the target itself, and the finished tween has to leave the list in that same frame.
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(MotionTweensTest, RealTimeTweenRunsAtTimeScaleZeroWhileScaledOneStandsStill) {
    GameObject* scaled = GameObject::Create("Scaled");
    Tweens::MoveLocalX(go, 4.0f, 1.0f).SetIgnoreTimeScale();
    Tweens::MoveLocalX(scaled, 4.0f, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    Step(30, 0.02);
    // No ease is set, so progress is linear: 30 frames of 0.02 s are 0.6 of the way to 4.
    EXPECT_NEAR(X(), 2.4f, 1e-3);
    EXPECT_EQ(scaled->transform()->localPosition().x, 0.0f);
    Step(30, 0.02);
    EXPECT_EQ(X(), 4.0f);
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_TRUE(Tweens::IsTweening(scaled));
    engine::Time::SetTimeScale(1.0f);
    // The scaled tween gained nothing while paused, so it needs its full second (50 x 0.02) from
    // here.
    Step(50, 0.02);
    EXPECT_EQ(scaled->transform()->localPosition().x, 4.0f);
}

TEST_F(MotionTweensTest, DelayHoldsTheTweenAndItsStartIsReadWhenItBegins) {
    Tweens::MoveLocalX(go, 10.0f, 1.0f).SetDelay(0.5f);
    Step(10, 0.04); // 0.4 s
    // The object is moved while the delay still runs. A start captured at creation would give 10 x
    // 0.3 = 3.0 below, while one read at 0.5 s gives 2 + 8 x 0.3 = 4.4.
    go->transform()->SetLocalPosition({2, 0, 0});
    EXPECT_TRUE(Tweens::IsTweening(go));
    Step(10, 0.04); // 0.8 s: 0.3 s into the move, from 2
    EXPECT_NEAR(X(), 2.0f + 8.0f * 0.3f, 1e-3);
}

// Loops, with frames long enough to cross several passes at once.
TEST_F(MotionTweensTest, LoopsEndOnTheirCountAndCompleteOnceEvenAcrossLongFrames) {
    struct Case {
        LoopType loop;
        int count;
        double frame;
        int frames;
        float endX;
    };
    // For Repeat the count is in passes, for PingPong in round trips, so PingPong x2 lasts 4 s.
    // Its first 3.5 s frame crosses the ends at 1, 2 and 3 s and stops inside the fourth pass; the
    // second frame finishes it.
    const std::vector<Case> cases = {
        {LoopType::Once, 0, 0.25, 4, 1.0f},
        {LoopType::Repeat, 3, 0.7, 5, 1.0f},   // 3 passes of 1 s, crossed 0.7 s at a time
        {LoopType::PingPong, 1, 0.5, 4, 0.0f}, // there and back ends where it began
        {LoopType::PingPong, 2, 3.5, 2, 0.0f}, // one long frame crosses three pass ends
    };
    for (const Case& c : cases) {
        // A tween takes its start from the transform, so each case has to begin from zero again.
        go->transform()->SetLocalPosition({0, 0, 0});
        int completed = 0;
        Tweens::MoveLocalX(go, 1.0f, 1.0f).SetLoop(c.loop, c.count).OnComplete([&] { ++completed; });
        Step(c.frames, c.frame);
        EXPECT_EQ(completed, 1) << static_cast<int>(c.loop) << " x" << c.count;
        EXPECT_EQ(X(), c.endX) << static_cast<int>(c.loop) << " x" << c.count;
        // Further frames after the end show that a finished loop neither restarts nor reports
        // completion again.
        Step(5, c.frame);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(MotionTweensTest, PingPongWithoutCountRunsUntilCancelledAndCancelSkipsCompletion) {
    bool completed = false;
    GameObject* other = GameObject::Create("Other");
    const engine::TweenId id =
        Tweens::MoveLocalX(go, 1.0f, 0.5f).SetLoop(LoopType::PingPong).OnComplete([&] { completed = true; });
    const engine::TweenId otherId = Tweens::MoveLocalX(other, 3.0f, 10.0f);
    Step(60, 0.1); // 12 round trips
    EXPECT_TRUE(Tweens::IsTweening(id));
    Step(3, 0.1); // 0.3 s into a forward pass
    // 6.3 s is twelve whole passes of 0.5 s, which bring the object back to 0, plus 0.3 s of a
    // forward pass: 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(X(), 0.6f, 1e-3);
    // Cancelling by object returns how many tweens were removed. The id then names nothing, so
    // cancelling by id reports false.
    EXPECT_EQ(Tweens::Cancel(go), 1);
    EXPECT_FALSE(Tweens::Cancel(id));
    Step(5, 0.1);
    EXPECT_NEAR(X(), 0.6f, 1e-3); // left where it was, no completion
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Tweens::IsTweening(otherId)); // another object's tween runs on
}

TEST_F(MotionTweensTest, TweenIsDroppedWithItsTargetAndStaleIdsNameNothing) {
    bool completed = false;
    const engine::TweenId id = Tweens::Scale(go, {2, 2, 2}, 1.0f).OnComplete([&] { completed = true; });
    Step(2);
    engine::Destroy(go);
    Step(2);
    EXPECT_FALSE(Tweens::IsTweening(id));
    EXPECT_EQ(Tweens::Count(), 0);
    // Losing the target is not a completion: the tween goes away without calling its callback.
    EXPECT_FALSE(completed);
    // The freed slot is reused under a new id; the old id must not reach the new tween.
    GameObject* next = GameObject::Create("Next");
    const engine::TweenId newer = Tweens::Scale(next, {2, 2, 2}, 1.0f);
    EXPECT_NE(newer, id);
    EXPECT_FALSE(Tweens::Cancel(id));
    EXPECT_TRUE(Tweens::IsTweening(newer));
}

TEST_F(MotionTweensTest, EveryEaseKindEndsExactlyOnItsTarget) {
    for (int kind = 0; kind < engine::EASE_KIND_COUNT; ++kind) {
        go->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
        Tweens::Scale(go, {0.7f, 1.3f, -2.9f}, 0.3f).SetEase(static_cast<Ease>(kind));
        // 0.35 s is stepped for a 0.3 s tween, so each kind is past its end.
        Step(7, 0.05);
        const Vector3 s = go->transform()->localScale();
        // Some curves do not return their end value at t = 1: EaseOutExpo stops 1/1024 of the
        // distance short, about 0.0006 on x here. Exact equality holds only if the finishing
        // update writes the target instead of the curve's value.
        EXPECT_EQ(s.x, 0.7f) << engine::EnumName(static_cast<Ease>(kind));
        EXPECT_EQ(s.y, 1.3f) << engine::EnumName(static_cast<Ease>(kind));
        EXPECT_EQ(s.z, -2.9f) << engine::EnumName(static_cast<Ease>(kind));
    }
}

TEST_F(MotionTweensTest, ColourAlphaAndValueTweensReachTheirTargets) {
    auto* tint = go->AddComponent<Tinted>();
    Tweens::Color(go, {0.0f, 0.5f, 1.0f, 1.0f}, 0.5f);
    Step(15, 0.05);
    EXPECT_EQ(tint->color, (engine::Color{0.0f, 0.5f, 1.0f, 1.0f}));
    Tweens::Alpha(go, 0.25f, 0.5f);
    Step(5, 0.05);
    // Half of the way from 1 to 0.25 is 0.625. The other channels must keep what the colour tween
    // left.
    EXPECT_NEAR(tint->color.a, 0.625f, 1e-4);
    EXPECT_EQ(tint->color.g, 0.5f);
    Step(10, 0.05);
    EXPECT_EQ(tint->color.a, 0.25f);

    std::vector<float> seen;
    // A value tween may run without a target object. Four frames of 0.05 s give 2.5, 3, 3.5 and 4,
    // and the fifth must add nothing because the tween has ended.
    Tweens::Value(nullptr, 2.0f, 4.0f, 0.2f, [&](float v) { seen.push_back(v); });
    Step(5, 0.05);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 2.5f, 1e-4);
    EXPECT_EQ(seen.back(), 4.0f);

    // With no component whose colour can be tweened, no tween starts and the returned handle has
    // no positive id.
    EXPECT_FALSE(Tweens::Color(GameObject::Create("Plain"), engine::Color::red(), 1.0f).id() > 0);
}

TEST_F(MotionTweensTest, RotationsTakeTheShortWayAndRotateAroundTurnsByItsDegrees) {
    go->transform()->SetLocalEulerAngles({0, 0, -10}); // reads back as 350
    Tweens::RotateLocal(go, {0, 0, 10}, 1.0f);
    Step(10, 0.05);
    // The short way from 350 to 10 is 20 degrees through zero, so halfway is 0. DeltaAngle is used
    // because a tiny error could read back as nearly 360.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z), 0.0f, 1e-3);
    Step(10, 0.05);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 10.0f, 1e-3);

    GameObject* spinner = GameObject::Create("Spinner");
    // The turn is by the given degrees, not to an orientation: the short way to 270 would be -90
    // and read 315 at half time instead of 135.
    Tweens::RotateAround(spinner, {0, 0, 1}, 270.0f, 1.0f);
    Step(10, 0.05);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 135.0f, 1e-2);
    Step(10, 0.05);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 270.0f, 1e-2);
}

TEST_F(MotionTweensTest, MoveTowardFollowsAMovingTargetAtItsSpeed) {
    GameObject* goal = GameObject::Create("Goal");
    goal->transform()->SetPosition({10, 0, 0});
    bool arrived = false;
    Tweens::MoveToward(go, goal->transform(), 5.0f).OnComplete([&] { arrived = true; });
    Step(10, 0.1); // 5 units
    EXPECT_NEAR(X(), 5.0f, 1e-4);
    goal->transform()->SetPosition({5, 3, 0});
    Step(4, 0.1); // 2 of the 3 units up
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-4);
    EXPECT_FALSE(arrived);
    // One unit is left and 0.3 s at speed 5 could cover 1.5, so the step must stop at the goal for
    // the position to match exactly.
    Step(3, 0.1);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(go->transform()->position(), (Vector3{5, 3, 0}));

    // A timed follow lands on the destination where it is when the time runs out.
    bool landed = false;
    Tweens::MoveFollow(go, goal->transform(), 0.4f).SetEase(Ease::EaseInCubic).OnComplete([&] { landed = true; });
    Step(2, 0.1);
    goal->transform()->SetPosition({9, -1, 0});
    Step(2, 0.1);
    EXPECT_TRUE(landed);
    EXPECT_EQ(go->transform()->position(), (Vector3{9, -1, 0}));
    Tweens::MoveFollow(go, goal->transform(), 1.0f);
    engine::Destroy(goal);
    Step(2, 0.1);
    EXPECT_EQ(Tweens::Count(), 0); // dropped with its destination
}

// A completion that starts the next tween and cancels others, as in-and-out effects do.
TEST_F(MotionTweensTest, CallbacksMayStartAndCancelTweensDuringThePass) {
    GameObject* other = GameObject::Create("Other");
    const engine::TweenId otherId = Tweens::MoveLocalX(other, 1.0f, 5.0f);
    int backDone = 0;
    // The callback runs while the tweens are being updated, so both cancelling another tween and
    // adding a new one must leave that pass intact.
    Tweens::MoveLocalX(go, 1.0f, 0.1f).OnComplete([&] {
        Tweens::Cancel(otherId);
        Tweens::MoveLocalX(go, 0.0f, 0.1f).OnComplete([&] { ++backDone; });
    });
    Step(2, 0.05);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(otherId));
    Step(1, 0.05);
    EXPECT_NEAR(X(), 0.5f, 1e-4); // the new tween starts on the next frame
    Step(2, 0.05);
    EXPECT_EQ(backDone, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST(EaseCurves, EndsHoldExceptTheExponentialOffsetsAndElasticOvershoots) {
    for (int kind = 0; kind < engine::EASE_KIND_COUNT; ++kind) {
        const Ease ease = static_cast<Ease>(kind);
        auto f = engine::GetEaseFunction(ease);
        ASSERT_NE(f, nullptr);
        const float start = f(0.3f, 1.1f, 0.0f);
        const float end = f(0.3f, 1.1f, 1.0f);
        if (ease == Ease::EaseInExpo || ease == Ease::EaseInOutExpo) {
            // The exponential curve begins at 2^-10 instead of 0, which is 0.8 / 1024 = 0.00078
            // above the start here. The in-out form scales each half by 0.5, which halves the
            // offset.
            EXPECT_NEAR(start, 0.3f + 0.8f * std::pow(2.0f, -10.0f) * (ease == Ease::EaseInOutExpo ? 0.5f : 1.0f),
                        1e-6);
        } else {
            EXPECT_EQ(start, 0.3f) << engine::EnumName(ease);
        }
        if (ease == Ease::EaseOutExpo || ease == Ease::EaseInOutExpo) {
            EXPECT_NEAR(
                end, 0.3f + 0.8f * (1.0f - std::pow(2.0f, -10.0f) * (ease == Ease::EaseInOutExpo ? 0.5f : 1.0f)), 1e-6);
        } else {
            EXPECT_EQ(end, 1.1f) << engine::EnumName(ease);
        }
    }
    EXPECT_EQ(engine::GetEaseFunction(32), nullptr);
    EXPECT_EQ(engine::GetEaseFunction(-1), nullptr);
    // Out-elastic from 1 to 1.1 overshoots and settles; bounce stays inside its range.
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, engine::EaseValue(Ease::EaseOutElastic, 1.0f, 1.1f, i / 100.0f));
    EXPECT_GT(peak, 1.1f);
    // 1 / 2.75 is where the first bounce touches the target: 7.5625 t^2 is exactly 1 there.
    EXPECT_NEAR(engine::EaseValue(Ease::EaseOutBounce, 0.0f, 1.0f, 1.0f / 2.75f), 1.0f, 1e-6);
    EXPECT_NEAR(engine::EaseValue(Ease::Linear, 2.0f, 4.0f, 0.25f), 2.5f, 1e-6);
    EXPECT_NEAR(engine::EaseValue(Ease::EaseInQuad, 0.0f, 8.0f, 0.5f), 2.0f, 1e-6);
    EXPECT_NEAR(engine::EaseValue(Ease::EaseInOutCubic, 0.0f, 1.0f, 0.5f), 0.5f, 1e-6);
    // Out-back passes its target before settling: at half time 1 - 2.70158 x 0.125 + 1.70158 x
    // 0.25 = 1.0877.
    EXPECT_NEAR(engine::EaseValue(Ease::EaseOutBack, 0.0f, 1.0f, 0.5f), 1.0876975f, 1e-5);
}

} // namespace
