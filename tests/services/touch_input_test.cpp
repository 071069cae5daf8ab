// The touch cache with reservations, screen areas and tap input, and the gestures
// read from a frame's touches.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "services/input/TouchInput.h"
#include "tests/support/EngineFixture.h"

namespace touchtest {

using engine::Input;
using engine::TouchPhase;
using Tolvane::InputSystem::ScreenAreaTapInput;
using Tolvane::InputSystem::TouchInputManager;

// Fake touches are injected into the input, a Step runs the frame that hands them to the manager,
// and the manager's static functions are then asked what it made of them. SetUp puts one manager
// on a screen of 1080 by 1920 pixels, and the viewport numbers in the tests depend on that size.
// The static calls and the manager pointer look at the same state, so a finger reserved through
// the static call leaves the tap area's list as well.
class TouchTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Graphics::SetBackend(std::make_unique<engine::NullBackend>(1080, 1920));
        manager = engine::GameObject::Create("Touch")->AddComponent<TouchInputManager>();
    }
    void TearDown() override {
        // The base teardown runs while the backend is still installed; the backend goes last.
        EngineFixture::TearDown();
        engine::Graphics::SetBackend(nullptr);
    }
    std::vector<int> Unreserved() { return TouchInputManager::GetUnReservedFingerIDs(); }
    TouchInputManager* manager = nullptr;
};

TEST_F(TouchTest, FingersAreCachedUntilTheyEnd) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 10});
    Step();
    engine::Touch t;
    ASSERT_TRUE(TouchInputManager::GetCachedTouch(3, t));
    EXPECT_EQ(t.position.x, 10.0f);
    EXPECT_EQ(Unreserved(), (std::vector<int>{3}));
    Input::InjectTouch(3, TouchPhase::Ended, {10, 10});
    Step();
    EXPECT_FALSE(TouchInputManager::GetCachedTouch(3, t));
    EXPECT_TRUE(Unreserved().empty());
    EXPECT_TRUE(manager->activeFingerIDs().empty());
}

TEST_F(TouchTest, ReservedFingersLeaveTheUnreservedListsAndComeBackAtTheEnd) {
    for (int id : {1, 2, 3}) Input::InjectTouch(id, TouchPhase::Began, {float(id), 0});
    Step();
    EXPECT_EQ(TouchInputManager::ReserveTouch(2), 2);
    EXPECT_EQ(TouchInputManager::ReserveTouch(2), 2); // again: nothing changes
    EXPECT_EQ(manager->reservedFingerIDs(), (std::vector<int>{2}));
    EXPECT_EQ(Unreserved(), (std::vector<int>{1, 3}));
    EXPECT_EQ(TouchInputManager::GetUnreservedTouches().size(), 2u);
    EXPECT_EQ(TouchInputManager::GetReservedTouch(2), 2);
    // Finger 1 is cached but not reserved, and the answer is -1 for that too.
    EXPECT_EQ(TouchInputManager::GetReservedTouch(1), -1);
    EXPECT_EQ(TouchInputManager::ReserveTouch(42), -1); // no cached record
    TouchInputManager::UnReserveTouch(2);
    // A released finger joins at the end of the list and does not return to its old place between
    // 1 and 3.
    EXPECT_EQ(Unreserved(), (std::vector<int>{1, 3, 2}));
    // An ended finger is dropped from the reservations too.
    TouchInputManager::ReserveTouch(3);
    // Finger 3 is reserved at this point, and Canceled must count as an end just as Ended does.
    Input::InjectTouch(3, TouchPhase::Canceled, {3, 0});
    Step();
    EXPECT_TRUE(manager->reservedFingerIDs().empty());
    EXPECT_EQ(Unreserved(), (std::vector<int>{1, 2}));
    // Disabling releases everything; enabling starts empty.
    manager->SetEnabled(false);
    EXPECT_TRUE(manager->activeFingerIDs().empty());
    static_assert(std::is_const_v<std::remove_reference_t<decltype(TouchInputManager::GetUnReservedFingerIDs())>>,
                  "callers get a read-only view");
}

