#pragma once
// STAND-IN for the game save's int keys the run writes ("Highscore",
// "GameCount"), kept in the preference store under a "GameSave." prefix until
// the save file lands; the sync policy is accepted and not acted on yet.
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

namespace Quillrun {

enum class SyncPolicy { NoSync = 0, AutoSync = 1, ForceSync = 2 };

class RunSave {
public:
    static int GetInt(std::string_view key, int defaultValue) {
        return engine::PlayerPrefs::GetInt(Key(key), defaultValue);
    }
    static void SetInt(std::string_view key, int value, SyncPolicy) { engine::PlayerPrefs::SetInt(Key(key), value); }

private:
    static std::string Key(std::string_view key) { return "GameSave." + std::string(key); }
};

} // namespace Quillrun
