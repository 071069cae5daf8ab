// The game-services sign-in across launches, forced and unforced failures, and the
// failure dialog's neutral text.
#include <gtest/gtest.h>

#include "services/localization/LocalizeUtils.h"
#include "engine/gui/Text.h"
#include "social/gameservices/GameServicesController.h"
#include "tests/social/SocialFixture.h"

using Tolvane::PlayGameCenterManager;
using engine::GameServices;
using engine::SignInAnswer;

class SignInTest : public SocialTest {
protected:
    // The manager of this launch, started (its start-up attempt made).
    void Launch(bool loginOnStart = true) {
        // A static can be read by the setup lambda without a capture. Each call writes it anew
        // before Make, so a value from an earlier launch does not linger.
        static bool login;
        login = loginOnStart;
        Make<PlayGameCenterManager>("PlayGameCenterManager", [](PlayGameCenterManager& m) { m.loginOnStart = login; });
        Step();
    }
    // The default of -1 separates "never stored" from 0, a stored failure, and 1, a stored
    // success.
    static int StoredFlag() { return engine::PlayerPrefs::GetInt(PlayGameCenterManager::PREF_PREVIOUS_LOGINED, -1); }
};

TEST_F(SignInTest, AFailureStopsTheNextLaunchesUntilAForcedAttemptSucceeds) {
    // First launch: no stored flag, so it tries; the failure is not the player's, no dialog.
    GameServices::ScriptNextSignIn(SignInAnswer::Fail("no services"));
    Launch();
    // The attempt is counted as soon as the manager has started; its answer is looked at only
    // after the two steps below.
    EXPECT_EQ(GameServices::signInAttempts(), 1);
    Step(2);
    EXPECT_TRUE(PlayGameCenterManager::isLastAuthenticationFailed);
    EXPECT_FALSE(PlayGameCenterManager::isAuthenticated);
    // This stored 0 is what makes the next launch skip its attempt.
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(Logged("PlayGameCenterManager:OnAutheticationFailed(no services)"));

    // In the same process an unforced attempt does nothing.
    PlayGameCenterManager::TryAuthentication(false);
    EXPECT_EQ(GameServices::signInAttempts(), 1);

    // The next launch skips the start-up attempt.
    Relaunch();
    Launch();
    // The count starts again with each launch, so 0 means that this launch made no attempt.
    EXPECT_EQ(GameServices::signInAttempts(), 0);
    EXPECT_TRUE(Logged("PlayGameCenterManager:Start - cannot login before, skipping login now."));

    // The player asks: it tries, and a success stores the flag and tells its listeners.
    int succeeded = 0;
    auto token = PlayGameCenterManager::authenticationSucceededEvent.Subscribe([&] { ++succeeded; });
    // Scripted before the attempt, since the answer is meant for the next sign-in.
    GameServices::ScriptNextSignIn(SignInAnswer::Succeed("p-17", "Ada"));
    PlayGameCenterManager::TryAuthentication(true);
    Step(2);
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(PlayGameCenterManager::isAuthenticated);
    // The forcing mark lasts for one attempt only; left set, it would make a later unforced
    // failure look like one the player asked for.
    EXPECT_FALSE(PlayGameCenterManager::_isForcingAuthentication);
    EXPECT_EQ(PlayGameCenterManager::GetPlayerId(), "p-17");
    EXPECT_EQ(PlayGameCenterManager::GetPlayerName(), "Ada");
    EXPECT_EQ(StoredFlag(), 1);

    // And the launch after that tries at start again.
    Relaunch();
    Launch();
    // The success replaced the stored 0 with 1, which lifts the block.
    EXPECT_EQ(GameServices::signInAttempts(), 1);
}

TEST_F(SignInTest, WithoutLoginOnStartOnlyAStoredSuccessStartsAnAttempt) {
    Launch(false);
    EXPECT_EQ(GameServices::signInAttempts(), 0);
    // Written by hand in place of a real success. The value outlives the relaunch and is enough to
    // start an attempt although loginOnStart is off.
    engine::PlayerPrefs::SetInt(PlayGameCenterManager::PREF_PREVIOUS_LOGINED, 1);
    Relaunch();
    Launch(false);
    EXPECT_EQ(GameServices::signInAttempts(), 1);
}