TEST_F(TouchTest, GesturesReadThisFramesTouches) {
    // Two fingers 120 px apart move to 100 px apart: a pinch of 20.
    Input::InjectTouch(1, TouchPhase::Began, {0, 0});
    Input::InjectTouch(2, TouchPhase::Began, {120, 0});
    Step();
    Input::InjectTouch(1, TouchPhase::Moved, {10, 0});
    Input::InjectTouch(2, TouchPhase::Moved, {110, 0});
    Step();
    // The pinch is the old distance minus the new one, 120 - 100, so closing fingers give a
    // positive value.
    EXPECT_NEAR(TouchInputManager::GetPinchGesture(), 20.0f, 1e-4f);
    EXPECT_EQ(TouchInputManager::GetTwoFingerDrag(), engine::Vector2(0, 0)); // opposite moves
    Input::InjectTouch(1, TouchPhase::Moved, {20, 0});
    Input::InjectTouch(2, TouchPhase::Moved, {116, 2});
    Step();
    // The drag is the mean of the two moves: ((10 + 6) / 2, (0 + 2) / 2).
    EXPECT_EQ(TouchInputManager::GetTwoFingerDrag(), engine::Vector2(8, 1)); // (10, 0) and (6, 2)
    EXPECT_FALSE(TouchInputManager::GetMultiTap(1));                         // two fingers
    Input::InjectTouch(3, TouchPhase::Began, {500, 500});
    Step();
    EXPECT_EQ(TouchInputManager::GetPinchGesture(), 0.0f); // three fingers
    EXPECT_EQ(TouchInputManager::ConvertFromPixelToViewport(engine::Vector2(540, 960)), engine::Vector2(0.5f, 0.5f));
    // A single length is divided by the screen height: 540 / 1920 = 0.28125, where the width would
    // give 0.5.
    EXPECT_FLOAT_EQ(TouchInputManager::ConvertFromPixelToViewport(540.0f), 0.28125f);
}

TEST_F(TouchTest, SingleTouchPhases) {
    EXPECT_FALSE(TouchInputManager::GetSingleTouch());
    Input::InjectTouch(1, TouchPhase::Began, {0, 0});
    Step();
    EXPECT_TRUE(TouchInputManager::GetSingleTouchDown());
    EXPECT_TRUE(TouchInputManager::GetSingleTouch());
    EXPECT_TRUE(TouchInputManager::GetMultiTap(1));
    Input::InjectTouch(1, TouchPhase::Ended, {0, 0});
    Step();
    // The lift is seen in the frame that carries the Ended phase, and in that frame the touch no
    // longer counts as held.
    EXPECT_TRUE(TouchInputManager::GetSingleTouchUp());
    EXPECT_FALSE(TouchInputManager::GetSingleTouch());
}

TEST_F(TouchTest, TapAreaRaisesEveryFrameForUnreservedFingersInside) {
    auto* area = engine::GameObject::Create("Area")->AddComponent<ScreenAreaTapInput>();
    area->viewportRegionMin = {0.0f, 0.0f};
    area->viewportRegionMax = {0.5f, 0.5f};
    int taps = 0, lastCount = 0;
    // The handlers write to the counters by reference; the tokens are declared after the counters,
    // so they are destroyed first.
    auto a = area->tapEvent.Subscribe([&] { ++taps; });
    auto b = area->tapCountEvent.Subscribe([&](int n) { lastCount = n; });
    // 540 / 1080 and 960 / 1920 are both 0.5, so this finger counts only if the upper bound
    // belongs to the region. The next one, at 600 / 1080 or about 0.56, is past it in x.
    Input::InjectTouch(1, TouchPhase::Began, {540, 960}); // exactly on the maximum corner
    Input::InjectTouch(2, TouchPhase::Began, {600, 100}); // outside
    Step(3);
    EXPECT_EQ(taps, 0); // the range is -1..-1
    // One finger is inside, so a count of 1 fits the range 1..1 and the events start.
    area->minTapCount = area->maxTapCount = 1;
    Step(3);
    EXPECT_GE(taps, 2);
    EXPECT_EQ(lastCount, 1);
    EXPECT_EQ(area->validTouchIDs(), (std::vector<int>{1}));
    TouchInputManager::ReserveTouch(1);
    Step(2);
    EXPECT_TRUE(area->validTouchIDs().empty());
    TouchInputManager::UnReserveTouch(1);
    Input::InjectTouch(3, TouchPhase::Began, {10, 10});
    Input::InjectTouch(4, TouchPhase::Began, {20, 20});
    Step(2);
    // Fingers 1, 3 and 4 are inside; finger 2 is still down but stays outside.
    EXPECT_EQ(area->validTouchIDs().size(), 3u);
    area->SetEnabled(false);
    // No Step comes between, so disabling itself must clear the list.
    EXPECT_TRUE(area->validTouchIDs().empty());
}

} // namespace touchtest
