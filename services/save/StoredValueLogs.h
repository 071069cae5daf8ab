#pragma once
// The stored-value logs of DebugUtils: a game-save key or a preference key read
// as a T and logged under the key's name. Defined here, beside the game save and
// the preference codecs they read.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/debug/DebugUtils.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/prefs/PlayerPrefsX.h"
#include "services/save/GameSave.h"

namespace Tolvane {

template <class T> void DebugUtils::LogGameSave(std::string_view key) { Log(GameSave::Get<T>(key), key); }

template <class T> void DebugUtils::LogPlayerPrefs(std::string_view key) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        engine::Log::Info(std::string(key) + "=null");
        return;
    }
    if constexpr (std::is_same_v<T, int>) {
        Log(engine::PlayerPrefs::GetInt(key), key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Log(engine::PlayerPrefs::GetString(key), key);
    } else if constexpr (std::is_same_v<T, float>) {
        Log(engine::PlayerPrefs::GetFloat(key), key);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        Log(DateTimeUtils::GetPlayerPrefs(key), key);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        Log(PlayerPrefsX::GetIntArray(key), key, ",");
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
        Log(PlayerPrefsX::GetFloatArray(key), key, ",");
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        Log(PlayerPrefsX::GetBoolArray(key), key, ",");
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        Log(PlayerPrefsX::GetStringArray(key), key, ",");
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        Log(PlayerPrefsX::GetVector3(key), key);
    } else if constexpr (std::is_same_v<T, std::vector<DateTime>>) {
        Log(DateTimeUtils::GetPlayerPrefsX(key, DateTime(), 0), key, ",");
    }
    // Any other type logs nothing.
}

} // namespace Tolvane
