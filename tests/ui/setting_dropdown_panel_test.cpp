// The drop-down settings screen: its lists hold the translated qualities and the
// off/on pair, follow the settings service's events, and a choice calls the service.
#include <gtest/gtest.h>

#include "engine/platform/Localization.h"
#include "services/localization/LocalizeUtils.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/SettingDropdownPanel.h"

namespace uitest {
namespace {

using Tolvane::SettingManager;
using GS = SettingManager::GraphicsSetting;

// The panel and its drop-downs are built by hand and connected to the real settings service, so
// both directions can be followed. A choice goes from the list through the panel's handler to the
// service, and a change in the service comes back as an event that moves the list. Sound changes
// show at once, while quality changes are announced after a delay, which the tests wait out by
// stepping frames. The music list is left unset throughout, so the panel also has to cope with a
// missing control.
class SettingDropdownPanelTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        // The English column is empty, so the English entries expected below come from the last
        // part of the key: Setting/Fast gives Fast. The table has to be written before the reload
        // reads it.
        WriteResource("Localization/Terms.csv", "Key,English,German\n"
                                                "Setting/Fastest,,Am schnellsten\nSetting/Fast,,Schnell\n"
                                                "Setting/Good,,Gut\nSetting/Best,,Beste\n"
                                                "Setting/On,,An\nSetting/Off,,Aus\n");
        Localization::Reload();
        SettingManager::ResetForTests();
        SettingManager::Init();
        // Created before the lists, which are attached below its object and bind to it.
        panel = AddPanel<SettingDropdownPanel>("SettingDropdownPanel", true);
        panel->_graphicsSettingDropdown = List("Quality", &SettingDropdownPanel::OnGraphicsDropdownSelect);
        // No music list: the screen works with the rest.
        panel->_audioSettingDropdown = List("Sound", &SettingDropdownPanel::OnAudioDropdownSelect);
        // Started last, when the lists are already in place.
        StartRegistry(LastBackClickAction::None);
    }
    void TearDown() override {
        // The language is global, so a test that chose German must not pass it on.
        Tolvane::LocalizeUtils::SetLanguage(Tolvane::Language::English);
        UiFrameFixture::TearDown();
    }
    // A list whose choices go to the panel's handler, as the screen's authoring binds them.
    Ref<Dropdown> List(const std::string& name, void (SettingDropdownPanel::*handler)(int)) {
        GameObject* g = Child(name, panel->gameObject());
        g->AddComponent<Image>();
        auto* d = g->AddComponent<Dropdown>();
        d->captionText = Label("Caption", g);
        // The subscription is detached because no token is kept to hold it. It captures a
        // reference that turns null with the panel, so a late change of the list calls nothing.
        d->onValueChanged
            .Subscribe([p = Ref<SettingDropdownPanel>(panel), handler](int i) {
                if (SettingDropdownPanel* s = p.Get()) (s->*handler)(i);
            })
            .Detach();
        return d;
    }
    static std::vector<std::string> Entries(const Ref<Dropdown>& d) {
        std::vector<std::string> out;
        for (const auto& o : d->options) out.push_back(o.text);
        return out;
    }
    // Counts unscaled time and fixes the end once. 1.5 s is 75 frames of 0.02 s, and the small
    // tolerance avoids a 76th caused by rounding.
    void RunFor(double seconds) {
        const double end = Time::unscaledTimeAsDouble() + seconds;
        while (Time::unscaledTimeAsDouble() + 1e-9 < end) Step(1, 0.02);
    }
    SettingDropdownPanel* panel = nullptr;
};

TEST_F(SettingDropdownPanelTest, ListsHoldTheTranslatedEntriesAndSelectTheServicesValues) {
    // Switched off before the screen opens, so the Off entry shows that the list reads the present
    // value when it is filled.
    SettingManager::ToggleSound(false);
    SettingManager::ToggleUI();
    ASSERT_TRUE(panel->isShown());
    Step(); // starts: the lists are filled
    EXPECT_EQ(Entries(panel->_graphicsSettingDropdown), (std::vector<std::string>{"Fastest", "Fast", "Good", "Best"}));
    EXPECT_EQ(Entries(panel->_audioSettingDropdown), (std::vector<std::string>{"Off", "On"}));
    // The entries stand in the order of the enum, so the level's number is also its index, from
    // Fastest at 0 to Best at 3.
    EXPECT_EQ(panel->_graphicsSettingDropdown->value(), static_cast<int>(SettingManager::currentGraphicsSetting()));
    EXPECT_EQ(panel->_audioSettingDropdown->value(), 0);
    EXPECT_EQ(panel->_audioSettingDropdown->captionText->text, "Off");

    Tolvane::LocalizeUtils::SetLanguage(Tolvane::Language::German);
    // No frame is stepped after the language change, so the refill happens within the call.
    EXPECT_EQ(Entries(panel->_graphicsSettingDropdown),
              (std::vector<std::string>{"Am schnellsten", "Schnell", "Gut", "Beste"}))
        << "unlike the label screen, the quality entries are translated";
    EXPECT_EQ(Entries(panel->_audioSettingDropdown), (std::vector<std::string>{"Aus", "An"}));
    EXPECT_EQ(panel->_audioSettingDropdown->value(), 0) << "the choice survives the refill";

    PressBack();
    EXPECT_FALSE(panel->isShown()) << "the back key asks the service to hide it";
}

TEST_F(SettingDropdownPanelTest, ChoicesCallTheServiceAndListsFollowItsEvents) {
    SettingManager::ToggleUI(true);
    Step();
    // Entry 1 is On and entry 0 is Off, matching the order in which the list was filled.
    panel->_audioSettingDropdown->OnSelectItem(1);
    EXPECT_TRUE(SettingManager::isSoundEnabled());
    panel->_audioSettingDropdown->OnSelectItem(0);
    EXPECT_FALSE(SettingManager::isSoundEnabled());
    SettingManager::ToggleSound(true); // a change made elsewhere shows too
    EXPECT_EQ(panel->_audioSettingDropdown->value(), 1);
    // Called directly, as there is no list to choose from. It also leaves music off for the check
    // of the defaults further down.
    panel->OnMusicDropdownSelect(0);
    EXPECT_FALSE(SettingManager::isMusicEnabled()) << "the handler works without its list";

    panel->_graphicsSettingDropdown->OnSelectItem(static_cast<int>(GS::Fastest));
    RunFor(1.5);
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), GS::Fastest);
    EXPECT_EQ(panel->_graphicsSettingDropdown->value(), 0);
    SettingManager::SetGraphicsQuality(GS::Best);
    EXPECT_EQ(panel->_graphicsSettingDropdown->value(), 0) << "the change is announced later";
    RunFor(1.5);
    EXPECT_EQ(panel->_graphicsSettingDropdown->value(), 3);
    // The valid indices are 0 to 3, so 7 must leave the quality at Best, even after the time a
    // change would need to apply.
    panel->OnGraphicsDropdownSelect(7); // not a quality
    RunFor(1.5);
    EXPECT_EQ(SettingManager::currentGraphicsSetting(), GS::Best);

    panel->OnDefaultClick();
    // The wait lets a quality change started by the defaults finish before the test ends.
    RunFor(1.5);
    EXPECT_TRUE(SettingManager::isMusicEnabled());
    EXPECT_TRUE(SettingManager::isSoundEnabled());
    EXPECT_EQ(panel->_audioSettingDropdown->value(), 1);
}

} // namespace
} // namespace uitest
