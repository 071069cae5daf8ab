#pragma once
// Whole-file reads and crash-safe replacement for the files the app keeps in
// its data folder (the preference store, the save file). A replacement goes
// through a temporary beside the file (write, fsync, rename, directory fsync),
// so a crash at any moment leaves either the old file or the new one.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
public:
    enum class ReadStatus {
        Ok,       // bytes hold the whole file
        Missing,  // nothing at the path
        NotAFile, // a folder or another kind of entry: never to be treated as a bad file
        Failed,   // a file that could not be read (permissions, I/O); error says why
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;
        std::string error;
    };

    static ReadResult Read(const std::filesystem::path& file);

    // Replaces file with bytes, creating its folder when needed. On failure the
    // old file is untouched and the reason is returned.
    static std::optional<std::string> Write(const std::filesystem::path& file, std::string_view bytes);

    // Renames an unreadable file to the first free name of nameFor(1),
    // nameFor(2), ... so that earlier copies are kept. The name used, or the
    // reason it could not be moved.
    struct MoveResult {
        std::optional<std::filesystem::path> movedTo;
        std::string error;
    };
    static MoveResult MoveAside(const std::filesystem::path& file,
                                const std::function<std::filesystem::path(int)>& nameFor);

    // The temporary a write goes through.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& file);
};

} // namespace engine
