// The fortune wheel: the weighted draw, the spin's end angle and next start, the video
// spins' day limit and cooldown with their texts, the paid spin, the checked weights, and
// the drawn sector granted exactly once however the spin ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/Text.h"
#include "progression/retention/RetentionCommon.h"
#include "progression/retention/FortuneWheel.h"
#include "services/time/TimeManager.h"
#include "tests/progression/RetentionFixture.h"

namespace {

using Tolvane::FortuneWheelManager;
using Tolvane::FortuneWheelSettings;
using Tolvane::ItemType;
using Tolvane::SerializableItem;
using Tolvane::UI::FortuneWheelPanel;

class WheelTest : public RetentionTest {
protected:
    // Returns a mutable reference to the one current settings object, so what a test writes here
    // is what the manager draws from and the panel checks.
    static FortuneWheelSettings& Settings() { return FortuneWheelSettings::current(); }
    // A wheel of the authored sectors, each transform at its sector's angle.
    FortuneWheelPanel* Panel() {
        engine::GameObject* go = engine::GameObject::Create("FortuneWheelPanel");
        // The object stays inactive while its references are filled in, so nothing that runs on
        // activation can meet an unset one. Init() follows only after the switch back on.
        go->SetActive(false);
        auto* panel = go->AddComponent<FortuneWheelPanel>();
        auto child = [&](const char* name) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        panel->_turnButtonGO = child("Turn");
        panel->_cooldownGO = child("Cooldown");
        panel->_closeButtonGO = child("Close");
        panel->_payButtonGO = child("Pay");
        panel->_cooldownText = panel->_cooldownGO->AddComponent<engine::Text>();
        engine::GameObject* wheel = child("Wheel");
        panel->_wheelTF = wheel->transform();
        for (std::size_t i = 0; i < Settings().rewards.size(); ++i) {
            engine::GameObject* s = engine::GameObject::Create("Sector");
            s->transform()->SetParent(wheel->transform(), false);
            // Sector i stands at 45 * i degrees, so sector 1 is at 45 and sector 2 at 90. The end
            // angles expected by the spin test rest on this layout.
            s->transform()->SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
            panel->_rewardTFs.emplace_back(s->transform());
        }
        go->SetActive(true);
        panel->Init();
        return panel;
    }
    // Makes the draw certain: one sector has weight 1 and the others 0. The index must lie within
    // both lists, because the reward is written without a bounds check and an index past the
    // weights would leave them all zero.
    static void OnlySector(int index, ItemType type, int amount) {
        auto& s = Settings();
        for (std::size_t i = 0; i < s.weights.size(); ++i) s.weights[i] = static_cast<int>(i) == index ? 1 : 0;
        s.rewards[std::size_t(index)] = SerializableItem(type, amount);
    }
    // Reads the wheel's rotation as a signed angle, so a transform reporting 315 gives -45 and can
    // be compared with the panel's negative angles.
    static float WheelAngle(FortuneWheelPanel* p) {
        float z = p->_wheelTF->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(WheelTest, TheDrawFollowsTheWeightsAndAWeightOfZeroNeverWins) {
    auto& s = Settings();
    // The rewards are brought to three to match the three weights, since a list of weights of
    // another length offers no spin.
    s.rewards.resize(3, SerializableItem(ItemType::Coin, 1));
    s.weights = {1, 0, 3};
    int counts[3] = {0, 0, 0};
    // A fixed seed makes the 10000 draws repeatable, so the tolerances below cannot pass on one
    // run and fail on the next.
    Tolvane::Retention::SeedDrawsForTests(11);
    for (int i = 0; i < 10000; ++i) {
        FortuneWheelManager::SetRewardingIndex();
        ++counts[FortuneWheelManager::rewardingIndex()];
    }
    EXPECT_EQ(counts[1], 0);
    // The weights add up to 4, so sector 0 expects 10000 * 1/4 = 2500 wins and sector 2 expects
    // 7500. The standard deviation is about 43, which puts 200 more than four deviations away.
    EXPECT_NEAR(counts[0], 2500, 200);
    EXPECT_NEAR(counts[2], 7500, 200);
}

TEST_F(WheelTest, BadWeightsOfferNoSpinAndSpendNothing) {
    CreateAds();
    CurrencyManager::SetCoins(1000);
    FortuneWheelPanel* panel = Panel();
    // No weights, too few, a sum of zero, and one negative. The last list still adds up to 6, so a
    // check of the sum alone would let it through.
    const std::vector<std::vector<int>> bad = {{}, {1, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, -1, 1, 1, 1, 1}};
    for (const auto& weights : bad) {
        Settings().weights = weights;
        panel->CheckCooldown();
        EXPECT_FALSE(panel->_turnButtonGO->activeSelf());
        EXPECT_FALSE(panel->_payButtonGO->activeSelf());
        // The handlers are called directly although their buttons are hidden, so each has to
        // refuse by itself. With 1000 coins at hand, the refusal cannot come from a lack of money.
        panel->OnPayToPlayClick();
        panel->OnWatchAdToPlayClick();
        EXPECT_FALSE(engine::PublisherSdk::openVideo().has_value());
        EXPECT_EQ(Coins(), 1000);
        EXPECT_FALSE(panel->_isTurning);
    }
}

TEST_F(WheelTest, ASpinEndsOnItsSectorAfterFourSecondsAndTheNextStartsThere) {
    CurrencyManager::SetCoins(1000);
    OnlySector(1, ItemType::Gem, 7);
    FortuneWheelPanel* panel = Panel();
    panel->OnPayToPlayClick();
    ASSERT_TRUE(panel->_isTurning);
    EXPECT_EQ(Coins(), 800) << "the cost is spent with the draw";
    EXPECT_EQ(Gems(), 0) << "granted when the wheel stops";
    EXPECT_FALSE(panel->_closeButtonGO->activeSelf());
    // The end angle is the sector's 45 degrees plus three or four whole turns, negated: -1125 or
    // -1485. Both are accepted because the number of turns may differ between spins.
    const float final = panel->_finalAngle;
    EXPECT_TRUE(final == -(45.0f + 3 * 360.0f) || final == -(45.0f + 4 * 360.0f)) << final;
    RunFor(2.0);
    EXPECT_TRUE(panel->_isTurning);
    EXPECT_LT(panel->currentAngle(), 0.0f) << "half way: turning toward its end";
    EXPECT_GT(panel->currentAngle(), panel->_finalAngle);
    // Together with the 2.0 seconds above this makes 4.1, just past the four seconds of the spin.
    RunFor(2.1);
    EXPECT_FALSE(panel->_isTurning);
    EXPECT_EQ(Gems(), 7);
    EXPECT_NEAR(WheelAngle(panel), -45.0f, 0.01f);
    // The start angle is kept without its whole turns: -1125 + 3 * 360 = -45. The next spin
    // therefore begins where the wheel visibly rests, and the angle does not grow from spin to
    // spin.
    EXPECT_FLOAT_EQ(panel->_startAngle, -45.0f);
    EXPECT_TRUE(panel->_closeButtonGO->activeSelf());
    EXPECT_EQ(FortuneWheelManager::todayTurnCount(), 0) << "a paid spin counts no video spin";
    RunFor(5.0);
    EXPECT_EQ(Gems(), 7) << "exactly once";
    CurrencyManager::SetCoins(100);
    panel->OnPayToPlayClick();
    EXPECT_FALSE(panel->_isTurning) << "not enough coins";
    EXPECT_EQ(Coins(), 100);
}

TEST_F(WheelTest, VideoSpinsAreFiveADayFiveMinutesApartWithTheirTexts) {
    CreateAds();
    engine::GameObject* badgeHolder = engine::GameObject::Create("FortuneWheelButton");
    badgeHolder->SetActive(false);
    auto* button = badgeHolder->AddComponent<Tolvane::UI::FortuneWheelButton>();
    button->_notificationIconGO = engine::GameObject::Create("Badge");
    badgeHolder->SetActive(true);
    EXPECT_TRUE(button->_notificationIconGO->activeSelf()) << "no stored spin: the last counts as a day ago";
    FortuneWheelPanel* panel = Panel();
    for (int spin = 1; spin <= 5; ++spin) {
        panel->CheckCooldown();
        ASSERT_TRUE(panel->_turnButtonGO->activeSelf()) << spin;
        panel->OnWatchAdToPlayClick();
        WatchVideo();
        ASSERT_TRUE(panel->_isTurning);
        EXPECT_FALSE(button->_notificationIconGO->activeSelf());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(FortuneWheelManager::PREFS_TODAY_TURN_COUNT), spin);
        RunFor(4.5);
        ASSERT_FALSE(panel->_isTurning);
        // The expected texts count only the steps made through Seconds(), not the 4.5 seconds of
        // RunFor: 300 - 1 = 299 seconds, shown as 4m 59s.
        Seconds(1);
        panel->CheckCooldown();
        if (spin < 5) {
            EXPECT_EQ(panel->_cooldownText->text, "4m 59s");
            Seconds(1);
            panel->CheckCooldown();
            EXPECT_EQ(panel->_cooldownText->text, "4m 58s");
            // With the two single seconds before it this makes 301, one past the five-minute
            // cooldown, so the next round may spin.
            Seconds(299);
            EXPECT_TRUE(FortuneWheelManager::canWatchAdToPlayNow());
        }
    }
    EXPECT_EQ(panel->_cooldownText->text, "Come Back Tomorrow");
    // Ten minutes outlast the cooldown, which leaves the day limit as the only reason for the
    // refusal.
    Minutes(10);
    panel->OnWatchAdToPlayClick();
    EXPECT_FALSE(engine::PublisherSdk::openVideo().has_value()) << "the sixth video spin of a day is refused";
    SetLocal(2027, 3, 11, 0, 0, 1);
    EXPECT_TRUE(FortuneWheelManager::canWatchAdToPlayNow())
        << "a day whose midnight is after the last spin, also in a process that stayed open";
    // A cancelled video spins nothing and counts nothing.
    panel->OnWatchAdToPlayClick();
    SkipVideo();
    EXPECT_FALSE(panel->_isTurning);
    EXPECT_EQ(FortuneWheelManager::todayTurnCount(), 0);
    int shows = 0;
    for (const auto& call : engine::PublisherSdk::calls()) {
        if (call.method != "OBADShow") continue;
        ++shows;
        EXPECT_FALSE(call.argument.empty()) << "every video names its unit";
    }
    // Five watched videos and one skipped. The refused sixth spin of the first day never reached
    // the SDK.
    EXPECT_EQ(shows, 6);
}

TEST_F(WheelTest, ASectorDrawnIsGrantedOnceWhenThePanelClosesOrTheGameQuitsMidSpin) {
    CurrencyManager::SetCoins(1000);
    OnlySector(2, ItemType::Gem, 9);
    FortuneWheelPanel* panel = Panel();
    panel->OnPayToPlayClick();
    RunFor(1.0);
    FortuneWheelManager::ToggleUI(false);
    EXPECT_EQ(Gems(), 9) << "closed mid-spin: granted at once";
    EXPECT_FALSE(FortuneWheelManager::hasPendingReward());
    FortuneWheelManager::ToggleUI(true);
    // Runs past the full length of the interrupted spin, so a late finish that granted the sector
    // again would show here.
    RunFor(5.0);
    EXPECT_EQ(Gems(), 9);

    panel->OnPayToPlayClick();
    RunFor(1.0);
    EXPECT_TRUE(FortuneWheelManager::hasPendingReward());
    // The process dies before the wheel stops (its panel never finishes): the save holds the sector.
    panel->_isTurning = false;
    Relaunch();
    // The order of these checks matters. Reading the gems and hasPendingReward() grants nothing,
    // while todayTurnCount() is the first call that makes the manager settle the saved sector,
    // taking the gems from 9 to 18.
    EXPECT_EQ(Gems(), 9);
    EXPECT_TRUE(FortuneWheelManager::hasPendingReward());
    EXPECT_EQ(FortuneWheelManager::todayTurnCount(), 0);
    EXPECT_EQ(Gems(), 18) << "granted at the manager's first use in the next process";
    EXPECT_FALSE(FortuneWheelManager::hasPendingReward());
    EXPECT_FALSE(FortuneWheelManager::ObtainReward());
    EXPECT_EQ(Gems(), 18);
}

} // namespace
