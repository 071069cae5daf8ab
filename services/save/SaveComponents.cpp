/*
 * Registers the save-related script and asset types and runs the start-up work of two scripts. One
 * forces the game save's set-up; the other compares the stored app version with the running one
 * and, on a change, passes a coin grant to a hook that other code fills in.
 */
#include "services/save/SaveComponents.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "services/save/GameSave.h"
#include "services/save/GameSaveSettings.h"

ENGINE_REGISTER_TYPE(Tolvane::GameSaveResetter, "Tolvane.GameSaveResetter", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::BackwardCompatible, "Tolvane.BackwardCompatible", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::GameSaveSettings, "Tolvane.GameSaveSettings", engine::DataAsset)

namespace Tolvane {

void GameSaveResetter::Awake() { GameSave::EnsureSetUp(); }

void BackwardCompatible::Start() {
    lastVersion = engine::PlayerPrefs::GetString(LAST_VERSION_KEY);
    const std::string& version = engine::AppInfo::version();
    const bool versionChanged = !engine::PlayerPrefs::HasKey(LAST_VERSION_KEY) || lastVersion != version;
    // Stored before the early return, so a launch that grants nothing still records its version
    // and the next launch of that version compares equal.
    engine::PlayerPrefs::SetString(LAST_VERSION_KEY, version);
    if (compensated || !versionChanged) return;
    compensated = true;
    RewardCoin();
}

void BackwardCompatible::RewardCoin() {
    if (coins < 1) return;
    if (!rewardCoin()) {
        engine::Log::Warning("[BackwardCompatible] RewardCoin - nothing can grant coins; {0} not granted", coins);
        return;
    }
    rewardCoin()(coins, COIN_FX_DURATION);
}

std::function<void(int, float)>& BackwardCompatible::rewardCoin() {
    static std::function<void(int, float)> hook;
    return hook;
}

} // namespace Tolvane
