// The language screen: one row per language of the table behind a device-language
// row, the current one marked, a tap switching the language and the marks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gui/LocalizedText.h"
#include "engine/platform/Localization.h"
#include "services/localization/LocalizeUtils.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/LanguageSelectionPanel.h"

namespace uitest {
namespace {

using Tolvane::LocalizeUtils;

// Builds the language screen by hand over a small table of three languages. Tests read the rows
// through Marked(), Labels() and Row(), which work on the slots the panel has built, so they have
// something to return only after Open().
class LanguageSelectionTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        // The value is copied because a later setenv may invalidate the pointer. The flag keeps an
        // unset variable apart from an empty one, so TearDown can restore either state.
        const char* lc = std::getenv("LC_ALL");
        savedLocale = lc ? lc : "";
        hadLocale = lc != nullptr;
        // The English cells are empty on purpose: in English a label then shows the key without
        // its "Setting/" prefix, so "Setting/German" reads "German".
        Localization::LoadRows({{"Key", "English", "German", "Chinese (Simplified)"},
                                {"Setting/English", "", "Englisch", "英语"},
                                {"Setting/German", "", "Deutsch", "德语"},
                                {"Setting/Chinese (Simplified)", "", "Chinesisch", "简体中文"},
                                {"Setting/System Language", "", "Systemsprache", "系统语言"}});
        Localization::SetCurrentLanguage("English");
        panel = AddPanel<LanguageSelectionPanel>("LanguageSelectionPanel");
        GameObject* g = panel->gameObject();
        panel->_layoutGroupHolderGO = Child("Rows", g);
        // The row is an inactive template. Its slot is fully wired before it becomes the panel's
        // prefab, because the rows are made from it.
        GameObject* row = Child("Row", g, false);
        row->AddComponent<Image>();
        row->AddComponent<Button>();
        auto* slot = row->AddComponent<LanguageSelectionSlot>();
        GameObject* labelGo = Child("Label", row);
        labelGo->AddComponent<Text>();
        slot->_languageLocalize = labelGo->AddComponent<LocalizedText>();
        slot->_activatedGO = Child("Marker", row, false);
        // German is listed twice, so the font check can tell which entry counts; English is left
        // out to cover a language with no entry.
        slot->_languageFonts = {{"German", "Serif"}, {"Chinese (Simplified)", "Han"}, {"German", "Blackletter"}};
        panel->_languageButtonPrefab = row;
        StartRegistry(LastBackClickAction::None);
        // Subscribed after the language is set to English, so the setup itself is not counted.
        changes = LocalizeUtils::languageChangedEvent().Subscribe([this] { ++changed; });
    }
    void TearDown() override {
        // The subscription captures the fixture and is released first, so nothing done during the
        // teardown reaches the counter.
        changes.Release();
        if (hadLocale)
            setenv("LC_ALL", savedLocale.c_str(), 1);
        else
            unsetenv("LC_ALL");
        UiFrameFixture::TearDown();
        Localization::ResetForTests();
    }
    void Open() {
        panel->Show();
        Step();
    }
    // Returns every marked row, not just the first, so two marks or none fail the comparison as
    // well as a wrong one.
    std::vector<std::string> Marked() {
        std::vector<std::string> out;
        for (auto& s : panel->languageSlots())
            if (s->_activatedGO->activeSelf()) out.push_back(s->language);
        return out;
    }
    // Reads the text on the label itself, not the term, so a label that missed a language change
    // is noticed.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (auto& s : panel->languageSlots()) out.push_back(s->_languageLocalize->GetComponent<Text>()->text);
        return out;
    }
    // Null if no row has that language. The tests use the result unchecked, so ask only for a
    // language in the table, after Open().
    LanguageSelectionSlot* Row(const std::string& language) {
        for (auto& s : panel->languageSlots())
            if (s->language == language) return s.Get();
        return nullptr;
    }

    LanguageSelectionPanel* panel = nullptr;
    EventToken changes;
    int changed = 0;
    std::string savedLocale;
    bool hadLocale = false;
};

