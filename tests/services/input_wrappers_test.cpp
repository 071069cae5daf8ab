// The polled input wrappers: axis change and value events, button states with hold
// times and edge events, the drag state machine, and the axis-name mapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "services/input/InputWrappers.h"
#include "services/time/TimeScaleManager.h"
#include "tests/support/EngineFixture.h"

namespace inputwrappertest {

using engine::Input;
using engine::KeyCode;
using namespace Tolvane::InputSystem;

// Drives the wrappers by hand: a test injects input, advances a frame and then looks at the state
// or at the recorded calls.
class InputWrapperTest : public engine::testing::EngineFixture {
protected:
    // The time scale goes back to its default, so that scaled and unscaled hold times can be
    // compared.
    void SetUp() override {
        EngineFixture::SetUp();
        Tolvane::TimeScaleManager::ResetForTests();
    }
    // Steps a frame, then refreshes the wrapper as its owner would.
    template <class W> void Frame(W& w, double dt = 0.1) {
        // The step must come first, since injected input takes effect with the frame; a refresh
        // before it would still read the old input.
        Step(1, dt);
        w.RefreshState();
    }
};

TEST_F(InputWrapperTest, AxisRaisesChangeOnlyOnChangeAndValueEveryRefresh) {
    // A single axis of the test's own, driven by the E key, so the expected values depend on
    // nothing but these numbers.
    Input::SetAxes({engine::InputAxisConfig{"Slide", {}, {"E"}, "", 3.0f, 5.0f, true, false}});
    InputAxis axis("Slide");
    std::vector<std::string> calls;
    auto t1 = axis.AddAxisChangeListener([&](float v) { calls.push_back("change " + std::to_string(v)); });
    auto t2 = axis.AddAxisListener([&](float) { calls.push_back("value"); });
    auto t3 = axis.AddRawAxisChangeListener([&](float) { calls.push_back("raw change"); });
    auto t4 = axis.AddRawAxisListener([&](float) { calls.push_back("raw"); });
    Frame(axis);
    EXPECT_EQ(calls, (std::vector<std::string>{"value", "raw"})); // steady at 0
    calls.clear();
    Input::InjectKeyDown(KeyCode::E);
    Frame(axis); // 5 per second for 0.1 s
    // The order is part of the check: the smoothed value reports before the raw one, and for each
    // the change comes before the value.
    EXPECT_EQ(calls, (std::vector<std::string>{"change 0.500000", "value", "raw change", "raw"}));
    // The smoothed axis moved from 0 to 0.5 in this frame, while the raw one jumps straight to 1.
    EXPECT_FLOAT_EQ(axis.GetAxisDelta(), 0.5f);
    EXPECT_FLOAT_EQ(axis.GetAxisRaw(), 1.0f);
    calls.clear();
    Frame(axis);
    Frame(axis); // reached 1 and stays
    calls.clear();
    Frame(axis);
    EXPECT_EQ(calls, (std::vector<std::string>{"value", "raw"}));
    // E is still held, yet the disabled axis reads 0 from the next refresh on. The raw value falls
    // from 1 to 0, hence the delta of -1.
    axis.DisableAxis(true);
    Frame(axis);
    EXPECT_EQ(axis.GetAxis(), 0.0f);
    EXPECT_EQ(axis.GetAxisRawDelta(), -1.0f);
    axis.RemoveAxisListener(t2);
    calls.clear();
    // The axis rests at 0 by now, so no change is raised, and with t2 removed only the raw value
    // listener is left.
    Frame(axis);
    EXPECT_EQ(calls, (std::vector<std::string>{"raw"}));
}

TEST_F(InputWrapperTest, ButtonGoesThroughItsStatesAndKeepsTheLastHoldTime) {
    InputButton button("Jump");
    std::vector<ButtonState> states;
    int downs = 0, ups = 0;
    auto a = button.AddStateChangeListener([&](ButtonState s) { states.push_back(s); });
    auto b = button.AddButtonDownListener([&] { ++downs; });
    auto c = button.AddButtonUpListener([&] { ++ups; });
    Input::InjectKeyDown(KeyCode::Space);
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::OnHold);
    // The first refresh after the press is the edge: the state is OnHold and GetButtonDown is true
    // for it.
    EXPECT_TRUE(button.GetButtonDown());
    Frame(button);
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::Holding);
    EXPECT_TRUE(button.GetButton());
    Input::InjectKeyUp(KeyCode::Space);
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::OnRelease);
    // The release edge also lasts one refresh; the next one settles on Released without any new
    // input.
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::Released);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Listeners hear about the two edges only. The moves to Holding and to Released happen without
    // an event.
    EXPECT_EQ(states, (std::vector<ButtonState>{ButtonState::OnHold, ButtonState::OnRelease}));
    // Two holding frames and the release frame count: 0.3 s.
    EXPECT_NEAR(button.GetHoldTime(), 0.3f, 1e-4f);
    // The time is kept after the release, and both clocks agree because nothing here slows or
    // speeds up time.
    EXPECT_NEAR(button.GetUnscaledHoldTime(), 0.3f, 1e-4f);
}

