// Text lookup with its fallbacks, the current language and its change, sale texts.
#include "engine/gui/LocalizedText.h"
#include "engine/gui/Text.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/text/TermTexts.h"
#include "services/localization/LanguageComponents.h"
#include "services/localization/LocalizeUtils.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::Localization;
using Tolvane::Language;
using Tolvane::LocalizeUtils;
using Tolvane::TermCategory;

class LocalizationTest : public ServicesTest {
protected:
    // Starts from a table with a header and no terms, and with German current. The language is
    // written straight to the preference, so the tests do not lean on SetLanguage for their
    // starting state.
    void SetUp() override {
        ServicesTest::SetUp();
        Localization::ResetForTests();
        Load({});
        engine::PlayerPrefs::SetString(Localization::PREF_LANGUAGE, "German");
    }
    void TearDown() override {
        Localization::ResetForTests();
        ServicesTest::TearDown();
    }
    // Rows after the header "Key,English,German,Chinese (Simplified)".
    void Load(std::vector<std::vector<std::string>> rows) {
        // The rows are a copy, so the header can be put in front of them. A row may be shorter
        // than the header: {"Buy", "Buy", "Kaufen"} just has no Chinese cell.
        rows.insert(rows.begin(), {"Key", "English", "German", "Chinese (Simplified)"});
        Localization::LoadRows(rows);
    }
};

TEST_F(LocalizationTest, LookupFallsBackFromCategoryToBareTermToTheTermItself) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing translated", {}, "Buy"},
        {"only the bare term", {{"Buy", "Buy", "Kaufen"}}, "Kaufen"},
        {"the categorised term wins", {{"Buy", "Buy", "Kaufen"}, {"Shop/Buy", "", "Jetzt kaufen"}}, "Jetzt kaufen"},
        {"an empty translation falls back", {{"Shop/Buy", "", ""}}, "Buy"},
        {"a translation equal to its key falls back", {{"Shop/Buy", "", "Shop/Buy"}, {"Buy", "", "Kaufen"}}, "Kaufen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each load replaces the table before it: the fourth case expects Buy although the third
        // had a bare Buy row giving Kaufen.
        Load(c.rows);
        // Looks for Shop/Buy, then Buy, and gives Buy itself when neither has a usable German
        // text. A cell that is empty or repeats its own key counts as no translation.
        EXPECT_EQ(LocalizeUtils::Get(TermCategory::Shop, "Buy"), c.expected);
    }
    EXPECT_EQ(LocalizeUtils::Get(TermCategory::Shop, ""), "");
    EXPECT_EQ(LocalizeUtils::Get(""), "");
    EXPECT_EQ(LocalizeUtils::GetTerm(TermCategory::Default, "Play"), "Play");
    EXPECT_EQ(LocalizeUtils::GetTerm(TermCategory::Setting, "English"), "Setting/English");
}

TEST_F(LocalizationTest, EnglishIsTheTermsThemselvesAndALanguageCanBeNamed) {
    Load({{"Play", "", "Spielen"}});
    EXPECT_EQ(LocalizeUtils::Get(TermCategory::Menu, "Play", Language::English), "Play");
    EXPECT_EQ(LocalizeUtils::Get(TermCategory::Menu, "Play", Language::German), "Spielen");
    EXPECT_EQ(LocalizeUtils::Get("Play", Language::German), "Spielen");
    EXPECT_TRUE(LocalizeUtils::HasTerm("Play"));
    // HasTerm does not fall back as Get does: Get found Spielen for this same category through the
    // bare term, but there is no row Menu/Play.
    EXPECT_FALSE(LocalizeUtils::HasTerm(TermCategory::Menu, "Play"));
}

TEST_F(LocalizationTest, FormatFailureLogsAndShowsTheBareTranslation) {
    Load({{"{0} {1}", "", "{0} und {1}"}});
    engine::LogCapture capture;
    // One argument for two placeholders leaves {1} without a value. The log names the translated
    // text that failed to format, not the key it was looked up by.
    EXPECT_EQ(LocalizeUtils::GetFormat(TermCategory::Default, "{0} {1}", 1), "{0} und {1}");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "LocalizeUtils:LocalizeFormat - FormatException at term={0} und {1}"));
    EXPECT_EQ(LocalizeUtils::GetFormat("{0} {1}", 1, 2), "1 und 2");
}

