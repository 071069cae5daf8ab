// Components that tween their object each time they are enabled, on the manual clock.
#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UISystem.h"
#include "engine/motion/Tweens.h"
#include "tests/ui/MotionFixture.h"
#include "ui/motion/TweenOnEnable.h"

using namespace motion_test;
using engine::GameObject;
using engine::Vector3;
using Tolvane::LoopType;

namespace {

// The tests share one pattern: build the object inactive, store its authored transform or colour,
// set the component's fields, then activate. Enabling is what reads the authored value and starts
// the tween, so a field set later would miss that run.
class TweenOnEnableTest : public MotionFixture {};

// Measures the signed turn from zero, so an angle reported as 355 reads as -5 and can be compared
// with EXPECT_NEAR without a jump at 360.
float AngleZ(GameObject* go) { return engine::Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z); }

TEST_F(TweenOnEnableTest, RotateShakeStopsAndRestoresTheAuthoredRotationWhenDisabled) {
    GameObject* meter = Inactive("InkMeter");
    meter->transform()->SetLocalEulerAngles({0, 0, 5});
    auto* shake = meter->AddComponent<Tolvane::TweenRotateOnEnable>();
    shake->_startOffset = {0, 0, 10};
    shake->_duration = 0.1f;
    shake->_loopType = LoopType::PingPong;
    meter->SetActive(true);
    EXPECT_NEAR(AngleZ(meter), 15.0f, 1e-3); // start state: authored + offset
    // 0.06 s of the 0.1 s swing is 60 percent of the way from 15 back to 5, so 15 - 6 = 9.
    Step(3, 0.02);
    EXPECT_NEAR(AngleZ(meter), 9.0f, 1e-3);
    // A ping-pong tween has no end of its own. After 43 frames in all (0.86 s, or 8.6 swings) the
    // angle is near 9 again, so the 5 read after disabling comes from the restore and not from a
    // swing that happened to be there.
    Step(40, 0.02);                                  // many swings
    meter->transform()->SetLocalPosition({3, 4, 0}); // moved by other code meanwhile
    shake->SetEnabled(false);
    EXPECT_NEAR(AngleZ(meter), 5.0f, 1e-3);
    EXPECT_FALSE(engine::Tweens::IsTweening(meter));
    // Further frames would expose a tween that was still writing to the rotation after the cancel.
    Step(10, 0.02);
    EXPECT_NEAR(AngleZ(meter), 5.0f, 1e-3);
    EXPECT_EQ(meter->transform()->localPosition(), (Vector3{3, 4, 0})); // a rotation cancel leaves position alone
}

