// The loading overlay: show and hide timing through the facade, the dots, the
// optional parts of a request, and the hide predicate.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "services/loading/LoadingManager.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/LoadingPanel.h"

namespace uitest {
namespace {

// Runs the overlay on a controlled clock: requests go in through the Loading facade, RunTo() moves
// time on in 10 ms frames, and the tests read the panel's objects. Times are taken relative to a
// start value read in each test, as the clock is not at zero there.
class LoadingPanelTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        // The manager keeps state outside the fixture, so an earlier test's request has to be
        // cleared before the panel is added.
        LoadingManager::ResetForTests();
        panel = AddPanel<LoadingPanel>("LoadingPanel", false);
        panel->_isCrossScene = false;
        panel->_contentText = Label("Content", panel->gameObject());
        panel->_extraText = Label("Extra", panel->gameObject());
        GameObject* bar = Child("Bar", panel->gameObject());
        // The fill needs a parent of its own: progress scales the fill, but hiding the bar
        // switches off the parent object.
        panel->_progressBarTF = Child("Fill", bar)->transform();
        panel->_cancelButtonGO = Child("Cancel", panel->gameObject());
        panel->_cancelButtonText = Label("Label", panel->_cancelButtonGO.Get());
        StartRegistry(LastBackClickAction::None);
    }
    // Steps 10 ms frames until `seconds` of real time since the fixture's start have passed.
    void RunTo(double seconds) {
        while (Time::unscaledTimeAsDouble() + 1e-9 < seconds) Step(1, 0.01);
    }
    std::string Content() const { return panel->_contentText->text; }

    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, AHideLandsNoSoonerThanHalfASecondAfterTheLatestShow) {
    const double t0 = Time::unscaledTimeAsDouble();
    Loading::Display();
    EXPECT_TRUE(panel->isShown());
    RunTo(t0 + 0.1);
    // Asked for at 0.1, the hide waits until 0.5 after the show. The checks at 0.49 and 0.53 leave
    // room for the 10 ms frames.
    Loading::Hide();
    RunTo(t0 + 0.49);
    EXPECT_TRUE(panel->isShown());
    RunTo(t0 + 0.53);
    EXPECT_FALSE(panel->isShown());

    // Display, hide at 0.3, display again at 0.4: hidden at 0.91.
    const double t1 = Time::unscaledTimeAsDouble();
    Loading::Display();
    RunTo(t1 + 0.3);
    Loading::Hide();
    RunTo(t1 + 0.4);
    // The second show does not cancel the waiting hide but pushes it back, to half a second after
    // 0.4.
    Loading::Display();
    RunTo(t1 + 0.89);
    EXPECT_TRUE(panel->isShown());
    RunTo(t1 + 0.93);
    EXPECT_FALSE(panel->isShown());

    // Long after the show the hide is immediate, also with the game frozen.
    Time::SetTimeScale(0.0f);
    Loading::Display();
    RunTo(Time::unscaledTimeAsDouble() + 2.0);
    Loading::Hide();
    EXPECT_FALSE(panel->isShown());
    Time::SetTimeScale(1.0f);
}

TEST_F(LoadingPanelTest, DotsGrowOnceASecondUpToFour) {
    const double t0 = Time::unscaledTimeAsDouble();
    // Empty content falls back to "Loading".
    Loading::Display("");
    EXPECT_EQ(Content(), "Loading");
    // The dots run through five states, none to four, so the fifth second brings the bare word
    // back and the sixth starts again.
    const char* expected[] = {"Loading.", "Loading..", "Loading...", "Loading....", "Loading", "Loading."};
    for (int s = 1; s <= 6; ++s) {
        RunTo(t0 + s + 0.02);
        EXPECT_EQ(Content(), expected[s - 1]) << s << " s";
    }
    // A second show keeps one dot step, not two.
    const double t1 = Time::unscaledTimeAsDouble();
    Loading::Display("Syncing");
    RunTo(t1 + 0.5);
    // If both shows kept a dot timer, steps at 1.0 and 1.5 would have given two dots by 1.52.
    Loading::Display("Syncing");
    RunTo(t1 + 1.52);
    EXPECT_EQ(Content(), "Syncing.");
}

TEST_F(LoadingPanelTest, DotStepTable) {
    // Dots count wherever they stand and come back at the end with one more: ".Wait" has one and
    // becomes "Wait..". Four in all, even split as in "..Wait..", go back to none.
    const std::pair<const char*, const char*> cases[] = {
        {"Wait", "Wait."},    {"Wait...", "Wait...."}, {"Wait....", "Wait"},
        {"..Wait..", "Wait"}, {".Wait", "Wait.."},     {"", "."},
        {"....", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(LoadingPanel::NextDots(in), out) << in;
}

TEST_F(LoadingPanelTest, OptionalPartsOfARequest) {
    Loading plain;
    plain.content = "Buying";
    // A label alone is not enough: without a callback the button stays hidden.
    plain.cancelButtonText = "Stop";
    plain.hasProgressBar = false;
    plain.extraText = "Talking to the store";
    plain.Show();
    EXPECT_FALSE(panel->_cancelButtonGO->activeSelf()) << "no callback, no cancel button";
    EXPECT_FALSE(panel->_progressBarTF->parent()->gameObject()->activeSelf());
    EXPECT_EQ(panel->_extraText->text, "Talking to the store");

    int cancelled = 0;
    // A new request starts from its own defaults: the bar is back, and the label reads "Cancel",
    // not the "Stop" of the request before.
    Loading::Display("Buying", [&] { ++cancelled; });
    EXPECT_TRUE(panel->_cancelButtonGO->activeSelf());
    EXPECT_EQ(panel->_cancelButtonText->text, "Cancel");
    EXPECT_TRUE(panel->_progressBarTF->parent()->gameObject()->activeSelf());
    // Progress is held between 0 and 1 before it becomes the fill's x scale, so 1.7 gives a full
    // bar and -0.2 an empty one.
    const std::pair<float, float> progress[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.2f, 0.0f}};
    for (auto [in, out] : progress) {
        Loading::SetProgress(in);
        EXPECT_FLOAT_EQ(panel->_progressBarTF->localScale().x, out) << in;
    }
    // Cancelling runs the callback once and skips the half-second minimum that Loading::Hide()
    // keeps.
    panel->OnCancelClick();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(panel->isShown()) << "cancel hides at once";
}

TEST_F(LoadingPanelTest, HidePredicateHidesAtOnceWithTheTimeShown) {
    const double t0 = Time::unscaledTimeAsDouble();
    Loading l;
    // The predicate is given the seconds since the show and ends the overlay with no call to
    // Hide(): still up at 2.9, gone by 3.05.
    l.checkHidePredicate = [](float shown) { return shown >= 3.0f; };
    l.Show();
    RunTo(t0 + 2.9);
    EXPECT_TRUE(panel->isShown());
    RunTo(t0 + 3.05);
    EXPECT_FALSE(panel->isShown());
}

TEST_F(LoadingPanelTest, AContentUpdateBeforeAnyRequestIsIgnored) {
    // With no request yet, the update neither opens the panel nor writes the label.
    LoadingManager::SetContent("Early");
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(Content(), "");
    Loading::Display("First");
    // Once a request exists, the update changes both the label and the stored request. Empty
    // content falls back to the default word, as it does in a show.
    LoadingManager::SetContent("Second");
    EXPECT_EQ(Content(), "Second");
    EXPECT_EQ(panel->loading().content, "Second");
    LoadingManager::SetContent("");
    EXPECT_EQ(Content(), "Loading");
}

} // namespace
} // namespace uitest