TEST_F(LocalizationTest, PluralsFallBackToTheSingularTranslation) {
    Load({{"Coin", "", "Münze"}});
    // The plural is looked up as Coins, the term with an s added. That row is absent in the first
    // table, so a count of 3 gets the singular, and present in the second, which gives Münzen.
    EXPECT_EQ(LocalizeUtils::GetPlural("Coin", 3), "Münze");
    EXPECT_EQ(LocalizeUtils::GetPlural("Coin", 1), "Münze");
    Load({{"Coin", "", "Münze"}, {"Coins", "", "Münzen"}});
    EXPECT_EQ(LocalizeUtils::GetPlural("Coin", 3), "Münzen");
}

TEST_F(LocalizationTest, LanguageNamesMapBothWays) {
    engine::PlayerPrefs::SetString(Localization::PREF_LANGUAGE, "Chinese (Simplified)");
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::ChineseSimplified);
    EXPECT_EQ(LocalizeUtils::LanguageToString(Language::ChineseTraditional), "Chinese (Traditional)");
    EXPECT_EQ(LocalizeUtils::LanguageToString(static_cast<Language>(99)), "99");
    EXPECT_EQ(LocalizeUtils::currentLanguageCode(), "zh-CN");
    // "Chinese" alone is no member: the package's best match is a Chinese language.
    EXPECT_EQ(Localization::BestMatch("chinese"), "Chinese (Simplified)");
    EXPECT_EQ(Localization::BestMatch("Klingon"), "");
}

TEST_F(LocalizationTest, SetLanguageRaisesEveryTimeButNotForAnEmptyName) {
    int raised = 0;
    auto token = LocalizeUtils::languageChangedEvent().Subscribe([&] { ++raised; });
    LocalizeUtils::SetLanguage("");
    EXPECT_EQ(raised, 0);
    LocalizeUtils::SetLanguage(Language::English);
    // Setting the language that is already current is announced again, so two calls make two
    // events.
    LocalizeUtils::SetLanguage(Language::English);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::English);
    LocalizeUtils::SetLanguage("Klingon"); // left to the package, announced all the same
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::English);
}

TEST_F(LocalizationTest, SalePercentagesInChineseShowTheSharePaid) {
    Load({{"Less than {0}", "", "", "少于{0}"}});
    engine::PlayerPrefs::SetString(Localization::PREF_LANGUAGE, "Chinese (Simplified)");
    struct Case {
        int percentage;
        const char* expected;
    };
    // Chinese shows what is still paid, in tenths when it comes out even: 30 off leaves 70, shown
    // as 7, while 25 off leaves 75, shown whole. At 95 off the remaining 5 is under one tenth and
    // goes through the Less than term with 1.
    for (const Case& c : {Case{30, "7"}, Case{100, "0"}, Case{95, "少于1"}, Case{25, "75"}}) {
        EXPECT_EQ(LocalizeUtils::GetSalePercentageString(c.percentage), c.expected) << c.percentage;
    }
    LocalizeUtils::SetLanguage(Language::English);
    EXPECT_EQ(LocalizeUtils::GetSalePercentageString(25), "25");
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptAcrossLaunches) {
    LocalizeUtils::SetLanguage(Language::English);
    Step(); // the store reaches the disk at the end of the frame
    engine::PlayerPrefs::Reload();
    // Dropping what is held in memory makes the read below depend on the text that Reload fetched
    // from disk. German was the starting language, so English can only come from the saved choice.
    Localization::ResetForTests();
    Load({});
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::English);
    LocalizeUtils::SetLanguage(Language::German);
    Step();
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::German);
}

