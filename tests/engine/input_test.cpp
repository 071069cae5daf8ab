// Input of a frame from queued events: the primary pointer, touches and their
// phases, keys and the back key, and named axes and buttons.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace inputtest {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public engine::testing::EngineFixture {};

TEST_F(InputTest, PrimaryPointerPressHoldReleaseAcrossFrames) {
    Input::InjectPointerDown({100, 200});
    Step();
    EXPECT_TRUE(Input::PrimaryPointerDown());
    EXPECT_TRUE(Input::PrimaryPointer());
    EXPECT_FALSE(Input::PrimaryPointerUp());
    EXPECT_EQ(Input::primaryPointerPosition().x, 100.0f);
    Input::InjectPointerMove({130, 240});
    Step();
    EXPECT_FALSE(Input::PrimaryPointerDown());
    EXPECT_TRUE(Input::PrimaryPointer());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.y, 40.0f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 0.0f);
    Input::InjectPointerUp({130, 240});
    Step();
    EXPECT_TRUE(Input::PrimaryPointerUp());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::PrimaryPointerUp());
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectKeyUp(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // The touch is seen beginning this frame and ending the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralTouchesKeepTheirOrderAndPhases) {
    Input::InjectTouch(5, TouchPhase::Began, {10, 10});
    Step();
    Input::InjectTouch(9, TouchPhase::Began, {300, 300});
    Input::InjectTouch(5, TouchPhase::Moved, {20, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::primaryPointerPosition().x, 20.0f);
    Input::InjectTouch(5, TouchPhase::Canceled, {20, 10});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::PrimaryPointerUp());
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Moves for an unknown finger are ignored; ReleaseAll cancels the rest.
    Input::InjectTouch(77, TouchPhase::Moved, {1, 1});
    Input::ReleaseAll();
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, QuickTapsNearEachOtherCountUp) {
    for (int tap = 1; tap <= 3; ++tap) {
        Input::InjectTouch(1, TouchPhase::Began, {50, 50});
        Step(1, 0.05);
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
        Input::InjectTouch(1, TouchPhase::Ended, {50, 50});
        Step(1, 0.05);
    }
    Step(1, 1.0); // a pause starts counting again
    Input::InjectTouch(1, TouchPhase::Began, {50, 50});
    Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, EscapeIsTheBackKeyAndKeysHoldUntilReleased) {
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // A repeated down while held is not a new press.
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
    // Keys without a name (the window passes them as None) are not held keys.
    Input::InjectKeyDown(KeyCode::None);
    Step();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, AxesMoveTowardHeldKeysAndButtonsFollowTheirKeys) {
    Input::InjectKeyDown(KeyCode::RightArrow);
    Step(1, 0.1); // sensitivity 3 per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Step(5, 0.1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Reversing snaps through zero.
    Input::InjectKeyUp(KeyCode::RightArrow);
    Input::InjectKeyDown(KeyCode::A);
    Step(1, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f);
    Input::InjectKeyUp(KeyCode::A);
    Step(1, 0.05); // gravity 3 per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-4f);
    // With nothing held the value still falls back to zero, and a mouse axis drops
    // to zero on the first frame without movement.
    Input::InjectMouseMove({40, 0});
    Step(1, 0.04);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.03f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 4.0f, 1e-4f);
    Step(1, 0.04);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    Input::InjectKeyDown(KeyCode::D);
    Step(1, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f) << "a key after quiet frames is seen";
    Input::InjectKeyUp(KeyCode::D);
    Step(1, 0.1);

    Input::InjectMouseButton(0, true, {5, 5});
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Input::InjectMouseButton(0, false, {5, 5});
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    // Unknown names read as nothing (and are logged once).
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Nope"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No axis or button named 'Nope'"));
}

TEST_F(InputTest, ConfigurationFromTheAssetsFolderReplacesTheDefaults) {
    ExpectErrorLog("[Input] An axis of the input configuration has no name");
    ExpectErrorLog("[Input] The input configuration is not {\"axes\": [...]}");
    WriteAsset("InputAxes.json", R"({"axes": [{"name": "Steer", "negative": ["Q"], "positive": ["E"],
        "sensitivity": 10, "invert": true}]})");
    engine::EngineOptions options;
    options.assetsDir = assetsDir();
    options.dataDir = dataDir();
    options.clock = std::make_shared<engine::ManualClock>();
    engine::Engine::Init(options);
    EXPECT_TRUE(Input::HasAxis("Steer"));
    EXPECT_FALSE(Input::HasAxis("Horizontal"));
    Input::InjectKeyDown(KeyCode::E);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Steer"), -1.0f); // inverted
    // Bad text keeps what was there.
    EXPECT_FALSE(Input::LoadAxes(R"({"axes": [{"negative": ["Q"]}]})"));
    EXPECT_FALSE(Input::LoadAxes("not json"));
    EXPECT_TRUE(Input::HasAxis("Steer"));
}

TEST_F(InputTest, KeypadEnterIsAKeyOfItsOwn) {
    EXPECT_EQ(Input::KeyFromName("KeypadEnter"), KeyCode::KeypadEnter);
    EXPECT_EQ(Input::KeyFromName("Return"), KeyCode::Return);
    Input::InjectKeyDown(KeyCode::KeypadEnter);
    Step();
    Input::InjectKeyUp(KeyCode::KeypadEnter);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::KeypadEnter));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

} // namespace inputtest
