// Referral rewards with automatic payment on and off, across a restart: the dialogs'
// texts, the amounts, the analytics sources and the stored keys; and the display name.
#include <algorithm>

#include <gtest/gtest.h>

#include "social/profile/MyInfo.h"
#include "tests/social/SocialFixture.h"

using Tolvane::MegacoolController;
using engine::ClipRecorder;
using engine::ReferralRole;

class ReferralsTest : public SocialTest {
protected:
    MegacoolController* Controller(bool automatic) {
        static bool autoPay;
        autoPay = automatic;
        CreateStore();
        auto* c = Make<MegacoolController>("MegacoolController",
                                           [](MegacoolController& m) { m._rewardAutomatically = autoPay; });
        Step();
        return c;
    }
    static int Pref(std::string_view key) { return engine::PlayerPrefs::GetInt(key, -1); }
    bool Sent(std::string_view name) {
        const auto events = Events();
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    static constexpr const char* TITLE = "Friends Referral Detected";
};

TEST_F(ReferralsTest, PendingRewardsWaitInTheStoreForTheMenuAcrossARestart) {
    Controller(false);
    const int start = CurrencyManager::coinCount();
    // A link opened on a later launch (not the first) pays nothing and reports nothing.
    ClipRecorder::InjectReferral(ReferralRole::Receiver, false, "late");
    Step(2);
    EXPECT_FALSE(MegacoolController::hasReceiverReward);
    EXPECT_FALSE(Sent("share_receiver_success"));

    ClipRecorder::InjectReferral(ReferralRole::Receiver, true, "from-ada");
    ClipRecorder::InjectReferral(ReferralRole::Sender, true, "to-bo");
    Step(2);
    EXPECT_TRUE(Logged("MegacoolInitializer - Receiver reward, share data=from-ada"));
    EXPECT_TRUE(Logged("MegacoolInitializer - Sender reward, share data=to-bo"));
    EXPECT_TRUE(Sent("share_receiver_success"));
    EXPECT_TRUE(Sent("share_sender_success"));
    EXPECT_TRUE(dialogs.empty()) << "kept for the menu";
    Step();  // the store's flush
    EXPECT_EQ(Pref(MegacoolController::PREFS_HAS_RECEIVER_REWARD), 1);
    EXPECT_EQ(Pref(MegacoolController::PREFS_SENDER_REWARD_COUNT), 1);

    Relaunch();
    Controller(false);
    EXPECT_TRUE(MegacoolController::hasReceiverReward);
    EXPECT_EQ(MegacoolController::senderRewardCount, 1);

    // The menu shows the receiver's dialog first, one per call.
    MegacoolController::CheckShowMessage();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->title, TITLE);
    EXPECT_EQ(dialogs[0]->content, "Thank you for downloading our game. You got 1000 coins through Friends Referral!");
    const int before = CurrencyManager::coinCount();
    dialogs[0]->confirmCallback();
    EXPECT_EQ(CurrencyManager::coinCount(), before + 1000);
    EXPECT_TRUE(Sent("coin_rewarded_megacool_receiver"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MegacoolController::PREFS_HAS_RECEIVER_REWARD, -1), 0);
    // A second dialog of the same reward, confirmed later, pays nothing more.
    dialogs[0]->confirmCallback();
    EXPECT_EQ(CurrencyManager::coinCount(), before + 1000);

    MegacoolController::CheckShowMessage();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1]->content, "Thank you for referring your friends. Here's 1000 coins for you!");
    dialogs[1]->confirmCallback();
    EXPECT_EQ(CurrencyManager::coinCount(), before + 2000);
    EXPECT_TRUE(Sent("coin_rewarded_megacool_sender"));
    Step();
    EXPECT_EQ(Pref(MegacoolController::PREFS_SENDER_REWARD_COUNT), 0);
    MegacoolController::CheckShowMessage();
    EXPECT_EQ(dialogs.size(), 2u) << "nothing left to pay";
    (void)start;

    // This install's receiver reward is paid: a later first-launch link is ignored.
    Relaunch();
    Controller(false);
    ClipRecorder::InjectReferral(ReferralRole::Receiver, true, "again");
    Step(2);
    EXPECT_FALSE(MegacoolController::hasReceiverReward);
    MegacoolController::CheckShowMessage();
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ReferralsTest, AutomaticPaymentGathersABurstAndStillKeepsItUntilPaid) {
    Controller(true);
    ClipRecorder::InjectReferral(ReferralRole::Sender, true, "one");
    Step(2);
    RunFor(1.0);
    ClipRecorder::InjectReferral(ReferralRole::Sender, true, "two");
    Step(2);
    RunFor(1.4);
    EXPECT_TRUE(dialogs.empty()) << "1.5 s after the second";
    Step();  // the store's flush
    EXPECT_EQ(Pref(MegacoolController::PREFS_SENDER_REWARD_COUNT), 2) << "stored until paid";
    RunFor(0.2);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->content, "Thank you for referring your friends. Here's 2000 coins for you!");

    // Quitting before the confirm loses nothing: the next launch shows it at the menu.
    Relaunch();
    Controller(true);
    EXPECT_EQ(MegacoolController::senderRewardCount, 2);
    MegacoolController::CheckShowMessage();
    ASSERT_EQ(dialogs.size(), 1u);
    const int before = CurrencyManager::coinCount();
    dialogs[0]->confirmCallback();
    EXPECT_EQ(CurrencyManager::coinCount(), before + 2000);
    EXPECT_TRUE(Sent("coin_rewarded_megacool_sender"));
    EXPECT_EQ(MegacoolController::senderRewardCount, 0);

    // A receiver referral shows its dialog at once, and is stored too.
    ClipRecorder::InjectReferral(ReferralRole::Receiver, true, "ada");
    Step(2);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1]->title, TITLE);
    Step();
    EXPECT_EQ(Pref(MegacoolController::PREFS_HAS_RECEIVER_REWARD), 1);
    dialogs[1]->confirmCallback();
    Step();
    EXPECT_EQ(Pref(MegacoolController::PREFS_HAS_RECEIVER_REWARD), 0);
    EXPECT_EQ(Pref(MegacoolController::PREFS_RECEIVER_REWARD_PAID), 1);
}

TEST_F(ReferralsTest, TheDisplayNameRules) {
    using Tolvane::MyInfo;
    // Signed out with no stored name: a fresh nickname at each read, never stored.
    std::string first = MyInfo::playerName();
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(MyInfo::hasPlayerName());
    bool differs = false;
    for (int i = 0; i < 20 && !differs; ++i) differs = MyInfo::playerName() != first;
    EXPECT_TRUE(differs);
    EXPECT_FALSE(MyInfo::hasPlayerName());

    // Signed in: the account's name, empty while the services give none.
    Tolvane::PlayGameCenterManager::isAuthenticated = true;
    EXPECT_EQ(MyInfo::playerName(), "");
    engine::GameServices::ScriptNextSignIn(engine::SignInAnswer::Succeed("id", "Ada Quill"));
    Tolvane::PlayGameCenterManager::TryAuthentication(true);
    Step(2);
    EXPECT_EQ(MyInfo::playerName(), "Ada Quill");

    // A chosen name wins, also an empty one, and is kept as given.
    MyInfo::SetMyPlayerName("");
    EXPECT_TRUE(MyInfo::hasPlayerName());
    EXPECT_EQ(MyInfo::playerName(), "");
    MyInfo::SetMyPlayerName("a|b name that is long");
    EXPECT_EQ(MyInfo::playerName(), "a|b name that is long");
    Relaunch();
    EXPECT_EQ(MyInfo::playerName(), "a|b name that is long");
}