TEST_F(LocalizationTest, TheShippedTableLoadsFromItsResource) {
    // Replaces the header-only table from SetUp with the one the game ships.
    Localization::Reload();
    const auto languages = Localization::languages();
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages.front(), "English");
    LocalizeUtils::SetLanguage(Language::German);
    EXPECT_EQ(LocalizeUtils::Get(TermCategory::Button, "Cancel"), "Abbrechen");
    EXPECT_EQ(LocalizeUtils::Get(TermCategory::Notification, "Free coins is available, come back to collect!"),
              "Gratis-Münzen warten, komm und hol sie dir!");
    LocalizeUtils::SetLanguage(Language::English);
    EXPECT_EQ(LocalizeUtils::Get(TermCategory::Button, "Cancel"), "Cancel");
}

class LocalizeTermsTest : public ServicesTest {};

TEST_F(LocalizeTermsTest, FoundationTermsAreFormattedByTheService) {
    engine::LogCapture capture;
    EXPECT_EQ(Tolvane::TermTexts::Format("{0}m", 4), "4m");
    // A faulty term is the service's error, logged in its words, with the term shown.
    EXPECT_EQ(Tolvane::TermTexts::Format("{1} left", 5), "{1} left");
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "LocalizeUtils:LocalizeFormat - FormatException at term={1} left"));
}

} // namespace

namespace {

using Tolvane::LanguageChanger;
using Tolvane::LanguagePositioner;

class LanguageComponentsTest : public LocalizationTest {};

TEST_F(LanguageComponentsTest, TheChangerForcesItsLanguageOncePerInstall) {
    auto make = [] {
        auto* go = engine::GameObject::Create("Changer");
        // Kept inactive while the language is set, so that the component does not start before its
        // field holds German.
        go->SetActive(false);
        auto* c = go->AddComponent<LanguageChanger>();
        c->_lanuage = Language::German;
        go->SetActive(true);
        return c;
    };
    // SetUp left German current, so without this switch the next check would pass even if the
    // changer did nothing.
    LocalizeUtils::SetLanguage(Language::English);
    make();
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::German);
    LocalizeUtils::SetLanguage(Language::English); // the player's choice
    // This is a new object, so the mark that the language was forced once must be kept outside the
    // component.
    make();
    EXPECT_EQ(LocalizeUtils::currentLanguage(), Language::English);
}

TEST_F(LanguageComponentsTest, ThePositionerTakesTheFirstEntryOfTheLanguage) {
    auto* go = engine::GameObject::Create("Title");
    go->transform()->SetLocalPosition({1, 2, 3});
    auto* p = go->AddComponent<LanguagePositioner>();
    p->languagePositions = {
        {Language::English, {9, 9, 9}}, {Language::German, {4, 5, 6}}, {Language::German, {7, 7, 7}}};
    // German has two entries and the first one is taken. The object starts at (1, 2, 3), which is
    // in no entry, so the result cannot be left over.
    Step();
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(4, 5, 6));
}

} // namespace

namespace {

TEST_F(LocalizationTest, SelfLocalisingTextsFollowTheLanguage) {
    Load({{"Play", "", "Spielen", "开始"}, {"Menu/Play", "", "Los!", ""}});
    auto* go = engine::GameObject::Create("Label");
    auto* text = go->AddComponent<engine::Text>();
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<engine::Text>();
    go->AddComponent<engine::LocalizedText>()->SetTerm("Play");
    EXPECT_EQ(text->text, "Spielen");
    LocalizeUtils::SetLanguage(Language::ChineseSimplified);
    EXPECT_EQ(text->text, "开始");
    // Swaps the term of the text's LocalizedText to Menu/Play. Its Chinese cell is empty, so the
    // bare term's text stays, and the German switch below then brings Los!
    LocalizeUtils::SetLocalizeText(text, TermCategory::Menu, "Play");
    EXPECT_EQ(text->text, "开始") << "no Chinese for the key: the bare term's";
    LocalizeUtils::SetLanguage(Language::German);
    EXPECT_EQ(text->text, "Los!");
    // This object has no LocalizedText, so there is nothing to take the term and the text stays
    // empty.
    LocalizeUtils::SetLocalizeText(plain, TermCategory::Menu, "Play");
    EXPECT_EQ(plain->text, "");
}

} // namespace
