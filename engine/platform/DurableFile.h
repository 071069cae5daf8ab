#pragma once
// Whole-file reads and crash-safe replacement for the files the app keeps in
// its data folder (the preference store, the save file). A replacement goes
// through a temporary beside the file (write, fsync, rename, directory fsync),
// so a crash at any moment leaves either the old file or the new one. A
// replacement may keep the file it replaces as the previous generation
// ("<name>.prev"), for a reader to fall back to when the newest file turns out
// damaged. Reads take regular files only, at most MAX_BYTES.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileRead.h"

namespace engine {

// How DurableFile::Write replaces a file.
struct DurableWriteOptions {
    // Keep the file being replaced as DurableFile::PreviousFor(file). Only for a
    // file the caller has read and found good: the previous generation must be one.
    bool keepPrevious = false;
};

class DurableFile {
public:
    // No file of the data folder is near this; a larger one is damaged or hostile,
    // and rewriting it whole (with fsync) on every change would stall the game.
    static constexpr std::uintmax_t MAX_BYTES = 8u << 20;

    using ReadStatus = FileRead::Status;
    using ReadResult = FileRead;

    static ReadResult Read(const std::filesystem::path& file, std::uintmax_t maxBytes = MAX_BYTES);

    using WriteOptions = DurableWriteOptions;
    // Replaces file with bytes, creating its folder when needed. On failure the
    // old file is untouched and the reason is returned. A previous generation
    // that cannot be kept is warned about; the write still goes on.
    static std::optional<std::string> Write(const std::filesystem::path& file, std::string_view bytes,
                                            WriteOptions options = {});
    // Write without logging, for the writer thread: the error, or the warning of
    // a previous generation that could not be kept.
    struct WriteOutcome {
        std::optional<std::string> error;
        std::string warning;
    };
    static WriteOutcome Replace(const std::filesystem::path& file, std::string_view bytes, WriteOptions options = {});

    // Renames an unreadable file to the first free name of nameFor(1),
    // nameFor(2), ... so that earlier copies are kept. The name used, or the
    // reason it could not be moved.
    struct MoveResult {
        std::optional<std::filesystem::path> movedTo;
        std::string error;
    };
    static MoveResult MoveAside(const std::filesystem::path& file,
                                const std::function<std::filesystem::path(int)>& nameFor);

    // The temporary a write goes through. One per file: the data folder's
    // instance lock (InstanceLock) keeps a second program from sharing it.
    static std::filesystem::path TemporaryFor(const std::filesystem::path& file);
    // The generation a write with keepPrevious left beside the file.
    static std::filesystem::path PreviousFor(const std::filesystem::path& file);
};

} // namespace engine
