/*
 * Picks the displayed name by priority: the stored name, then the game-services name when signed
 * in, else a random one that is not stored.
 */
#include "social/profile/MyInfo.h"

#include "engine/platform/PreferenceStore.h"
#include "foundation/random/RandomUtils.h"
#include "social/gameservices/PlayGameCenterManager.h"

namespace Tolvane {

// Tests for the key, not the text, so a stored empty name still counts as chosen.
bool MyInfo::hasPlayerName() { return engine::PlayerPrefs::HasKey(PREFS_PLAYER_NAME); }

std::string MyInfo::playerName() {
    if (hasPlayerName()) return engine::PlayerPrefs::GetString(PREFS_PLAYER_NAME);
    if (!PlayGameCenterManager::isAuthenticated) return RandomUtils::GetRandomName(GENERATED_NAME_LENGTH);
    return PlayGameCenterManager::GetPlayerName();
}

void MyInfo::SetMyPlayerName(std::string_view pName) { engine::PlayerPrefs::SetString(PREFS_PLAYER_NAME, pName); }

} // namespace Tolvane
