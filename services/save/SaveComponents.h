#pragma once
// The game save's components of "Main": the first-launch reset and the coin
// compensation of players coming from an earlier version.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane {

// Forces the game save's set-up when "Main" comes up, which deletes a save
// left from an earlier install on the first launch. Authored first in "Main",
// it runs before anything of the launch is written.
class GameSaveResetter : public engine::Script {
protected:
    void Awake() override;
};

// Records the app's version in the preference "LastVersion" and grants `coins`
// once when that version changed (an upgrade, or a first launch without a
// stored version), at most once per process.
class BackwardCompatible : public engine::Script {
public:
    static constexpr const char* LAST_VERSION_KEY = "LastVersion";
    static constexpr float COIN_FX_DURATION = 2.0f;

    std::string lastVersion;
    int coins = 0;
    static inline bool compensated = false;

    // How coins are granted and shown; the economy registers it at start.
    static std::function<void(int coins, float maxDuration)>& rewardCoin();

    void VisitFields(engine::FieldVisitor& v) { v.Field("coins", coins); }
    void RewardCoin();

protected:
    void Start() override;
};

} // namespace Tolvane
