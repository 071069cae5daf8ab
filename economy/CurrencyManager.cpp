#include "economy/CurrencyManager.h"

#include "services/save/GameSave.h"
#include "services/save/SaveComponents.h"

namespace {
constexpr const char* COINS_KEY = "coins";

// The version compensation of the services grants through the currency store.
const bool rewardRegistered = [] {
    Tolvane::BackwardCompatible::rewardCoin() = [](int coins, float maxDuration) {
        CurrencyManager::AddCoins(coins);
        CoinFxPanel::ShowCoins(coins, maxDuration);
    };
    return true;
}();
} // namespace

int CurrencyManager::coinCount() { return Tolvane::GameSave::GetInt(COINS_KEY, 0); }

void CurrencyManager::AddCoins(int amount) {
    const int balance = static_cast<int>(static_cast<unsigned>(coinCount()) + static_cast<unsigned>(amount));
    coinsChanged.Raise(balance);
    Tolvane::GameSave::SetInt(COINS_KEY, balance, Tolvane::SyncPolicy::ForceSync);
}

void CoinFxPanel::ShowCoins(int coinAmount, float maxDuration) {
    if (showCoins.HasSubscribers()) showCoins.Raise(coinAmount, maxDuration);
}
