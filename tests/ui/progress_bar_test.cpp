// The progress bar facade and its panel.
#include <gtest/gtest.h>

#include "tests/ui/UiFrameFixture.h"
#include "ui/ProgressBarPanel.h"

namespace uitest {
namespace {

using Tolvane::ProgressBar;
using Tolvane::ProgressBarPanel;

// Exercises the static ProgressBar calls against a panel whose texts, fill image and cancel button
// are wired by hand. Everything is wired before the registry starts, because the start already
// clears and hides the panel. After that the tests go through the facade and read the result from
// the panel's own widgets.
class ProgressBarTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        panel = AddPanel<ProgressBarPanel>("ProgressBar", false, true);
        panel->_titleText = Label("Title", panel->gameObject());
        panel->_descriptorText = Label("Descriptor", panel->gameObject());
        panel->_progressImage = Child("Fill", panel->gameObject())->AddComponent<Image>();
        panel->_progressImage->type = Image::Type::Filled;
        panel->_cancelButtonGO = Child("Cancel", panel->gameObject());
        StartRegistry(LastBackClickAction::None);
    }
    ProgressBarPanel* panel = nullptr;
};

TEST_F(ProgressBarTest, UpdatesInPlaceAndClears) {
    EXPECT_FALSE(panel->isShown()) << "cleared and hidden after start";
    ProgressBar::ClearProgressBar();
    EXPECT_FALSE(panel->isShown());
    // Repeated calls update the same panel, so the last value, 0.9, is what remains.
    for (float p : {0.2f, 0.5f, 0.9f}) ProgressBar::DisplayProgressBar("Saving", "Writing the save", p);
    EXPECT_TRUE(panel->isShown());
    EXPECT_FLOAT_EQ(panel->_progressImage->fillAmount, 0.9f);
    EXPECT_EQ(panel->_titleText->text, "Saving");
    EXPECT_EQ(panel->_descriptorText->text, "Writing the save");
    EXPECT_FALSE(panel->_cancelButtonGO->activeSelf());
    EXPECT_TRUE(Panel::shownPanels().empty()) << "shown directly, not through the back-key stack";
    ProgressBarPanel* single = ProgressBarPanel::instance();
    EXPECT_EQ(single, panel);
    ProgressBar::ClearProgressBar();
    EXPECT_FALSE(panel->isShown());
    // Clearing also resets the contents, so the next display does not begin with old text or an
    // old fill.
    EXPECT_EQ(panel->_titleText->text, "");
    EXPECT_FLOAT_EQ(panel->_progressImage->fillAmount, 0.0f);
}

TEST_F(ProgressBarTest, CancelRunsTheCallbackOnceAndClears) {
    int cancels = 0;
    ProgressBar::DisplayCancellableProgressBar(
        "Downloading", "Level pack", [&] { ++cancels; }, 0.4f);
    EXPECT_TRUE(panel->_cancelButtonGO->activeSelf());
    panel->OnCancelButtonClick();
    // The first click has already cleared the bar and dropped the callback, so this one must not
    // raise the count to 2.
    panel->OnCancelButtonClick();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(panel->isShown());
}

} // namespace
} // namespace uitest
