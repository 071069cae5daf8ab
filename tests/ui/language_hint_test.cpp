// The translator hint: hidden in Chinese, and its appeal posted as a notice.
#include "engine/platform/Localization.h"
#include "services/localization/LocalizeUtils.h"
#include "tests/support/EngineFixture.h"
#include "ui/LanguageHireTranslatorHint.h"
#include "ui/Message.h"

namespace {

using Tolvane::Language;
using Tolvane::LocalizeUtils;

class LanguageHintTest : public engine::testing::EngineFixture {
protected:
    // An empty table with two language columns is enough here, as the test needs languages to
    // switch between but no terms. The message manager is reset so that a request left by an
    // earlier test is not taken for this one's.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Localization::LoadRows({{"Key", "English", "Chinese (Simplified)"}});
        Tolvane::UI::MessageManager::ResetForTests();
    }
    void TearDown() override {
        engine::Localization::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(LanguageHintTest, TheHintHidesInChineseAndPostsTheAppeal) {
    auto* button = engine::GameObject::Create("HintButton");
    auto* host = engine::GameObject::Create("Hint");
    // The host stays inactive until the button is assigned, so the component starts with its
    // reference in place.
    host->SetActive(false);
    auto* hint = host->AddComponent<Tolvane::LanguageHireTranslatorHint>();
    hint->_hintButton = button;
    host->SetActive(true);
    Step();
    EXPECT_TRUE(button->activeSelf());
    // The button follows the switch at once, with no frame stepped in between, and comes back when
    // the language returns to English.
    LocalizeUtils::SetLanguage(Language::ChineseSimplified);
    EXPECT_FALSE(button->activeSelf());
    LocalizeUtils::SetLanguage(Language::English);
    EXPECT_TRUE(button->activeSelf());

    // Declared before the subscription, so it is destroyed after it and the captured reference
    // stays valid as long as the token lives.
    Tolvane::UI::MessagePtr posted;
    auto token = Tolvane::UI::MessageManager::messageShown.Subscribe([&](Tolvane::UI::MessagePtr m) { posted = m; });
    hint->OnHintClick();
    // With no dialog panel listening the request waits for the next one.
    const Tolvane::UI::MessagePtr message = posted ? posted : Tolvane::UI::MessageManager::pendingMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->format, Tolvane::UI::MessageFormat::Notice);
    EXPECT_TRUE(message->title.empty());
    EXPECT_NE(message->content.find("drop us an email at translate@quillrun.example"), std::string::npos);
}

} // namespace
