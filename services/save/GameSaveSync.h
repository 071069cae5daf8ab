#pragma once
// GameSaveSync: stands between the local game save and a copy of it held online.
// It offers to replace the local save file with a server copy that is newer (or
// with any copy while the local save is still new), keeps a backup of the
// replaced file, raises gameSaveUpdated so every cache reads the new progress and
// reloads the scene; and it throttles saving online by each save's SyncPolicy.
// Nothing fetches a server copy or uploads one yet: a debug tool simulates a
// downloaded copy, and the online save stops after the throttle.
//
// A copy replaces the save only when it is a save of this game's format that
// carries "Timestamp"; anything else is refused and the local file stays byte
// for byte. The question dialog and the sign-in state come from higher layers
// through the hooks below (the social layer fills them).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"
#include "services/save/GameSave.h"

namespace Tolvane {

class GameSaveSync : public PersistentSingleton<GameSaveSync> {
public:
    static constexpr std::string_view PREFS_SERVER_SAVE_LOADED = "ServerSaveLoaded";
    static constexpr std::string_view SAVE_FILENAME = "GameSave.data";
    static constexpr float SAVE_ONLINE_INTERVAL = 10.0f;
    static constexpr std::string_view TERM_GAME_PROGRESS = "Game Progress";
    static constexpr std::string_view TERM_SAVED_AT = "(Saved at {0})";
    static constexpr std::string_view TERM_OVERRIDE_TITLE = "Override Progress";
    static constexpr std::string_view TERM_OVERRIDE_CONTENT = "Sure to continue playing and overwrite the previous progress?";

    // Raised after a server copy replaced the local file; the caches reload on it.
    static inline engine::Event<> gameSaveUpdated;

    // --- hooks the social layer fills (constant-initialised, so start-up order does not matter) ---
    // Whether the player is signed in to the game services; unset reads as not signed in.
    static inline bool (*isSignedIn)() = nullptr;
    // Shows a one-button dialog; `onCancel` runs when it is dismissed. Unset, no copy is
    // taken that needs the player's answer.
    static inline void (*showNotice)(std::string title, std::string content, std::function<void()> onConfirm,
                                     std::function<void()> onCancel) = nullptr;

    std::string _replaceWithServerSaveContent = "Do you want to load previous progress with level {0}?";
    std::string _replaceServerSaveContentKey = "level";
    bool _debugMode = false;
    void VisitFields(engine::FieldVisitor& v);

    void SaveOnline(SyncPolicy policy);
    engine::Routine WaitAndSaveOnlineCoroutine(float waitSeconds, SyncPolicy policy);
    void SyncOnline() {}
    // Compares a server copy (the raw bytes of a save file) with the local save.
    void CheckServerSave(std::string bytes);
    void AskReplaceWithServerSave();
    void AskOverrideServerSave();
    void OnConfirmReplaceWithServerSave();
    void OnConfirmOverrideServerSave();
    static void OnGameSaveUpdated() { gameSaveUpdated.Raise(); }
    void InvokeGameSaveUpdated() { OnGameSaveUpdated(); }
    void ReloadCurrentScene();

    void DebugOnGameSaveUpdated();
    void DebugSimulateServerSaveDownloaded();
    void DebugReset();
    // The simulated download: a save with "Timestamp" (now), "UnlockedLevel" and the balances
    // under the keys the currency store reads ("coins", "gems").
    static std::string SimulatedServerSave(int unlockedLevel, int coins, int gems);

    bool serverSaveLoaded() const { return _serverSaveLoaded; }
    const std::string& pendingServerBytes() const { return _serverBytes; }
    float lastSaveOnlineTime() const { return _lastSaveOnlineTime; }
    bool hasPendingSaveOnline() const { return _waitAndSaveOnlineCoroutine.IsRunning(); }

protected:
    void Awake() override;

private:
    bool _serverSaveLoaded = false;
    float _lastSaveOnlineTime = -10.0f;
    engine::RoutineHandle _waitAndSaveOnlineCoroutine;
    std::string _serverBytes;
};

} // namespace Tolvane
