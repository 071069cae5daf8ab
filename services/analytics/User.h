#pragma once
// A player's spending and segment values in one profile object. A game may register
// a subclass named after the product ("QuillrunUser"); otherwise the plain profile.
// The spending values are read from where the shop, the ads and the currency store
// keep them (the game save, the preference store) and from the remote settings.
#include <string>

#include "engine/core/Object.h"

namespace Tolvane {

class User : public engine::Object {
public:
    // The shared profile, made on first read.
    static User& current();
    static void ResetForTests();

    virtual int unlockedLevels() const { return 0; }
    virtual int currentLevel() const { return 0; }
    virtual int totalGames() const { return 0; }
    virtual int ownedWeaponCount() const { return 0; }

    bool isSpender() const { return totalSpent() > 0.0f; }
    float totalSpent() const;
    int spendTier() const;
    int clickedAds() const;
    int retentionTier() const;
    // currentLevel over unlockedLevels; 0 (not NaN) while nothing is unlocked.
    float levelProgress() const;
    int currentCoins() const;
    int currentGems() const;
    int totalCoinsSpent() const;
    int totalGemsSpent() const;
};

} // namespace Tolvane
