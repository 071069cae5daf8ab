#pragma once
// The preference store: int, float and string values under string keys, kept
// in "prefs.json" in the data folder with their types. Changes are held in
// memory; the end of every frame hands them to the writer thread (DurableWriter:
// temporary file, fsync, rename, so a crash never leaves a torn file), and
// Flush writes them and waits. A file whose content cannot be parsed is logged, moved aside and
// replaced by an empty store; a path that cannot be read as a file (a folder,
// no permission) is logged and left alone, and changes then stay in memory.
// Reading a key as another type gives the default.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // A write replaces the key's value and type.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes now and waits for the disk; true when nothing is
    // pending afterwards. A failed write is logged (once until a write
    // succeeds) and retried by the next call.
    static bool Flush();
    static bool Save() { return Flush(); }
    // Hands pending changes to the writer thread without waiting (the frame's end).
    static void HandOver();
    // True while changes are not known to be on disk.
    static bool isDirty();

    // True when the store of the current folder found its file unreadable or
    // unparseable when it loaded: what it held is lost or out of reach.
    static bool wasUnreadable();

    // The file of the current data folder.
    static std::filesystem::path FilePath();
    // Switches the data folder (pending changes go to the old one first) and
    // loads the store found there.
    static void Open(const std::filesystem::path& folder);
    // Drops unsaved changes and reads the file again, as a restart would.
    static void Reload();
};

} // namespace engine