TEST_F(TweenOnEnableTest, PingPongScaleIsCancelledOnDisableButAPlayOnceScaleRunsToItsEnd) {
    GameObject* pulse = Inactive("Pulse");
    pulse->transform()->SetLocalScale({2, 2, 2});
    auto* scale = pulse->AddComponent<Tolvane::TweenScaleOnEnable>();
    // The scaler multiplies the authored scale: 2 * 0.5 gives the start of 1, and the tween runs
    // from there back to 2.
    scale->_startScaler = {0.5f, 0.5f, 0.5f};
    scale->_loopType = LoopType::PingPong;
    pulse->SetActive(true);
    EXPECT_EQ(pulse->transform()->localScale(), (Vector3{1, 1, 1}));
    Step(5, 0.05);
    // Switching off the whole object disables its components too, so this takes the same cancel
    // path as disabling the component alone.
    pulse->SetActive(false);
    EXPECT_EQ(pulse->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(engine::Tweens::IsTweening(pulse));

    GameObject* once = Inactive("Once");
    auto* grow = once->AddComponent<Tolvane::TweenScaleOnEnable>();
    grow->_startScaler = {0, 0, 0};
    // The loop type is left at its default, which plays once. On completion this flag switches off
    // the game object, not just the component.
    grow->_disableOnComplete = true;
    once->SetActive(true);
    Step(2, 0.05);
    // Only 0.1 s has gone by, so the tween is still on its way. Disabling a play-once tween must
    // neither stop it nor restore the scale, or the completion that hides the object would be
    // lost.
    grow->SetEnabled(false);
    EXPECT_TRUE(engine::Tweens::IsTweening(once));
    Step(5, 0.05);
    EXPECT_EQ(once->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(once->activeSelf()); // its completion still ran
}

TEST_F(TweenOnEnableTest, ScaleToGrowsFromTheCurrentScaleWithoutAJump) {
    GameObject* button = Inactive("Button");
    auto* scale = button->AddComponent<Tolvane::TweenScaleOnEnable>();
    // This flag turns the scaler from the start of the tween into its end: the scale stays at 1 on
    // activation and grows to 1.2, so half of the 0.2 s gives 1.1.
    scale->_isScaleTo = true;
    scale->_startScaler = {1.2f, 1.2f, 1.2f};
    scale->_duration = 0.2f;
    button->SetActive(true);
    EXPECT_EQ(button->transform()->localScale(), (Vector3{1, 1, 1}));
    Step(1, 0.1);
    EXPECT_NEAR(button->transform()->localScale().x, 1.1f, 1e-4);
    Step(1, 0.1);
    EXPECT_EQ(button->transform()->localScale(), (Vector3{1.2f, 1.2f, 1.2f}));
}

TEST_F(TweenOnEnableTest, MoveStartsAtItsOffsetAfterTheDelayAndRefreshRestartsIt) {
    GameObject* panel = Inactive("SlideIn");
    panel->transform()->SetLocalPosition({10, 50, 0});
    auto* move = panel->AddComponent<Tolvane::TweenMoveOnEnable>();
    move->_startOffset = {0, -200, 0};
    move->_duration = 0.5f;
    // The delay holds back the movement but not the start state: the panel is already at 50 - 200
    // = -150 when it becomes active, so it isn't seen in its final place first.
    move->SetTweenDelay(0.25f);
    panel->SetActive(true);
    EXPECT_EQ(panel->transform()->localPosition(), (Vector3{10, -150, 0}));
    Step(5, 0.05); // the delay
    EXPECT_EQ(panel->transform()->localPosition(), (Vector3{10, -150, 0}));
    // With the delay over, 0.25 s of the 0.5 s duration is half of the 200 units: -150 + 100 =
    // -50.
    Step(5, 0.05);
    EXPECT_NEAR(panel->transform()->localPosition().y, -50.0f, 1e-3);
    Step(6, 0.05);
    EXPECT_EQ(panel->transform()->localPosition(), (Vector3{10, 50, 0}));
    // The start state is back within the call, before any Step.
    move->RefreshTween();
    EXPECT_EQ(panel->transform()->localPosition(), (Vector3{10, -150, 0}));
}

// A HUD element laid out by its anchors: the canvas takes the screen's size only in the
// layout pass after the element was created and its slide had begun, which moves the
// element's local position. The slide must still end where its anchors place it.
TEST_F(TweenOnEnableTest, MoveOnAnAnchoredRectEndsAtItsAnchoredPlaceWhenLaidOutAfterItStarted) {
    // The screen size is shared by the whole UI system, so the test sets it back to zero at its
    // end to keep it out of later tests.
    engine::UISystem::SetScreenSize({480.0f, 800.0f});
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>();
    GameObject* meter = Inactive("InkMeter");
    meter->transform()->SetParent(hud->transform(), false);
    auto* rect = meter->AddComponent<engine::RectTransform>();
    // Anchor and pivot are both the top-left corner, so the anchored position (24, -24) is the
    // element's corner, 24 units in from the left edge and 24 down from the top.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({260, 30});
    rect->SetAnchoredPosition({24, -24});
    auto* slide = meter->AddComponent<Tolvane::TweenMoveOnEnable>();
    slide->_startOffset = {-400, 0, 0};
    slide->_duration = 0.4f;
    slide->_tweenType = engine::Ease::EaseOutQuad;
    meter->SetActive(true);
    engine::UISystem::UpdateCanvases();                                // the frame's layout pass
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{-376, -24})); // the start: authored + offset
    // Each tween step is followed by a layout pass, as in a running frame, so a slide that stored
    // a local position would be caught out by the layout. Five frames are half of the 0.4 s, where
    // out-quad leaves x at about 24 - 100 = -76.
    for (int i = 0; i < 5; ++i) {
        Step(1, 0.04);
        engine::UISystem::UpdateCanvases();
    }
    EXPECT_LT(rect->anchoredPosition().x, 24.0f);
    EXPECT_GT(rect->anchoredPosition().x, -376.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -24.0f); // slides along its offset only
    // 0.4 s more passes the end with time to spare, and the layout still runs in each frame in
    // case it moves the element again.
    for (int i = 0; i < 10; ++i) {
        Step(1, 0.04);
        engine::UISystem::UpdateCanvases();
    }
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{24, -24}));
    Vector3 corners[4];
    // World corners start at the bottom left and go clockwise, so index 1 is the top left. Its
    // height is measured from the bottom of the screen: 800 - 24 = 776.
    rect->GetWorldCorners(corners); // top-left of the screen, not its middle
    EXPECT_NEAR(corners[1].x, 24.0f, 1e-3);
    EXPECT_NEAR(corners[1].y, 800.0f - 24.0f, 1e-3);

    // A resize mid-slide (a turned screen) keeps the anchored place as the target too.
    slide->RefreshTween();
    // The slide is 0.08 s into its 0.4 s when the screen changes, so most of the way is covered
    // under the new layout.
    Step(2, 0.04);
    engine::UISystem::SetScreenSize({800.0f, 480.0f});
    engine::UISystem::UpdateCanvases();
    Step(20, 0.04);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{24, -24}));
    slide->RefreshTween();
    Step(2, 0.04);
    slide->ForceCancelTween(); // a cancel mid-slide restores the anchored place as well
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{24, -24}));
    engine::UISystem::SetScreenSize({0, 0});
}

