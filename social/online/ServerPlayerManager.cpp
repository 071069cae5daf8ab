/*
 * Keeps a static player id and name in step with the preference store and sends them to the
 * server's "players" paths. Awake loads the stored state before Start tests it, so Start registers
 * only when no id is stored. A registration runs from PostNewPlayer through AddAccounts to
 * OnPostNewPlayerComplete, which stores the id and then raises registerSucceedEvent. A sign-in
 * event leads through CheckPlayGameCenterUpdatedPlayer to PostUpdatedPlayer, which does nothing
 * until a registration has brought an id.
 */
#include "social/online/ServerPlayerManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/data/DataUtils.h"
#include "foundation/text/StringUtils.h"
#include "social/gameservices/PlayGameCenterManager.h"

ENGINE_REGISTER_TYPE(Tolvane::ServerPlayerManager, "Tolvane.ServerPlayerManager", engine::Script)

namespace Tolvane {

using engine::PlayerPrefs;

void ServerPlayerManager::Awake() {
    Load();
    _authenticationToken = PlayGameCenterManager::authenticationSucceededEvent.Subscribe([] { CheckPlayGameCenterUpdatedPlayer(); });
}

void ServerPlayerManager::Start() {
    if (_playerId == 0) PostNewPlayer();
}

void ServerPlayerManager::OnDestroy() { _authenticationToken.Release(); }

void ServerPlayerManager::Load() {
    _playerId = PlayerPrefs::GetInt(PREFS_PLAYER_ID, 0);
    _playerName = PlayerPrefs::GetString(PREFS_PLAYER_NAME, "");
}

// Clears only the copies in memory; the preference store keeps its values, so a following Load
// brings them back.
void ServerPlayerManager::ResetForTests() {
    _playerId = 0;
    _playerName.clear();
    _registering = false;
}

void ServerPlayerManager::SetPlayerId(int id) {
    _playerId = id;
    PlayerPrefs::SetInt(PREFS_PLAYER_ID, id);
}

void ServerPlayerManager::SetPlayerName(std::string_view name) {
    _playerName = std::string(name);
    PlayerPrefs::SetString(PREFS_PLAYER_NAME, name);
}

// The name goes along only when none is held here yet, so a name the player already has is not
// replaced by the account's. On false, dict is unchanged.
bool ServerPlayerManager::AddAccounts(ServerManager::Fields& dict) {
    if (!PlayGameCenterManager::isAuthenticated) return false;
    dict.emplace_back("playgames_id", PlayGameCenterManager::GetPlayerId());
    if (!hasPlayerName()) {
        SetPlayerName(PlayGameCenterManager::GetPlayerName());
        dict.emplace_back("name", _playerName);
    }
    return true;
}

void ServerPlayerManager::SetPostedPlayGameCenterId() { PlayerPrefs::SetInt(PREFS_POSTED_PLAY_GAME_CENTER_ID, 1); }

void ServerPlayerManager::PostNewPlayer() {
    if (_registering) return;
    // Offline the answer is empty at once; nothing about the device is read or made.
    if (ServerManager::isOffline()) {
        OnPostNewPlayerComplete(nullptr, false);
        return;
    }
    ServerManager::Fields fields{{"udid", engine::DeviceInfo::uniqueIdentifier()}};
    // Remembered for the reply: only a registration that carried the account may set the posted
    // flag, otherwise a later sign-in would skip its update.
    const bool postedAccount = AddAccounts(fields);
    fields.emplace_back("game_id", "{gameId}");
    fields.emplace_back("channel", "2");
    fields.emplace_back("version", std::to_string(StringUtils::ParseToInt(engine::DeviceInfo::version(), 0)));
    _registering = true;
    ServerManager::Post(
        "players", fields, [postedAccount](const ValueTable* reply) { OnPostNewPlayerComplete(reply, postedAccount); },
        ServerManager::TextFailed([](const std::optional<std::string>&) { _registering = false; }));
}

void ServerPlayerManager::OnPostNewPlayerComplete(const ValueTable* reply, bool postedAccount) {
    _registering = false;
    if (!reply && ServerManager::isOffline()) {
        registerSucceedEvent.Raise();
        return;
    }
    // No table: the id stays as it was and, with _registering already cleared, PostNewPlayer can
    // be called again.
    if (!reply) return;
    const Value* idValue = reply->Find("id");
    const int id = idValue ? DataUtils::GetInt(*idValue, 0) : 0;
    // A missing id counts as 0, so {"id": 7} registers player 7 while {} or {"id": 0} stores
    // nothing.
    if (id <= 0) {
        // Offline, the empty answer stands for a registration that did not happen.
        if (ServerManager::isOffline()) {
            registerSucceedEvent.Raise();
        } else {
            engine::Log::Warning("ServerPlayerManager:OnPostNewPlayerComplete - the reply holds no player id; nothing changed");
        }
        return;
    }
    // Stored before the event is raised, so listeners already read the new playerId().
    SetPlayerId(id);
    if (postedAccount) SetPostedPlayGameCenterId();
    engine::Log::Info("ServerPlayerManager:OnPostNewPlayerComplete - Successfully registered as playerId={0}", id);
    registerSucceedEvent.Raise();
}

void ServerPlayerManager::CheckPlayGameCenterUpdatedPlayer() {
    if (PlayerPrefs::GetInt(PREFS_POSTED_PLAY_GAME_CENTER_ID, 0) != 1) PostUpdatedPlayer();
}

void ServerPlayerManager::PostUpdatedPlayer() {
    // An account update for player 0 would name nobody; the registration carries the
    // account instead, or a later sign-in posts it.
    if (!isRegistered()) return;
    ServerManager::Fields fields;
    if (!AddAccounts(fields)) return;
    // The flag is set here only on success; after a failure it stays unset and the next sign-in
    // event posts again.
    ServerManager::Post(
        "players/" + std::to_string(_playerId), fields, [](const ValueTable*) { SetPostedPlayGameCenterId(); },
        ServerManager::TextFailed{});
}

void ServerPlayerManager::CheckFacebookUpdatedPlayer() {
    if (PlayerPrefs::GetInt(PREFS_POSTED_FACEBOOK_ID, 0) != 1) PostUpdatedPlayer();
}

void ServerPlayerManager::SetPostedFacebookUpdatedPlayer() { PlayerPrefs::SetInt(PREFS_POSTED_FACEBOOK_ID, 1); }

// The new name is stored and announced without waiting for the server's answer, and a failed
// request does not undo it.
void ServerPlayerManager::ChangePlayerName(std::string_view name) {
    SetPlayerName(name);
    ServerManager::Post("players/" + std::to_string(_playerId), ServerManager::Fields{{"name", _playerName}},
                        ServerManager::TableSucceed{}, ServerManager::TextFailed{});
    nameChangeEvent.Raise(_playerName);
}

} // namespace Tolvane
