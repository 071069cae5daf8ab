// Faders and the ease-tween runner beneath them, on the manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "tests/ui/MotionFixture.h"
#include "ui/motion/Faders.h"
#include "ui/motion/TweenRunner.h"

using namespace motion_test;
using Tolvane::Ease;
using Tolvane::ObjectFader;
using Tolvane::UI::UIFader;

namespace {

// An empty script whose one job is to be the component a TweenRunner is given as its host, on a
// game object the runner test can switch inactive.
class Host : public engine::Script {};

// Each test sets up a fader, starts a fade and then moves the clock by Step(frames, seconds per
// frame), so no wall time is involved. The shared group pointer belongs to the fader made last:
// MakeFader overwrites it, and a test that builds its own object has to set it itself.
class FadersTest : public MotionFixture {
protected:
    // A UI fader on a fresh group at alpha 1.
    UIFader* MakeFader(const char* name = "Panel") {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The group goes on before the fader, so it is already there when the fader is created.
        group = go->AddComponent<engine::CanvasGroup>();
        return go->AddComponent<UIFader>();
    }
    engine::CanvasGroup* group = nullptr;
};

TEST_F(FadersTest, FadeInRealTimeCompletesAtTimeScaleZeroWhileAScaledFadeHolds) {
    UIFader* fader = MakeFader();
    // Before any fade the target reads -1, a value outside the alpha range, so "no fade yet" can
    // be told from a fade to 0.
    EXPECT_EQ(fader->targetValue(), -1.0f);
    EXPECT_FALSE(fader->isFadingOut());
    fader->FadeOut(true);
    ASSERT_EQ(group->alpha, 0.0f);

    // With the scale at zero only real time moves on, so the fade below can finish only if it
    // ignores the scale. Thirty frames are 0.5 s of its 1 s, where out-quad gives 1 - 0.5 * 0.5 =
    // 0.75.
    engine::Time::SetTimeScale(0.0f);
    fader->FadeIn(); // one second of real time by default
    EXPECT_TRUE(fader->isTweening());
    Step(30, 1.0 / 60.0);
    EXPECT_GT(group->alpha, 0.5f); // out-quad is past half way at half time
    EXPECT_LT(group->alpha, 1.0f);
    // 30 + 31 frames are 61/60 s, one frame over the duration, so rounding in the summed frame
    // times can't leave the fade just short of its end.
    Step(31, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(fader->isTweening());

    fader->FadeOut(0.5f, Ease::Linear, false); // scaled time: stands still
    Step(60, 1.0 / 60.0);
    EXPECT_TRUE(fader->isTweening());
    EXPECT_TRUE(fader->isFadingOut());
    EXPECT_NEAR(group->alpha, 1.0f, 1e-6);
    // The held fade isn't restarted: it picks up once the scale is 1 again, and 31 frames (about
    // 0.517 s) take it past its 0.5 s.
    engine::Time::SetTimeScale(1.0f);
    Step(31, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(fader->isFadedOut());
}

TEST_F(FadersTest, AFaderThatIsNotActiveAndEnabledJumpsToTheEndAndKeepsItsTarget) {
    UIFader* fader = MakeFader();
    // A disabled fader can't run a tween, so the same FadeOut call sets the end value at once. The
    // target still reads -1 afterwards, which shows that a jump isn't recorded as a fade.
    fader->SetEnabled(false);
    fader->FadeOut();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(fader->targetValue(), -1.0f);
    EXPECT_FALSE(fader->isTweening());
}

TEST_F(FadersTest, ANewFadeReplacesTheRunningOneWhoseEndNeverComes) {
    UIFader* fader = MakeFader();
    fader->FadeOut(1.0f, Ease::Linear, true);
    Step(30, 1.0 / 60.0);
    const float halfWay = group->alpha;
    // Thirty frames of a linear one-second fade leave 0.5, and the tolerance of 0.02 is a little
    // more than one frame's change of 1/60.
    EXPECT_NEAR(halfWay, 0.5f, 0.02f);
    fader->FadeIn(1.0f, Ease::Linear, true); // from where the first fade left it
    // One frame is enough to tell the cases apart: a fade in restarted from 0 would show about
    // 0.017, and a fade out still running would have gone below halfWay.
    Step(1, 1.0 / 60.0);
    EXPECT_GT(group->alpha, halfWay);
    // The replaced fade would have reached 0 some 30 frames into this stretch. The alpha and the
    // target both have to stand at 1 after it.
    Step(70, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(fader->targetValue(), 1.0f);
}

TEST_F(FadersTest, AnEaseNumberOutsideTheKindsShowsNoValuesButStillEndsOnTheTarget) {
    UIFader* fader = MakeFader();
    // The cast makes an Ease value that names none of the kinds. After 20 frames (0.33 s of 0.5 s)
    // the alpha is still the untouched 1 while the tween counts as running; the end value is
    // written when the time is up at 31 frames.
    fader->FadeOut(0.5f, static_cast<Ease>(99), true);
    Step(20, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(fader->isTweening());
    Step(11, 1.0 / 60.0);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(fader->isTweening());
}

TEST_F(FadersTest, InvisibleFlagsDecideWhetherAnInvisibleGroupStillCatchesTouches) {
    struct Case {
        bool interactableWhenInvisible;
        bool blocksWhenInvisible;
    };
    // Three of the four combinations are enough to show that the two flags work apart from each
    // other. Each pass makes a new fader and group, so nothing carries over from the pass before.
    for (const Case c : std::vector<Case>{{true, true}, {false, false}, {true, false}}) {
        UIFader* fader = MakeFader();
        // Both flags are set before the fade out, because that is the call that copies them to the
        // group.
        fader->_isInteractableWhenInvisible = c.interactableWhenInvisible;
        fader->_blocksRaycastsWhenInvisible = c.blocksWhenInvisible;
        fader->FadeOut(true);
        EXPECT_EQ(group->interactable, c.interactableWhenInvisible);
        EXPECT_EQ(group->blocksRaycasts, c.blocksWhenInvisible);
        fader->FadeIn(1.0f, Ease::Linear, true);
        // A single frame brings the alpha to about 0.1. The group is then no longer invisible, so
        // both switches must be back on whatever the flags say, long before the fade ends.
        Step(1, 0.1);
        EXPECT_TRUE(group->interactable);
        EXPECT_TRUE(group->blocksRaycasts);
    }
}

TEST_F(FadersTest, CanvasIsSwitchedOffOnlyWhileFullyInvisible) {
    UIFader* fader = MakeFader();
    auto* canvas = fader->gameObject()->AddComponent<engine::Canvas>();
    fader->_toggleCanvasOnInvisible = true;
    fader->FadeOut(true);
    EXPECT_FALSE(canvas->enabled());
    fader->FadeIn(0.5f, Ease::Linear, true);
    // The fade is only a fifth done here. A canvas switched on at the end instead would leave the
    // whole fade in unseen.
    Step(1, 0.1);
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(FadersTest, PresetsApplyTheirOptionsAndAMismatchedOneIsLoggedAndKeepsTheFlags) {
    // The expected error is declared ahead of the SetPreset call that logs it.
    ExpectErrorLog("Attempting to use an non-matching preset on gameobject 'Popup'. Using");
    UIFader* fader = MakeFader("Popup");
    Tolvane::UI::UIFaderPreset uiPreset;
    uiPreset._fadeEaseType = Ease::EaseInCubic;
    uiPreset._fadeAnimationTime = 0.25f;
    uiPreset._isInteractableWhenInvisible = false;
    fader->SetPreset(&uiPreset);
    EXPECT_EQ(fader->fadeEaseType(), Ease::EaseInCubic);
    EXPECT_EQ(fader->fadeAnimationTime(), 0.25f);
    EXPECT_FALSE(fader->_isInteractableWhenInvisible);

    // A preset of the base type carries the ease and the time but no UI flags. The time therefore
    // changes from 0.25 to 2, while the interactable flag keeps the false it got from the UI
    // preset.
    Tolvane::ObjectFaderPreset objectPreset;
    objectPreset._fadeAnimationTime = 2.0f;
    fader->SetPreset(&objectPreset);
    EXPECT_EQ(fader->fadeAnimationTime(), 2.0f); // the base copy still happens
    EXPECT_FALSE(fader->_isInteractableWhenInvisible);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Attempting to use an non-matching preset on gameobject 'Popup'. Using "
                               "'ObjectFaderPreset' instead of 'UIFaderPreset'"));
}

TEST_F(FadersTest, FaderOnEnableFadesOutOnCreationInOnEnableAndOutAtOnceOnDisable) {
    // The object starts inactive so that the fade time is in place before activation starts the
    // fade in.
    engine::GameObject* go = Inactive("Hint");
    group = go->AddComponent<engine::CanvasGroup>();
    auto* fader = go->AddComponent<UIFader>();
    fader->_fadeAnimationTime = 0.5f;
    auto* onEnable = go->AddComponent<Tolvane::UI::UIFaderOnEnable>();
    go->SetActive(true);
    // One frame of 0.25 s is half of the 0.5 s fade, hence an alpha strictly between the ends; two
    // more frames pass the end.
    Step(1, 0.25);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Step(2, 0.25);
    EXPECT_EQ(group->alpha, 1.0f);
    // No Step follows, so the alpha has to drop to 0 inside the call that disables the component.
    onEnable->SetEnabled(false);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(FadersTest, ObjectFaderHidesRenderersAtZeroAndAPresetNeverSwitchesColliders) {
    engine::GameObject* go = Inactive("Prop");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* child = engine::GameObject::Create("Child");
    // The child has a renderer but no fader of its own, which shows that the parent's fader
    // reaches renderers further down the hierarchy.
    child->transform()->SetParent(go->transform());
    auto* childRenderer = child->AddComponent<engine::SpriteRenderer>();
    auto* collider = go->AddComponent<engine::BoxCollider2D>();
    auto* fader = go->AddComponent<ObjectFader>();
    fader->_disableCollidersOnFullFade = true;
    go->SetActive(true);

    fader->FadeOut(true);
    EXPECT_EQ(renderer->color.a, 0.0f);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(childRenderer->enabled());
    EXPECT_FALSE(collider->enabled());
    fader->FadeIn(true);
    EXPECT_EQ(childRenderer->color.a, 1.0f);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(collider->enabled());

    // The flag is on both in the fader, from above, and in the preset. After SetPreset a full fade
    // still hides the renderers but leaves the collider enabled.
    Tolvane::ObjectFaderPreset preset;
    preset._disableCollidersOnFullFade = true;
    fader->SetPreset(&preset);
    fader->FadeOut(true);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(collider->enabled());
}

TEST_F(FadersTest, RunnerEndsAZeroTweenInTheCallAndGivesAnInactiveHostOnlyTheEndValue) {
    engine::GameObject* go = engine::GameObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    Tolvane::UI::TweenRunner runner;
    std::vector<float> values;
    int finished = 0;
    Tolvane::UI::EaseTypeTween tween;
    tween.SetStartFloat(2.0f);
    tween.SetEndFloat(4.0f);
    tween.SetEasingFunc(Ease::Linear);
    // The callbacks capture the test's locals by reference, so every start of this tween, and of
    // any copy of it, adds to the same list and the same counter.
    tween.AddOnChangedCallback([&](float v) { values.push_back(v); });
    tween.AddOnCompleteCallback([&] { ++finished; });

    // A start without a host is dropped with a warning. It doesn't count as finished either, as
    // the counter stands at just 1 after the next start.
    runner.StartTween(tween); // no host yet
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no host"));

    runner.Init(host);
    // No Step is needed: the start value 2 is skipped, the end value 4 is sent once and the
    // completion runs before StartTween returns.
    runner.StartTween(tween); // duration 0
    EXPECT_EQ(values, (std::vector<float>{4.0f}));
    EXPECT_EQ(finished, 1);

    values.clear();
    tween.SetDuration(1.0f);
    runner.StartTween(tween);
    Step(2, 0.25);
    ASSERT_FALSE(values.empty());
    Tolvane::UI::EaseTypeTween other = tween;
    other.SetEndFloat(10.0f);
    values.clear();
    runner.StartTween(other); // stops the first: no more of its values, no end
    Step(10, 0.25);
    EXPECT_EQ(values.back(), 10.0f);
    // One completion came from the zero-length tween and one from the second tween. A third would
    // mean that the stopped tween had also reported its end.
    EXPECT_EQ(finished, 2);

    values.clear();
    go->SetActive(false);
    // On an inactive host the end value arrives within the call as well, but unlike the
    // zero-length case the completion is not called, so the count stays at 2.
    runner.StartTween(tween);
    EXPECT_EQ(values, (std::vector<float>{4.0f}));
    EXPECT_EQ(finished, 2);
}

} // namespace
