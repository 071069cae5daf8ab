#pragma once
// The device's player on the maker's server: its id (0 until registered) and its
// name there. On a start with no stored id it registers the install with POST
// "players"; it reports the game-services account once the server accepted it,
// and can change the name on the server. The state is static and kept in the
// preference store, so it outlives the component and scene reloads.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/data/Value.h"
#include "social/online/ServerManager.h"

namespace Tolvane {

class ServerPlayerManager : public engine::Script {
public:
    static constexpr std::string_view PREFS_PLAYER_ID = "ServerPlayerId";
    static constexpr std::string_view PREFS_PLAYER_NAME = "ServerPlayerName";
    static constexpr std::string_view PREFS_POSTED_PLAY_GAME_CENTER_ID = "PostedPlayGameCenterId";
    static constexpr std::string_view PREFS_POSTED_FACEBOOK_ID = "PostedFacebookId";
    static constexpr int MIN_CHR_PLAYER_NAME = 3;
    static constexpr int MAX_CHR_PLAYER_NAME = 12;

    static inline engine::Event<> registerSucceedEvent;
    static inline engine::Event<const std::string&> nameChangeEvent;

    static int playerId() { return _playerId; }
    static const std::string& playerName() { return _playerName; }
    static bool isRegistered() { return _playerId > 0; }
    static bool hasPlayerName() { return !_playerName.empty(); }
    // A registration is on its way (a second one is not sent meanwhile).
    static bool isRegistering() { return _registering; }

    static void SetPlayerId(int id);
    static void SetPlayerName(std::string_view name);
    static void PostNewPlayer();
    // Adds the game-services account fields when signed in; true when it added them.
    static bool AddAccounts(ServerManager::Fields& dict);
    static void SetPostedPlayGameCenterId();
    static void OnPostNewPlayerComplete(const ValueTable* reply, bool postedAccount);
    static void CheckPlayGameCenterUpdatedPlayer();
    static void PostUpdatedPlayer();
    static void CheckFacebookUpdatedPlayer();
    static void SetPostedFacebookUpdatedPlayer();
    static void ChangePlayerName(std::string_view name);

    // Reads the id and name from the preference store again (tests, a new data folder).
    static void Load();
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline int _playerId = 0;
    static inline std::string _playerName;
    static inline bool _registering = false;
    engine::EventToken _authenticationToken;
};

} // namespace Tolvane
