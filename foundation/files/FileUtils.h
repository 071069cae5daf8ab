#pragma once
// File and folder helpers: create, copy, move and delete, clearing read-only
// flags on the way. Missing sources are logged, never fatal; failures of the
// file system itself are logged as errors and answered with false.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class FileUtils {
public:
    static bool IsWritable(const std::string& path);
    static void UnsetReadOnly(const std::string& path, bool showWarning = true);
    // An existing entry answers by its kind; otherwise a trailing separator means a
    // folder and a non-blank extension a file.
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Makes sure the folder of path (or path itself, when it names a folder) exists.
    static std::string Validate(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    static void Delete(const std::string& path);
    static bool DeleteDirectory(const std::string& path);
    static bool DeleteFile(const std::string& path, bool showWarning = false);
    static bool DeleteEmptyDirectory(const std::string& path, bool showWarning = false);
    static bool DeleteEmptyDirsRecursively(const std::string& rootDirectory);
    static bool DeletePersistentDataFile(const std::string& filename, bool showWarning = false);
    static bool EmptyDirectory(const std::string& path, const std::vector<std::string>& excludes = {});
    static bool Copy(const std::string& src, const std::string& dst, bool overwrite = true);
    static bool CopyDirectory(const std::string& src, const std::string& dst, bool overwrite = true);
    static bool CopyFile(const std::string& sourcePath, const std::string& destinationPath, bool overwrite = true);
    // A file moved onto an existing file keeps the old one as dst + ".bak".
    static bool Rename(const std::string& sourcePath, const std::string& dst);
    // -1 (logged) when the folder cannot be listed.
    static int GetDirectoryCount(const std::string& path);
    static bool IsValidFileName(const std::string& name);
    static std::string MakeValidFileName(const std::string& name);

    // name joined to the persistent data folder; none (logged under `caller`) for a
    // rooted name or one with a ".." part, so stored or passed names cannot leave it.
    static std::optional<std::string> PersistentDataPath(std::string_view name, std::string_view caller);
};

} // namespace Tolvane