TEST_F(LanguageSelectionTest, ListsEveryLanguageBehindTheDeviceRowAndMarksTheCurrentOne) {
    // Set before the panel opens and different from the first language in the table, so the mark
    // must come from the current language and not from a row's position.
    Localization::SetCurrentLanguage("German");
    Open();
    // The device row comes first, then the languages in the order of the table's columns.
    const std::vector<std::string> order{"System Language", "English", "German", "Chinese (Simplified)"};
    std::vector<std::string> languages;
    for (auto& s : panel->languageSlots()) {
        languages.push_back(s->language);
        EXPECT_EQ(s->transform()->parent(), panel->_layoutGroupHolderGO->transform()) << s->language;
        EXPECT_TRUE(s->gameObject()->activeSelf());
    }
    EXPECT_EQ(languages, order);
    EXPECT_EQ(Marked(), std::vector<std::string>{"German"}) << "the device row is never marked on building";
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Systemsprache", "Englisch", "Deutsch", "Chinesisch"}));
    EXPECT_EQ(Row("System Language")->_languageLocalize->term(), "Setting/System Language");
    EXPECT_EQ(Row("System Language")->_languageLocalize->secondaryTerm, "RazUzuv");
    EXPECT_EQ(Row("German")->font(), "Blackletter") << "the later of two entries wins";
    EXPECT_EQ(Row("Chinese (Simplified)")->font(), "Han");
    EXPECT_EQ(Row("English")->font(), "") << "no entry keeps the template's font";
    EXPECT_FALSE(panel->_languageButtonPrefab->activeSelf()) << "the template itself stays hidden";
}

TEST_F(LanguageSelectionTest, ATappedRowSwitchesTheLanguageEveryLabelAndTheMark) {
    Open();
    EXPECT_EQ(Marked(), std::vector<std::string>{"English"});
    // One tap has to change the current language, raise the event once, move the mark and rewrite
    // every label, the device row's included.
    Row("Chinese (Simplified)")->GetComponent<Button>()->Click();
    EXPECT_EQ(Localization::currentLanguage(), "Chinese (Simplified)");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Marked(), std::vector<std::string>{"Chinese (Simplified)"});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"系统语言", "英语", "德语", "简体中文"}));
    // Calling the handler directly has the same effect as a tap. Back in English the empty cells
    // give the key names again.
    panel->OnLanguageClick("English");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"System Language", "English", "German", "Chinese (Simplified)"}));
}

TEST_F(LanguageSelectionTest, DeviceLanguageRowAppliesTheDevicesLanguageAndAnnouncesIt) {
    struct Case {
        const char* locale;
        const char* applied;
    };
    // Japanese has no column in the table, so the language stays English, yet the event is still
    // raised once. German has one and is applied.
    for (const Case c : {Case{"ja_JP.UTF-8", "English"}, Case{"de_DE.UTF-8", "German"}}) {
        SCOPED_TRACE(c.locale);
        // The rows are built in the first pass, under the Japanese locale. The second pass gets
        // German from the same rows, so the locale has to be read at the tap and not kept from
        // building.
        setenv("LC_ALL", c.locale, 1);
        Localization::SetCurrentLanguage("English");
        if (panel->languageSlots().empty()) Open();
        // Cleared after the language is put back to English, so only the tap is counted.
        changed = 0;
        Row("System Language")->OnClick();
        EXPECT_EQ(Localization::currentLanguage(), c.applied) << "no supported match leaves the language";
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(Marked(), std::vector<std::string>{"System Language"});
        // The tap leaves the mark on the device row; showing the panel again moves it to the row
        // of the language in force.
        panel->Hide();
        panel->Show();
        EXPECT_EQ(Marked(), std::vector<std::string>{c.applied}) << "reopened, the applied language is marked";
    }
}

} // namespace
} // namespace uitest