TEST_F(InputWrapperTest, ButtonPressedInTheConstructionFrameShowsAsAnEdgeAndDisablingReleases) {
    // The key is down before the button exists, so the constructor itself has to read the input:
    // OnHold shows without a refresh.
    Input::InjectKeyDown(KeyCode::Space);
    Step();
    InputButton button("Jump");
    EXPECT_EQ(button.GetButtonState(), ButtonState::OnHold);
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::Holding);
    int ups = 0;
    auto t = button.AddButtonUpListener([&] { ++ups; });
    // Space is never released here; the disabled button acts as if it were, passing through
    // OnRelease with its event and then Released.
    button.DisableButton(true);
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::OnRelease);
    EXPECT_EQ(ups, 1);
    Frame(button);
    EXPECT_EQ(button.GetButtonState(), ButtonState::Released);
}

TEST_F(InputWrapperTest, DragStateMachine) {
    InputDrag drag(MouseButton::LeftMouse);
    std::vector<std::string> calls;
    auto a = drag.AddPotentialDragListener([&](InputDragPayload) { calls.push_back("potential"); });
    auto b =
        drag.AddDraggingListener([&](InputDragPayload p) { calls.push_back("drag " + std::to_string(p.dragDelta.x)); });
    auto c = drag.AddDragEndListener([&](InputDragPayload) { calls.push_back("end"); });
    // This form takes the position and the pressed and released flags directly, so the states can
    // be stepped through without a mouse.
    drag.RefreshState({10, 10}, true, false);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::MouseDown);
    drag.RefreshState({10, 10}, false, false);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::WaitingForDrag);
    // While it is only waiting, the drag still shows default data, although the press position is
    // known.
    EXPECT_EQ(drag.GetDragData(), InputDragPayload{});
    drag.RefreshState({10.05f, 10}, false, false); // within 0.1 px
    EXPECT_EQ(drag.GetDragState(), ClickDragState::WaitingForDrag);
    drag.RefreshState({14, 10}, false, false);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::MouseDragging);
    EXPECT_TRUE(drag.IsDragging());
    // The small move did not start a drag but did become the previous position: 10.05 - 14 =
    // -3.95, not -4.
    EXPECT_NEAR(drag.GetDragData().dragDelta.x, -3.95f, 1e-4f); // previous minus new
    // The release refresh raises the end event and no further drag event, so three calls are
    // recorded in all.
    drag.RefreshState({14, 10}, false, true);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::DragEnd);
    drag.RefreshState({14, 10}, false, false);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::None);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "potential");
    // Only the text up to two decimals is compared, which leaves out float noise in the later
    // digits.
    EXPECT_EQ(calls[1].substr(0, 10), "drag -3.95");
    EXPECT_EQ(calls[2], "end");
    // Releasing while waiting: back to None, no end event; press and release at once: nothing.
    calls.clear();
    drag.RefreshState({0, 0}, true, false);
    drag.RefreshState({0, 0}, false, false);
    drag.RefreshState({0, 0}, false, true);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::None);
    // Pressed and released within one refresh: not even the potential drag is raised, so the one
    // entry below comes from the sequence before.
    drag.RefreshState({0, 0}, true, true);
    drag.RefreshState({0, 0}, false, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"potential"}));
}

TEST_F(InputWrapperTest, DisablingADragEndsItAndTheDragReadsTheMouse) {
    InputDrag drag(MouseButton::LeftMouse);
    Input::InjectMouseButton(0, true, {100, 100});
    Frame(drag);
    Input::InjectMouseMove({150, 100});
    Frame(drag);
    // The mouse moved only once, but two refreshes are needed: the first leaves MouseDown, the
    // second starts the drag.
    Frame(drag);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::MouseDragging);
    EXPECT_EQ(drag.GetDragData().initialMousePos.x, 100.0f);
    // This takes effect in the call itself, with no refresh in between. The positions are kept and
    // the delta is back to zero, as the text below shows.
    drag.DisableDrag(true);
    EXPECT_EQ(drag.GetDragState(), ClickDragState::DragEnd);
    EXPECT_EQ(drag.GetDragData().ToString(),
              "Initial Mouse Pos : (100.00, 100.00), Current Mouse Pos : (150.00, 100.00), dragDelta : (0.00, 0.00), "
              "StartedDrag on UI : False");
}

TEST_F(InputWrapperTest, AxisNamesReplaceUnderscores) {
    EXPECT_EQ(InputManagerUtility::AxesNameFromEnum(InputAxes::Mouse_ScrollWheel), "Mouse ScrollWheel");
    EXPECT_EQ(InputManagerUtility::AxesNameFromEnum(InputAxes::Select_Hotbar_1), "Select Hotbar 1");
    EXPECT_EQ(InputManagerUtility::AxesNameFromEnum(InputAxes::Horizontal), "Horizontal");
    EXPECT_EQ(InputManagerUtility::axesDictionary().size(), 51u);
    // 99 is not in the table, so the number itself comes back as text and a warning is logged.
    EXPECT_EQ(InputManagerUtility::AxesNameFromEnum(static_cast<InputAxes>(99)), "99");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Could not get axes for provided enum '99'"));
}

} // namespace inputwrappertest
