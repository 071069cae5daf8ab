#pragma once
// Reads the files of the assets folder (the build list, scenes, resources,
// input axes): regular files only, at most MAX_BYTES, and only when the path
// with every symbolic link resolved still lies inside the folder the reader
// serves (the assets folder, or its Resources folder), so that a link inside
// assets/ cannot make the game read a file elsewhere.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileRead.h"

namespace engine {

class AssetFile {
public:
    // The largest shipped asset is far below this; a larger one is refused.
    static constexpr std::uintmax_t MAX_BYTES = 64u << 20;

    // Whether file, resolved, lies inside root, resolved; why not otherwise.
    static bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file,
                         std::string* why = nullptr);
    // The file's bytes; a path leading outside root reads as Status::Failed.
    static FileRead Read(const std::filesystem::path& root, const std::filesystem::path& file);
    // The file's bytes, or nothing with one error "[who] label: cannot be read: <why>"
    // (a missing file included).
    static std::optional<std::string> ReadLogged(const std::filesystem::path& root, const std::filesystem::path& file,
                                                 std::string_view who, std::string_view label);
};

} // namespace engine
