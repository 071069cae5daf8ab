/*
 * Decides whether a server copy of the save replaces the local file, and spaces out online saves.
 * CheckServerSave validates and compares a copy, then parks it in _serverBytes while the player
 * answers. OnConfirmReplaceWithServerSave backs up the local file, writes the parked bytes and
 * starts a delayed event and scene reload; OnConfirmOverrideServerSave just drops them. SaveOnline
 * runs apart from this, but does nothing until one copy has been compared.
 */
#include "services/save/GameSaveSync.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveBytes.h"
#include "engine/platform/SaveFile.h"
#include "foundation/debug/DebugUtils.h"
#include "foundation/random/RandomUtils.h"
#include "services/localization/LocalizeUtils.h"
#include "services/scenes/GameSceneManager.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::GameSaveSync, "Tolvane.GameSaveSync", engine::Script)

namespace Tolvane {

using engine::Log;

namespace {

// Save texts can be long; the logs keep their start.
std::string ForLog(const std::optional<std::string>& text) {
    constexpr std::size_t LIMIT = 1024;
    if (!text) return "";
    if (text->size() <= LIMIT) return *text;
    // A text of 3000 bytes is logged as its first 1024 followed by "...(3000 bytes)".
    return text->substr(0, LIMIT) + "...(" + std::to_string(text->size()) + " bytes)";
}

// The event comes half a second before the reload, so listeners have taken in the new progress
// when the scene starts again. The instance is looked up only after the waits, since it may be
// gone by then.
engine::Routine RaiseThenReload() {
    co_await engine::WaitForSeconds(0.5f);
    GameSaveSync::OnGameSaveUpdated();
    co_await engine::WaitForSeconds(0.5f);
    if (GameSaveSync* sync = GameSaveSync::instanceExists() ? GameSaveSync::instance() : nullptr) {
        sync->ReloadCurrentScene();
    } else {
        GameSceneManager::ReloadActiveScene();
    }
}

} // namespace

void GameSaveSync::VisitFields(engine::FieldVisitor& v) {
    v.Field("_replaceWithServerSaveContent", _replaceWithServerSaveContent);
    v.Field("_replaceServerSaveContentKey", _replaceServerSaveContentKey);
    v.Field("_debugMode", _debugMode);
}

void GameSaveSync::Awake() {
    PersistentSingleton<GameSaveSync>::Awake();
    // A duplicate that did not become the instance stops here.
    if (!isInstance()) return;
    _serverSaveLoaded = engine::PlayerPrefs::GetInt(PREFS_SERVER_SAVE_LOADED, 0) == 1;
}

void GameSaveSync::SaveOnline(SyncPolicy policy) {
    // The hook is tested for null before it is called. NoSync leaves here too, so it does not
    // disturb a wait already running.
    if (policy == SyncPolicy::NoSync || !_serverSaveLoaded || !isSignedIn || !isSignedIn()) return;
    if (_debugMode) Log::Info("GameSave:SaveOnline - Local.SaveData={0}", ForLog(engine::SaveFile::LoadRawString(GameSave::path())));
    // A newer request replaces the pending wait, so at most one is left. ForceSync cancels it too
    // and then skips the interval test.
    if (_waitAndSaveOnlineCoroutine.IsRunning()) StopRoutine(_waitAndSaveOnlineCoroutine);
    _waitAndSaveOnlineCoroutine = {};
    const float now = engine::Time::realtimeSinceStartup();
    const float passed = now - _lastSaveOnlineTime;
    if (policy == SyncPolicy::AutoSync && passed < SAVE_ONLINE_INTERVAL) {
        Log::Info("GameSave:SaveOnline - Sync already run in last 10 seconds, wait for it a bit now.");
        // With the last save at 100 s, a request at 103.4 s has 6.6 s left and waits 7, so the
        // retry at about 110.4 s passes the test. Rounding up keeps it from landing just short of
        // the interval.
        _waitAndSaveOnlineCoroutine = StartRoutine(WaitAndSaveOnlineCoroutine(std::ceil(SAVE_ONLINE_INTERVAL - passed), SyncPolicy::AutoSync));
        return;
    }
    // Where an upload would start; the game uploads nothing.
    _lastSaveOnlineTime = now;
}

engine::Routine GameSaveSync::WaitAndSaveOnlineCoroutine(float waitSeconds, SyncPolicy policy) {
    co_await engine::WaitForSeconds(waitSeconds);
    // Cleared before the call, or SaveOnline would find this very routine still running and stop
    // it.
    _waitAndSaveOnlineCoroutine = {};
    SaveOnline(policy);
}

void GameSaveSync::CheckServerSave(std::string bytes) {
    const std::filesystem::path file = GameSave::path();
    // Only a real save of this game with its time stamp can be compared, let alone
    // replace the player's progress.
    if (auto why = engine::SaveFile::Validate(bytes)) {
        Log::Warning("GameSave:CheckServerSave - the server copy is not a save of this game ({0}); it is ignored", *why);
        return;
    }
    const std::optional<DateTime> serverTime = engine::SaveBytes::Load<DateTime>(GameSave::TIMESTAMP_KEY, bytes);
    if (!serverTime) {
        Log::Warning("GameSave:CheckServerSave - the server copy has no \"Timestamp\"; it is ignored");
        return;
    }
    // A local save without a time stamp counts as the oldest possible, so any later server time
    // beats it.
    const DateTime localTime = GameSave::GetDateTime(GameSave::TIMESTAMP_KEY, DateTime::MinValue());
    const std::optional<std::string> localText = engine::SaveFile::LoadRawString(file);
    if (_debugMode) {
        Log::Info("GameSave:CheckServerSave - Local.SaveData=[{0}], Server.SaveData=[{1}]", ForLog(localText), ForLog(bytes));
    }
    // Equal times keep the local save. A new local save gives way even to an older copy, because
    // its own stamp only tells when it was created.
    if (GameSave::isNew() || *serverTime > localTime) {
        _serverBytes = std::move(bytes);
        Log::Info("GameSave:CheckServerSave - Replacing server game save, Local.SaveData=[{0}], Server.SaveData=[{1}]",
                  ForLog(localText), ForLog(_serverBytes));
        if (_replaceWithServerSaveContent.empty()) {
            OnConfirmReplaceWithServerSave();
        } else {
            AskReplaceWithServerSave();
        }
    }
    // Reached by every copy that could be compared, even one that was older or is still waiting
    // for an answer. Refused copies return earlier and leave the flag alone.
    if (!_serverSaveLoaded) {
        _serverSaveLoaded = true;
        engine::PlayerPrefs::SetInt(PREFS_SERVER_SAVE_LOADED, 1);
    }
}

void GameSaveSync::AskReplaceWithServerSave() {
    if (!showNotice) {
        Log::Warning("GameSave:AskReplaceWithServerSave - no dialog to ask with; the local save stays");
        _serverBytes.clear();
        return;
    }
    const int level = GameSave::Get<int>(_replaceServerSaveContentKey, 0);
    const std::optional<DateTime> savedAt = engine::SaveBytes::Load<DateTime>(GameSave::TIMESTAMP_KEY, _serverBytes);
    std::string content = LocalizeUtils::GetFormat(TermCategory::Message, _replaceWithServerSaveContent, level) + "\n" +
                          LocalizeUtils::GetFormat(TermCategory::Message, TERM_SAVED_AT, savedAt ? savedAt->ToString() : "");
    // The answer may come after this object is gone, so the callbacks ask the reference again and
    // do nothing if it is empty.
    engine::Ref<GameSaveSync> self(this);
    showNotice(LocalizeUtils::Get(TermCategory::Message, TERM_GAME_PROGRESS), std::move(content),
               [self] { if (GameSaveSync* s = self.Get()) s->OnConfirmReplaceWithServerSave(); },
               [self] { if (GameSaveSync* s = self.Get()) s->AskOverrideServerSave(); });
}

// Dismissing this question leads back to the first one, so the two alternate until the player
// confirms either. The parked copy is kept meanwhile.
void GameSaveSync::AskOverrideServerSave() {
    if (!showNotice) return;
    engine::Ref<GameSaveSync> self(this);
    showNotice(LocalizeUtils::Get(TermCategory::Message, TERM_OVERRIDE_TITLE),
               LocalizeUtils::Get(TermCategory::Message, TERM_OVERRIDE_CONTENT),
               [self] { if (GameSaveSync* s = self.Get()) s->OnConfirmOverrideServerSave(); },
               [self] { if (GameSaveSync* s = self.Get()) s->AskReplaceWithServerSave(); });
}

void GameSaveSync::OnConfirmReplaceWithServerSave() {
    if (_serverBytes.empty()) return;
    const std::filesystem::path file = GameSave::path();
    // The backup must succeed before anything is overwritten. With no local file there is nothing
    // to back up.
    if (engine::SaveFile::FileExists(file)) {
        if (auto backup = engine::SaveFile::CreateBackup(file); !backup) {
            Log::Error("GameSave:OnConfirmReplaceWithServerSave - no backup of the local save ({0}); it stays", backup.error);
            _serverBytes.clear();
            return;
        }
    }
    if (auto written = engine::SaveFile::SaveRaw(_serverBytes, file); !written) {
        Log::Error("GameSave:OnConfirmReplaceWithServerSave - the server copy was not written ({0}); the local save stays",
                   written.error);
        _serverBytes.clear();
        return;
    }
    _serverBytes.clear();
    // A copy without "IsNew" reads as false and stays exactly as written. One that stores true is
    // corrected through the setter, which also stamps it with the current time.
    if (GameSave::isNew()) GameSave::isNew(false);
    TimeManager::Start(RaiseThenReload());
}

void GameSaveSync::OnConfirmOverrideServerSave() { _serverBytes.clear(); }

void GameSaveSync::ReloadCurrentScene() { GameSceneManager::ReloadActiveScene(); }

void GameSaveSync::DebugOnGameSaveUpdated() {
    DebugUtils::CheckPlaying([] { OnGameSaveUpdated(); });
}

std::string GameSaveSync::SimulatedServerSave(int unlockedLevel, int coins, int gems) {
    engine::SaveBytes copy;
    // Stamped with the current time, so the copy is newer than a local save written earlier and
    // gets offered.
    copy.Write(GameSave::TIMESTAMP_KEY, DateTime::Now());
    copy.Write("UnlockedLevel", unlockedLevel);
    copy.Write("coins", coins);
    copy.Write("gems", gems);
    return copy.ToBytes();
}

void GameSaveSync::DebugSimulateServerSaveDownloaded() {
    DebugUtils::CheckPlaying([] {
        if (!instanceExists()) return;
        instance()->CheckServerSave(SimulatedServerSave(RandomUtils::Range(1, 10), RandomUtils::Range(1, 999), RandomUtils::Range(1, 999)));
    });
}

void GameSaveSync::DebugReset() {
    GameSave::ResetSave();
    // Raised at once and without a scene reload, unlike after a replacement.
    OnGameSaveUpdated();
}

} // namespace Tolvane
