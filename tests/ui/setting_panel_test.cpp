// The settings screen follows the settings service: shown and hidden by its toggle
// event, labels changed by its change events, buttons calling the service.
#include <gtest/gtest.h>

#include "services/localization/LocalizeUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/SettingPanel.h"

namespace uitest {
namespace {

using Tolvane::NotificationsManager;
using Tolvane::SettingManager;
using GS = SettingManager::GraphicsSetting;

// The panel is wired to the real settings service and checked through its labels and its shown
// state. Clicks go to the service and the labels change when its events come back, so a test reads
// the label after the event and not after the click. Music and sound answer at once, whereas
// quality needs about a second of stepped frames. The notification label stays unset, which makes
// its handler run without one.
class SettingPanelTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        SettingManager::ResetForTests();
        SettingManager::Init();
        panel = AddPanel<SettingPanel>("SettingPanel", true);
        panel->_graphicsSettingText = Label("Quality", panel->gameObject());
        panel->_musicSettingText = Label("Music", panel->gameObject());
        panel->_audioSettingText = Label("Sound", panel->gameObject());
        // No notification label: the screen works without it.
        StartRegistry(LastBackClickAction::None);
    }
    // Steps by unscaled time. The 1.5 s the tests ask for outlasts the delay before a quality
    // change is announced.
    void RunFor(double seconds) {
        const double end = Time::unscaledTimeAsDouble() + seconds;
        while (Time::unscaledTimeAsDouble() + 1e-9 < end) Step(1, 0.02);
    }
    SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, ShownAndHiddenOnlyThroughTheServicesToggle) {
    // Without an argument the call flips the state, and with true it asks for the screen to be
    // shown. The panel follows within the call, before a frame is stepped.
    SettingManager::ToggleUI();
    EXPECT_TRUE(panel->isShown());
    EXPECT_TRUE(SettingManager::isSettingPanelShown());
    Step(); // starts: the labels show the present values
    EXPECT_EQ(panel->_musicSettingText->text, SettingManager::isMusicEnabled() ? "On" : "Off");
    EXPECT_EQ(panel->_graphicsSettingText->text, SettingPanel::GraphicsName(SettingManager::currentGraphicsSetting()));
    SettingManager::ToggleUI();
    EXPECT_FALSE(panel->isShown());
    SettingManager::ToggleUI(true);
    PressBack();
    EXPECT_FALSE(panel->isShown()) << "the back key asks the service to hide it";
    // The back key has just hidden the panel, and entering the Game state must not bring it back.
    Tolvane::StateManagement::StateManager::Set(Tolvane::StateManagement::State::Game);
    EXPECT_FALSE(panel->isShown()) << "no app-state following";
}

TEST_F(SettingPanelTest, ButtonsCallTheServiceAndLabelsFollowItsEvents) {
    SettingManager::ToggleUI(true);
    Step();
    // Gives the click a known starting point, so that one toggle has to end at Off whatever the
    // default is.
    SettingManager::ToggleMusic(true);
    panel->OnMusicToggleClick();
    EXPECT_FALSE(SettingManager::isMusicEnabled());
    EXPECT_EQ(panel->_musicSettingText->text, "Off");
    SettingManager::ToggleSound(false); // a change made elsewhere shows too
    EXPECT_EQ(panel->_audioSettingText->text, "Off");

    SettingManager::SetGraphicsQuality(GS::Best);
    RunFor(1.5);
    EXPECT_EQ(panel->_graphicsSettingText->text, "Best");
    // The levels wrap around: one step up from Best is Fastest, and one step down from Fastest is
    // Best again.
    panel->OnGraphicsHigherClick();
    EXPECT_EQ(panel->_graphicsSettingText->text, "Best") << "the change is announced later";
    RunFor(1.5);
    EXPECT_EQ(panel->_graphicsSettingText->text, "Fastest");
    panel->OnGraphicsLowerClick();
    RunFor(1.5);
    EXPECT_EQ(panel->_graphicsSettingText->text, "Best");

    // Remembered because the defaults are expected to leave notifications alone, while music and
    // sound, both off by now, are switched on.
    const bool notifications = NotificationsManager::isEnabled();
    panel->OnDefaultClick();
    RunFor(1.5);
    EXPECT_TRUE(SettingManager::isMusicEnabled());
    EXPECT_TRUE(SettingManager::isSoundEnabled());
    EXPECT_EQ(panel->_musicSettingText->text, "On");
    EXPECT_EQ(NotificationsManager::isEnabled(), notifications);
    panel->OnNotificationToggleClick();
    EXPECT_NE(NotificationsManager::isEnabled(), notifications);
}

TEST_F(SettingPanelTest, ASettingButtonOpensAndClosesTheScreen) {
    GameObject* g = Child("Gear", root);
    g->AddComponent<Image>();
    // The Button is added before the SettingButton that reacts to its clicks. Two clicks show a
    // toggle, since the second closes what the first opened.
    auto* button = g->AddComponent<Button>();
    g->AddComponent<SettingButton>();
    button->Click();
    EXPECT_TRUE(panel->isShown());
    button->Click();
    EXPECT_FALSE(panel->isShown());
}

TEST_F(SettingPanelTest, QualityLabelIsTheLevelsOwnNameInEveryLanguage) {
    SettingManager::ToggleUI(true);
    Tolvane::LocalizeUtils::SetLanguage(Tolvane::Language::German);
    // The setters are called directly, so there is no announcement to wait for. The quality is
    // compared with a fixed English word, the music label with the translated term.
    panel->SetGraphicsSettings(GS::Good);
    panel->SetMusicSetting(true);
    EXPECT_EQ(panel->_graphicsSettingText->text, "Good");
    EXPECT_EQ(panel->_musicSettingText->text, Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Setting, "On"));
    // Restores the global language for the tests that follow.
    Tolvane::LocalizeUtils::SetLanguage(Tolvane::Language::English);
}

} // namespace
} // namespace uitest
