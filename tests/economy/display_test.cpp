/*
 * Checks what the player sees of the currencies: balance counters and the panel, which follow the
 * manager's change events, and the effect played for a gain. CoinFxPanel receives a gain from
 * ShowCoins, ShowGems or an obtained CurrencyItem, then sets rate, duration and label and switches
 * on the burst of that currency. The burst sends icons to a counter, the shake handler moves the
 * counter as they land, and the burst switches itself off at the end. Components listen to static
 * events, so the tests also check that disabled or destroyed ones let go of them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "economy/CurrencyDisplays.h"
#include "economy/CurrencyItem.h"
#include "economy/SerializableItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "tests/economy/EconomyFixture.h"

namespace {

TEST(CoinTextFormat, LargeBalancesReadAsWholeMillions) {
    struct Case {
        int value;
        bool readable;
        const char* shown;
    };
    // The short form starts at 100000000, needs the readable flag and cuts the rest off without
    // rounding: 99999999 is shown in full, 123456789 becomes 123M and INT_MAX 2147M.
    const Case cases[] = {
        {99999999, true, "99999999"}, {100000000, true, "100M"},       {123456789, true, "123M"},
        {INT_MAX, true, "2147M"},     {123456789, false, "123456789"}, {-5, true, "-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoinText::Format(c.value, c.readable), c.shown) << c.value;
}

class DisplayTest : public EconomyTest {};

TEST_F(DisplayTest, CountersShowTheBalanceAndFollowItsChanges) {
    CreateStore();
    engine::GameObject* coinGo = engine::GameObject::Create("Coins");
    auto* coinLabel = coinGo->AddComponent<engine::Text>();
    coinGo->AddComponent<CoinText>();
    engine::GameObject* gemGo = engine::GameObject::Create("Gems");
    auto* gemLabel = gemGo->AddComponent<engine::Text>();
    gemGo->AddComponent<GemText>();
    // The counters fill their labels once a frame has run, so the step comes before the first
    // check.
    Step();
    EXPECT_EQ(coinLabel->text, "100");
    EXPECT_EQ(gemLabel->text, "10");

    // 100 + 99999950 = 100000050, just past the point where the label changes to millions.
    CurrencyManager::AddCoins(99999950);
    CurrencyManager::SpendGems(4);
    EXPECT_EQ(coinLabel->text, "100M");
    EXPECT_EQ(gemLabel->text, "6");

    engine::Destroy(coinGo);
    Step();
    CurrencyManager::AddCoins(1); // a destroyed counter no longer listens
    // The label went with its object, so the balance is checked instead. The add itself must run
    // without reaching the destroyed counter.
    EXPECT_EQ(CurrencyManager::coinCount(), 100000051);
}

TEST_F(DisplayTest, CurrencyPanelShowsAllThreeWhenEnabledAndStopsListeningWhenDestroyed) {
    CreateStore();
    engine::GameObject* go = engine::GameObject::Create("Currencies");
    // Inactive while the panel is added, so that its three label fields are set before it is first
    // enabled and writes to them.
    go->SetActive(false);
    auto* panel = go->AddComponent<Tolvane::UI::CurrencyPanel>();
    engine::Text* labels[3];
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        labels[i] = label->AddComponent<engine::Text>();
    }
    panel->_coinText = labels[0];
    panel->_gemsText = labels[1];
    panel->_extraCurrencyText = labels[2];
    CurrencyManager::AddCoins(5); // while hidden; shown once enabled
    go->SetActive(true);
    EXPECT_EQ(labels[0]->text, "105");
    EXPECT_EQ(labels[1]->text, "10");
    EXPECT_EQ(labels[2]->text, "0");
    CurrencyManager::AddExtraCurrency(3);
    CurrencyManager::SpendGems(10);
    EXPECT_EQ(labels[2]->text, "3");
    EXPECT_EQ(labels[1]->text, "0");

    engine::Destroy(go);
    Step();
    // This asks about the event as a whole, so it holds only as long as nothing else in this test,
    // the fixture included, listens to coinsChanged.
    EXPECT_FALSE(CurrencyManager::coinsChanged.HasSubscribers()) << "a destroyed panel no longer listens";
}

// The gain effect as the scene authors it: one burst per currency flying into
// its counter's icon, a label and a shake handler on the burst.
class GainEffectTest : public EconomyTest {
protected:
    // The parts of one currency's effect that the tests read back. The pointers do not own
    // anything; the objects belong to the canvas hierarchy.
    struct Effect {
        CurrencyBurst* burst;
        EffectShakeHandler* shake;
        engine::Text* label;
        engine::RectTransform* counter;
    };

    void SetUp() override {
        EconomyTest::SetUp();
        CreateStore();
        canvas = engine::GameObject::Create("CoinFX");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        coins = MakeEffect("CoinEffect", {400, 760, 0});
        gems = MakeEffect("GemEffect", {400, 710, 0});
        panel = canvas->AddComponent<CoinFxPanel>();
        panel->coinFX = coins.burst;
        panel->fX_EffectHandler = coins.shake;
        panel->text = coins.label;
        panel->_gemFX = gems.burst;
        panel->_gemEffectHandler = gems.shake;
        panel->_gemAmountText = gems.label;
    }

    engine::GameObject* UiChild(const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<engine::RectTransform>();
        return go;
    }

    Effect MakeEffect(const char* name, engine::Vector3 counterAt) {
        engine::GameObject* fx = UiChild(name, canvas);
        // Off from the start, because the tests take this object's active state as the sign that
        // an effect is playing.
        fx->SetActive(false);
        Effect e{};
        // The counter is a child of the canvas and not of the burst, so it stays active while the
        // burst is switched off. It also keeps the burst's child count down to the label and the
        // icons.
        e.counter = UiChild("Counter", canvas)->GetComponent<engine::RectTransform>();
        e.counter->transform()->SetPosition(counterAt);
        e.label = UiChild("Label", fx)->AddComponent<engine::Text>();
        e.burst = fx->AddComponent<CurrencyBurst>();
        e.shake = fx->AddComponent<EffectShakeHandler>();
        // The burst and the shake handler must point to the same counter: icons fly to it, and a
        // landing makes the handler shake that same object.
        e.burst->_target = e.counter;
        e.burst->_shakeHandler = e.shake;
        e.shake->_target = e.counter->transform();
        return e;
    }

    engine::GameObject* canvas = nullptr;
    CoinFxPanel* panel = nullptr;
    Effect coins{}, gems{};
};

TEST_F(GainEffectTest, RatesAndDurationsFollowTheAmount) {
    struct Case {
        int count;
        float maxDuration;
        float rate, duration;
    };
    // Coins leave at 20 a second at most. The duration is count / 20 in whole seconds, kept
    // between 1 and 7 and then cut to maxDuration: 45 gives 2 s, 1000 gives 7 s, or 2 s if that is
    // the limit. The cut comes last, so 0.5 wins over the minimum of 1.
    const Case cases[] = {
        {5, 10.0f, 5, 1},     {19, 10.0f, 19, 1},  {20, 10.0f, 20, 1},  {45, 10.0f, 20, 2},
        {1000, 10.0f, 20, 7}, {1000, 2.0f, 20, 2}, {150, 10.0f, 20, 7}, {5, 0.5f, 5, 0.5f},
    };
    for (const Case& c : cases) {
        CoinFxPanel::ShowCoins(c.count, c.maxDuration);
        EXPECT_TRUE(coins.burst->isActiveAndEnabled()) << c.count;
        EXPECT_EQ(coins.burst->emissionRate, c.rate) << c.count;
        EXPECT_EQ(coins.burst->duration, c.duration) << c.count;
        // The shake is set to outlast the burst by half a second, since icons sent out near the
        // end are still flying when the burst stops emitting.
        EXPECT_EQ(coins.shake->shakeDuration, c.duration + 0.5f) << c.count;
        EXPECT_EQ(coins.label->text, "+" + std::to_string(c.count));
    }
    // Gems are spread over the whole maxDuration instead: 10 over 2 s gives 5 a second. Only the
    // rate has a limit, so 50 in 1 s still runs for 1 s at 20.
    const Case gemCases[] = {{3, 1.0f, 3, 1}, {50, 1.0f, 20, 1}, {10, 2.0f, 5, 2}};
    for (const Case& c : gemCases) {
        CoinFxPanel::ShowGems(c.count, c.maxDuration);
        EXPECT_EQ(gems.burst->emissionRate, c.rate) << c.count;
        EXPECT_EQ(gems.burst->duration, c.duration) << c.count;
        EXPECT_EQ(gems.shake->shakeDuration, c.duration + 0.5f);
        EXPECT_EQ(gems.label->text, "+" + std::to_string(c.count));
    }
}

TEST_F(GainEffectTest, NothingShowsForNoGainAndNothingListensWhileDisabled) {
    for (int count : {0, -5}) {
        CoinFxPanel::ShowCoins(count, 2.0f);
        CoinFxPanel::ShowGems(count, 1.0f);
    }
    EXPECT_FALSE(coins.burst->gameObject()->activeSelf());
    EXPECT_FALSE(gems.burst->gameObject()->activeSelf());
    EXPECT_EQ(coins.label->text, "");
    // Both the static Show calls and obtained items reach the panel through events, so disabling
    // it has to drop both subscriptions.
    panel->SetEnabled(false);
    CoinFxPanel::ShowCoins(10, 2.0f);
    EXPECT_FALSE(coins.burst->gameObject()->activeSelf());
    EXPECT_FALSE(CoinFxPanel::addCoinsShown.HasSubscribers());
    EXPECT_FALSE(Tolvane::CurrencyItem::obtained.HasSubscribers());
}

TEST_F(GainEffectTest, ObtainedCurrencyItemsPlayTheirCurrencysEffect) {
    Tolvane::SerializableItem(Tolvane::ItemType::Coin, 1000).Obtain();
    EXPECT_TRUE(coins.burst->gameObject()->activeSelf());
    // By count alone 1000 coins would run for 7 s.
    EXPECT_EQ(coins.burst->duration, 2.0f) << "an obtained item shows at most 2 s";
    EXPECT_EQ(coins.label->text, "+1000");
    EXPECT_FALSE(gems.burst->gameObject()->activeSelf());
    Tolvane::GemItem(50).Obtain("game_end");
    EXPECT_TRUE(gems.burst->gameObject()->activeSelf());
    EXPECT_EQ(gems.burst->emissionRate, 20.0f);
    EXPECT_EQ(gems.burst->duration, 1.0f);
    // The effect only displays the gain; the balance is paid once, 10 + 50 = 60.
    EXPECT_EQ(CurrencyManager::gemCount(), 60);
}

TEST_F(GainEffectTest, IconsFlyIntoTheCounterWhichShakesAndTheBurstEndsItself) {
    CoinFxPanel::ShowCoins(5, 2.0f);
    // Read before a frame has run, so this is the position before any landing has shaken the
    // counter.
    const engine::Vector3 rest = coins.counter->transform()->localPosition();
    RunFor(0.5);
    // 5 a second for 0.5 s is 2.5, and only whole icons are sent out.
    EXPECT_EQ(coins.burst->emittedCount(), 2) << "5 a second";
    EXPECT_EQ(coins.burst->landedCount(), 0) << "the first is still on its way";
    RunFor(0.6);
    EXPECT_EQ(coins.burst->emittedCount(), 5);
    EXPECT_GE(coins.burst->landedCount(), 1);
    EXPECT_GT(coins.counter->transform()->localScale().x, 1.0f) << "a landing kicks the counter";
    RunFor(1.0);
    // 2.1 s have passed, beyond the 1 s burst and the 1.5 s shake, so the flights and the shake
    // must both be over.
    EXPECT_EQ(coins.burst->landedCount(), 5) << "every icon reaches the counter";
    EXPECT_FALSE(coins.burst->gameObject()->activeSelf()) << "the burst switches itself off";
    EXPECT_EQ(coins.counter->transform()->localPosition(), rest) << "the counter settles where it was";
    EXPECT_EQ(coins.counter->transform()->localScale(), engine::Vector3(1, 1, 1));
    // One more frame lets the landed icons leave the hierarchy before the children are counted.
    Step();
    EXPECT_EQ(coins.burst->transform()->childCount(), 1) << "only the label is left";
}

TEST_F(GainEffectTest, TheEffectRunsInRealTimeAndARestartDropsTheIconsInTheAir) {
    engine::Time::SetTimeScale(0);
    CoinFxPanel::ShowCoins(40, 2.0f);
    RunFor(0.5);
    // 40 coins run at 20 a second, so 0.5 s gives 10. The time scale is 0, so scaled time would
    // give none.
    EXPECT_EQ(coins.burst->emittedCount(), 10) << "paused games still see their coins";
    EXPECT_GT(coins.burst->flyingCount(), 0);
    CoinFxPanel::ShowCoins(3, 2.0f);
    // The restart must drop the old icons and reset the count at once, before another frame runs;
    // otherwise icons of the first gain would land under the label of the second.
    EXPECT_EQ(coins.burst->flyingCount(), 0);
    EXPECT_EQ(coins.burst->emittedCount(), 0);
    EXPECT_EQ(coins.label->text, "+3");
    Step();
    EXPECT_EQ(coins.burst->transform()->childCount(), 1);

    // NaN fails ordinary comparisons, so a simple limit check could let it through and the burst
    // might not reach its end.
    CoinFxPanel::ShowGems(5, std::numeric_limits<float>::quiet_NaN());
    RunFor(0.1);
    EXPECT_FALSE(gems.burst->gameObject()->activeSelf()) << "a gain over no time ends at once";
}

TEST_F(GainEffectTest, ThePersistentCanvasDrawsForEachSceneMainCamera) {
    auto* keeper = canvas->AddComponent<CoinFXPersistent>();
    // Nothing assigned this field: the component finds the canvas on its own object when it is
    // added.
    EXPECT_EQ(keeper->myCanvas.Get(), canvas->GetComponent<engine::Canvas>());
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    // Called directly in place of a scene load, after the tagged camera exists, so that the canvas
    // has a main camera to find.
    keeper->UpdateCanvasCam(nullptr, engine::LoadSceneMode::Single);
    EXPECT_EQ(keeper->myCanvas->worldCamera.Get(), camera);
    // The canvas now belongs to the persistent scene, so loading another scene in Single mode does
    // not take it away.
    EXPECT_EQ(canvas->scene(), engine::SceneManager::persistentScene());
}

} // namespace