TEST_F(TweenOnEnableTest, RotateAroundTurnsByItsDegreesAndCancelRestoresTheAngles) {
    GameObject* wheel = Inactive("Wheel");
    auto* spin = wheel->AddComponent<Tolvane::TweenRotateAroundOnEnable>();
    spin->_rotateUp = {0, 0, 1};
    spin->_degree = 90.0f;
    spin->_duration = 1.0f;
    // Repeat keeps the wheel turning for good, so only the cancel can bring it back to its
    // authored zero. Half of the one-second turn is 45 of the 90 degrees.
    spin->_loopType = LoopType::Repeat;
    wheel->SetActive(true);
    Step(5, 0.1);
    EXPECT_NEAR(AngleZ(wheel), 45.0f, 1e-2);
    spin->ForceCancelTween();
    EXPECT_NEAR(AngleZ(wheel), 0.0f, 1e-3);
}

TEST_F(TweenOnEnableTest, TargetInAndOutHoldsForTheWaitThenLeavesAndSwitchesOff) {
    GameObject* toast = Inactive("Toast");
    toast->transform()->SetLocalPosition({0, 0, 0});
    GameObject* driver = engine::GameObject::Create("Driver");
    // The driver is created active, so it is switched off before the component goes on; otherwise
    // the tween could start before its target and times are set.
    driver->SetActive(false);
    auto* inOut = driver->AddComponent<TweenTargetInAndOut>();
    inOut->_target = toast;
    inOut->_startOffset = {0, 30, 0};
    inOut->_waitTime = 1.0f;
    driver->SetActive(true);
    // The target was inactive: enabling the driver is what shows it, already at its offset.
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(toast->transform()->localPosition(), (Vector3{0, 30, 0}));
    Step(3, 0.1); // in
    EXPECT_EQ(toast->transform()->localPosition(), (Vector3{0, 0, 0}));
    // Ten frames of 0.1 s cover the one-second wait, and the target must not have left its place
    // by then.
    Step(10, 0.1); // waiting in place
    EXPECT_EQ(toast->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(toast->activeSelf());
    // The way out goes back to the offset the target came in from. Four frames give it one more
    // than the way in was given, and the target is switched off once it has arrived.
    Step(4, 0.1); // out
    EXPECT_EQ(toast->transform()->localPosition(), (Vector3{0, 30, 0}));
    EXPECT_FALSE(toast->activeSelf());
}

TEST_F(TweenOnEnableTest, ColourAndAlphaComponentsTweenBackToTheAuthoredValues) {
    ExpectErrorLog("Cannot tween colour on non-existent graphic component");
    GameObject* icon = Inactive("Icon");
    auto* graphic = icon->AddComponent<engine::Image>();
    graphic->color = {1, 0, 0, 1};
    auto* colour = icon->AddComponent<TweenColourOnEnable>();
    colour->_startColour = {0, 0, 1, 1};
    // The loop type of this component sits in its nested timing settings, not directly on the
    // component as in the transform tweens above.
    colour->timing._loopType = LoopType::PingPong;
    icon->SetActive(true);
    EXPECT_EQ(graphic->color, (engine::Color{0, 0, 1, 1}));
    // The tween runs from the blue start to the authored red, so red reads 0.5 half way. The
    // ping-pong loop makes disabling cancel it and put the authored colour back.
    Step(3, 0.05);
    EXPECT_NEAR(graphic->color.r, 0.5f, 1e-4);
    colour->SetEnabled(false);
    EXPECT_EQ(graphic->color, (engine::Color{1, 0, 0, 1}));

    GameObject* label = Inactive("Label");
    auto* text = label->AddComponent<engine::Text>();
    text->color.a = 0.8f;
    auto* alpha = label->AddComponent<TweenAlphaTextOnEnable>();
    label->SetActive(true);
    // The start alpha defaults to 0, and the tween must land exactly on the authored 0.8, not on
    // 1.
    EXPECT_EQ(text->color.a, 0.0f);
    Step(6, 0.05);
    EXPECT_EQ(text->color.a, 0.8f);
    (void)alpha;

    // There is no graphic here to tween, so enabling has to log the error and carry on.
    GameObject* bare = Inactive("Bare");
    bare->AddComponent<TweenColourOnEnable>();
    bare->SetActive(true);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Cannot tween colour on non-existent graphic component"));

    GameObject* panel = Inactive("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.6f;
    panel->AddComponent<TweenCanvasGroupOnEnable>();
    panel->SetActive(true);
    EXPECT_EQ(group->alpha, 0.0f);
    Step(6, 0.05);
    EXPECT_EQ(group->alpha, 0.6f);
}

} // namespace

namespace {

// These tests cover the components that step a value themselves, an anchored slide and an image
// fill, and check how their own timekeeping treats delay, time scale and pauses.
class UiMotionTest : public MotionFixture {};

TEST_F(UiMotionTest, AnchorSlideWaitsInRealTimeThenReachesItsPlaceAndEnds) {
    GameObject* bar = Inactive("Bar");
    auto* rect = bar->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({100, 40});
    auto* slide = bar->AddComponent<TweenAnchorPosOnEnable>();
    slide->_startOffset = {-300, 0};
    slide->_speed = 0.5f; // x: |100 - (-300)| / 0.5 = 800 units a second
    slide->_delay = 0.2f;
    engine::Time::SetTimeScale(0.0f); // the wait is real time whatever the scale
    slide->_ignoreTimeScale = true;
    bar->SetActive(true);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{-200, 40}));
    Step(1, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{-200, 40}));
    // Moving 800 units a second for 0.1 s gives 80, from -200 to -120. The remaining 220 need
    // three frames of the five below, and the slide must then stop at 100 instead of running past
    // it.
    Step(1, 0.1); // the wait ends at 0.2 s and the first step follows in that frame
    EXPECT_NEAR(rect->anchoredPosition().x, -120.0f, 1e-3);
    Step(5, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{100, 40}));

    // A rate that is not positive on a moving axis snaps that axis instead of never ending.
    slide->_startOffset = {100, 10}; // x: |100 - 100| / 0.5 = 0
    slide->_delay = 0.0f;
    // The component is already enabled, so it has to go off and on again for the new offset and
    // delay to start a fresh slide. The y axis still has a rate, |40 - 10| / 0.5 = 60 a second,
    // and covers its 10 units within two frames.
    slide->SetEnabled(false);
    slide->SetEnabled(true);
    Step(3, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{100, 40}));
}

