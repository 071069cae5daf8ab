#pragma once
// MyInfo: the name the game shows for the player on this device. A chosen name is
// kept in the preference store; without one, a signed-out player gets a fresh
// generated nickname on every read and a signed-in player the game-services name.
#include <string>
#include <string_view>

namespace Tolvane {

class MyInfo {
public:
    static constexpr std::string_view PREFS_PLAYER_NAME = "PlayerName";
    static constexpr int GENERATED_NAME_LENGTH = 12;

    static bool hasPlayerName();
    static std::string playerName();
    static void SetMyPlayerName(std::string_view pName);
};

} // namespace Tolvane
