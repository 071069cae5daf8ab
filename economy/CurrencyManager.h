#pragma once
// STAND-IN: the coin balance as far as the game save's components need it,
// kept under "coins" in the game save. The real currency store replaces this.
#include "engine/core/Event.h"

class CurrencyManager {
public:
    static inline engine::Event<int> coinsChanged;

    static int coinCount();
    // Adds amount (no sign check), raises coinsChanged with the new balance and
    // stores "coins" with ForceSync.
    static void AddCoins(int amount);
};

// STAND-IN: the coin-gain effect; raises showCoins when someone listens.
class CoinFxPanel {
public:
    static inline engine::Event<int, float> showCoins;
    static void ShowCoins(int coinAmount, float maxDuration);
};