TEST_F(UiMotionTest, FillPausedForTwoSecondsStillEndsAfterOneSecondOfUnpausedTime) {
    GameObject* meter = Inactive("Meter");
    meter->AddComponent<engine::RectTransform>();
    auto* image = meter->AddComponent<engine::Image>();
    auto* fill = meter->AddComponent<FillImageOverTime>();
    meter->SetActive(true);
    int ended = 0;
    fill->StartFill(1.0f, [&] { ++ended; });
    EXPECT_EQ(image->fillAmount, 0.0f);
    Step(30, 1.0 / 60.0);
    EXPECT_NEAR(image->fillAmount, 29.0f / 60.0f, 1e-3); // the value lags the time by a frame
    // Two seconds pass while paused, twice the length of the fill, so a fill that went by total
    // time would have ended here.
    fill->Pause();
    Step(120, 1.0 / 60.0);
    EXPECT_NEAR(image->fillAmount, 29.0f / 60.0f, 1e-3);
    EXPECT_EQ(ended, 0);
    fill->Resume();
    // 30 + 29 unpaused frames are 59/60 s, just short of the end; the next two frames cross it and
    // the callback runs once.
    Step(29, 1.0 / 60.0);
    EXPECT_EQ(ended, 0);
    Step(2, 1.0 / 60.0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(image->fillAmount, 1.0f);

    fill->StartFill(); // the kept callback runs again
    // Stopping is not ending: 70 frames later the callback has still run only once.
    fill->StopFill();
    Step(70, 1.0 / 60.0);
    EXPECT_EQ(ended, 1);
}

} // namespace