TEST_F(SignInTest, NoAnswerLeavesThePlayerSignedOut) {
    Launch();
    // No answer was scripted, so the attempt stays open however many steps pass.
    Step(10);
    EXPECT_EQ(GameServices::signInAttempts(), 1);
    EXPECT_FALSE(PlayGameCenterManager::isAuthenticated);
    // An open attempt is not a failed one: both flags stay false.
    EXPECT_FALSE(PlayGameCenterManager::isLastAuthenticationFailed);
    EXPECT_FALSE(PlayGameCenterManager::IsSingedIn());
    EXPECT_EQ(PlayGameCenterManager::GetPlayerName(), "");
}

TEST_F(SignInTest, AForcedFailureShowsTheNeutralDialogInThePlayersLanguage) {
    GameServices::ScriptNextSignIn(SignInAnswer::Fail("cancelled"));
    Launch();
    Step(2);
    // The failure at start-up was unforced, so it stays silent; the dialog counted below belongs
    // to the forced attempt alone.
    ASSERT_TRUE(dialogs.empty());
    GameServices::ScriptNextSignIn(SignInAnswer::Fail("still missing"));
    PlayGameCenterManager::TryAuthentication(true);
    // The second attempt goes out although the first failed in this same process, which an
    // unforced one would not.
    EXPECT_EQ(GameServices::signInAttempts(), 2);
    Step(2);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->format, Tolvane::UI::MessageFormat::Notice);
    EXPECT_EQ(dialogs[0]->title, "Login Failed");
    EXPECT_EQ(dialogs[0]->content, "Signing in to the game services failed. Please check that they are installed "
                                   "and up to date, and try again.");
    EXPECT_FALSE(PlayGameCenterManager::_isForcingAuthentication);

    // The table holds the neutral term in every language.
    using Tolvane::Language;
    using Tolvane::LocalizeUtils;
    using Tolvane::TermCategory;
    for (Language language : {Language::German, Language::Spanish, Language::French}) {
        const std::string text =
            LocalizeUtils::Get(TermCategory::Message, PlayGameCenterManager::TERM_LOGIN_FAILED_CONTENT, language);
        // Getting the term itself back would mean that the player sees a key in place of a
        // sentence.
        EXPECT_NE(text, PlayGameCenterManager::TERM_LOGIN_FAILED_CONTENT);
        EXPECT_FALSE(text.empty());
    }
    Tolvane::LocalizeUtils::SetLanguage(Language::German);
    GameServices::ScriptNextSignIn(SignInAnswer::Fail("again"));
    PlayGameCenterManager::TryAuthentication(true);
    Step(2);
    ASSERT_EQ(dialogs.size(), 2u);
    // The title is in the language set when the failure came, not the one the manager started
    // with.
    EXPECT_EQ(dialogs[1]->title, "Anmeldung fehlgeschlagen");
    // The language is shared state and would otherwise stay German for whatever runs next.
    Tolvane::LocalizeUtils::SetLanguage(Language::English);
}

TEST_F(SignInTest, TheSettingsButtonsReachTheGameServices) {
    auto* controller = Make<GameServicesController>("GameServicesController");
    // Before its start the interface is not ready: the first press only readies it.
    GameServicesController::ResetForTests();
    controller->ShowLeaderboard();
    EXPECT_TRUE(GameServices::screens().empty());
    controller->ShowLeaderboard();
    controller->ShowAchievements();
    controller->SubmitScoreToLeaderboard(12);
    controller->UnlockAchievement();
    // Two presses gave one leaderboard screen, so the first was dropped and not kept for later.
    EXPECT_EQ(GameServices::screens(), (std::vector<std::string>{"leaderboards", "achievements"}));
    // The controller supplies the leaderboard's name itself; the caller passes only the number.
    EXPECT_EQ(GameServices::reports(), (std::vector<engine::ScoreReport>{{"Highest Level", 12}}));
    EXPECT_EQ(GameServices::unlocked(), (std::vector<std::string>{"Level 10"}));

    auto* go = engine::GameObject::Create("Score");
    auto* text = go->AddComponent<engine::Text>();
    controller->userScore = text;
    controller->LoadLocalUserScore();
    Step(2);
    // Without a reported score the text says so and names the leaderboard, instead of showing a
    // zero.
    EXPECT_EQ(text->text, "You don't have any score reported to leaderboard Highest Level");
    GameServices::ScriptMyScore("Highest Level", 9);
    controller->LoadLocalUserScore();
    Step(2);
    EXPECT_EQ(text->text, "Your score is: 9");

    GameServices::ScriptNextSignIn(SignInAnswer::Fail("x"));
    // Unforced is enough here, as no attempt has failed before in this test; the controller hears
    // of the failure and logs it.
    PlayGameCenterManager::TryAuthentication(false);
    Step(2);
    EXPECT_TRUE(Logged("User login failed."));
}
