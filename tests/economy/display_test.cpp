#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "economy/CurrencyDisplays.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "tests/economy/EconomyFixture.h"

namespace {

TEST(CoinTextFormat, LargeBalancesReadAsWholeMillions) {
    struct Case {
        int value;
        bool readable;
        const char* shown;
    };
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
    Step();
    EXPECT_EQ(coinLabel->text, "100");
    EXPECT_EQ(gemLabel->text, "10");

    CurrencyManager::AddCoins(99999950);
    CurrencyManager::SpendGems(4);
    EXPECT_EQ(coinLabel->text, "100M");
    EXPECT_EQ(gemLabel->text, "6");

    engine::Destroy(coinGo);
    Step();
    CurrencyManager::AddCoins(1); // a destroyed counter no longer listens
    EXPECT_EQ(CurrencyManager::coinCount(), 100000051);
}

} // namespace
