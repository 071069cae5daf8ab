/*
 * Reads and writes values of the player's save file by string key, through the engine's save-file
 * serializer. Getters and setters pass through SetUp first, which does its work once per data
 * folder generation and settles whether the save counts as new. The result of a save goes to
 * Finish, which either logs the failure or raises the event. Edits of a list or dictionary load
 * the whole collection, change that copy and store it again.
 */
#include "services/save/GameSave.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/debug/DebugUtils.h"

// Reverses ToJson. The text has to be one whole 64-bit decimal number: "123abc" stops the parse
// before the end of the text and a number out of range sets ec, so both give nullopt, as does a
// JSON number.
std::optional<Tolvane::DateTime> engine::SaveType<Tolvane::DateTime>::FromJson(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& text = j.get_ref<const std::string&>();
    std::int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Tolvane::DateTime::FromBinary(binary);
}

namespace Tolvane {

namespace {

// The data folder generation whose set-up has run (0: none yet).
std::uint64_t setUpGeneration = 0;
bool settingUp = false;

} // namespace

std::filesystem::path GameSave::path() { return engine::SaveFile::DefaultPath(); }

void GameSave::SetUp() {
    const std::uint64_t generation = engine::DataFolder::generation();
    if (setUpGeneration == generation || settingUp) return;
    settingUp = true;
    // Recorded before the work is done, because isNew below goes through the ordinary getters and
    // setters. They call SetUp again, and that nested call must return at once instead of
    // recursing.
    setUpGeneration = generation;
    // The first launch of an install starts from no save, before anything of this
    // launch is written: a file restored from an earlier install goes.
    if (engine::PlayerPrefs::GetInt(RESET_PREF_KEY) == 0 && engine::PlayerPrefs::wasUnreadable()) {
        // Preferences lost to a bad file say nothing about a first launch: keep the save.
        engine::Log::Warning("[GameSave] SetUp - the preferences could not be read; keeping the save file");
        engine::PlayerPrefs::SetInt(RESET_PREF_KEY, 1);
    } else if (engine::PlayerPrefs::GetInt(RESET_PREF_KEY) == 0) {
        // Moved aside, never deleted: a lost preference file looks like a first launch too.
        const std::string tag = "before-first-launch-" + DateTime::Now().ToString("yyyyMMdd-HHmmss");
        const auto moved = engine::SaveFile::SetAside(path(), tag);
        if (moved.movedTo) {
            engine::Log::Warning("[GameSave] SetUp - first launch of this install: the save found there was moved "
                                 "aside to {0}; starting a new save",
                                 moved.movedTo->string());
        } else if (!moved.error.empty()) {
            engine::Log::Error("[GameSave] SetUp - cannot move the earlier save file {0} aside: {1}", path().string(),
                               moved.error);
        }
        engine::PlayerPrefs::SetInt(RESET_PREF_KEY, 1);
        // Flushed here so that the flag does not wait for a later write of the preferences. If it
        // were lost, the next launch would move the new save aside as well.
        engine::PlayerPrefs::Flush();
    }
    // Has to follow the move above: a save moved aside leaves no file, so the new one starts with
    // isNew true. An existing file is rewritten only if it still stores true, which keeps ordinary
    // launches free of a write.
    if (!engine::SaveFile::FileExists(path())) {
        isNew(true);
    } else if (isNew()) {
        isNew(false);
    }
    settingUp = false;
}

void GameSave::ResetForTests() {
    setUpGeneration = 0;
    settingUp = false;
}

bool GameSave::Finish(const engine::SaveResult& result, std::string_view key, SyncPolicy syncPolicy) {
    if (!result) {
        engine::Log::Error("[GameSave] Set - cannot save key \"{0}\" to {1}: {2}", key, path().string(), result.error);
        return false;
    }
    if (gameSaveSaved.HasSubscribers()) gameSaveSaved.Raise(syncPolicy);
    return true;
}

bool GameSave::GetInto(std::string_view key, engine::Object& obj) {
    SetUp();
    return engine::SaveFile::LoadInto(key, obj, path());
}

bool GameSave::HasKey(std::string_view key) {
    SetUp();
    return engine::SaveFile::KeyExists(key, path());
}

std::map<int, int> GameSave::GetIntDictionary(std::string_view key, int defaultValue, int defaultSize) {
    SetUp();
    if (auto stored = engine::SaveFile::Load<std::map<int, int>>(key, path())) return std::move(*stored);
    std::map<int, int> filled;
    // Keys start at 1: size 3 with value 5 gives {1:5, 2:5, 3:5}. A size of zero or less gives an
    // empty map.
    for (int i = 1; i <= defaultSize; ++i) filled[i] = defaultValue;
    return filled;
}

bool GameSave::isNew() { return GetBool(IS_NEW_KEY, false); }

bool GameSave::isNew(bool value) { return SetBool(IS_NEW_KEY, value, SyncPolicy::AutoSync); }

bool GameSave::SetIntDictionary(std::string_view key, int dictKey, int dictValue, SyncPolicy p) {
    std::map<int, int> dictionary = GetIntDictionary(key, 0, 0);
    dictionary[dictKey] = dictValue;
    return SetIntDictionary(key, dictionary, p);
}

bool GameSave::IncrementInt(std::string_view key, int value, SyncPolicy p) {
    // Wraps like the 32-bit sum it stands for instead of overflowing.
    const auto sum = static_cast<std::uint32_t>(GetInt(key, 0)) + static_cast<std::uint32_t>(value);
    return SetInt(key, static_cast<int>(sum), p);
}

bool GameSave::AddIntList(std::string_view key, int value, SyncPolicy p) {
    std::vector<int> list = GetIntList(key, 0, 0);
    if (std::find(list.begin(), list.end(), value) != list.end()) return true;
    list.push_back(value);
    return SetIntList(key, list, p);
}

bool GameSave::RemoveIntList(std::string_view key, int value, SyncPolicy p) {
    std::vector<int> list = GetIntList(key, 0, 0);
    const auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return true;
    // Removes the first match only. AddIntList keeps values unique, but a list stored whole by
    // SetIntList may repeat them: removing 4 from 4, 7, 4 leaves 7, 4.
    list.erase(it);
    return SetIntList(key, list, p);
}

bool GameSave::RemoveIntDictionary(std::string_view key, int dictKey, SyncPolicy p) {
    std::map<int, int> dictionary = GetIntDictionary(key, 0, 0);
    if (dictionary.erase(dictKey) == 0) return true;
    return SetIntDictionary(key, dictionary, p);
}

bool GameSave::DeleteKey(std::string_view key, SyncPolicy syncPolicy) {
    SetUp();
    if (!engine::SaveFile::KeyExists(key, path())) {
        // Nothing to change on disk; listeners still hear of it.
        if (gameSaveSaved.HasSubscribers()) gameSaveSaved.Raise(syncPolicy);
        return true;
    }
    return Finish(engine::SaveFile::DeleteKey(key, path()), key, syncPolicy);
}

bool GameSave::ResetSave() {
    SetUp();
    if (auto r = engine::SaveFile::DeleteFile(path()); !r) {
        engine::Log::Error("[GameSave] ResetSave - cannot delete {0}: {1}", path().string(), r.error);
        return false;
    }
    // Goes through the ordinary setter, so a reset also raises gameSaveSaved with AutoSync. The
    // first-launch preference stays as it is, so the next launch does not move this file aside.
    return isNew(true);
}

void GameSave::Log() {
    SetUp();
    auto text = engine::SaveFile::LoadRawString(path());
    if (!text) {
        engine::Log::Info("GameSaveManger:Log - save file not exists.");
        return;
    }
    engine::Log::Info(*text);
}

void GameSave::LogBytes() {
    SetUp();
    auto bytes = engine::SaveFile::LoadRawBytes(path());
    if (!bytes) {
        engine::Log::Info("GameSaveManger:Log - save file not exists.");
        return;
    }
    std::vector<int> numbers(bytes->begin(), bytes->end());
    DebugUtils::Log(numbers, "", ",");
}

} // namespace Tolvane
