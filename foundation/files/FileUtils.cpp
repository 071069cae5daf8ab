/*
 * Wraps std::filesystem so that failures come back as results and log lines, using the error_code
 * overloads instead of exceptions. Copy and Delete look at what is on disk and pass on to the file
 * or folder version, and the folder versions recurse. Steps that delete or overwrite first call
 * SetNormal, so a read-only entry does not block them. Names meant for the data folder go through
 * PersistentDataPath, which refuses those that would lead outside it.
 */
#include "foundation/files/FileUtils.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/DataFolder.h"

namespace fs = std::filesystem;

namespace Tolvane {

namespace {

using engine::Log;

constexpr fs::perms WRITE_BITS = fs::perms::owner_write;

bool IsReadOnly(const fs::path& p) {
    std::error_code ec;
    fs::file_status st = fs::status(p, ec);
    // Only the owner's write bit counts: mode 0444 is read-only, 0644 is not. If the status cannot
    // be read, the answer is false.
    return !ec && (st.permissions() & WRITE_BITS) == fs::perms::none;
}

// Back to the plain state: owner may read and write (and enter, for folders).
void SetNormal(const fs::path& p) {
    std::error_code ec;
    fs::perms normal = fs::perms::owner_read | fs::perms::owner_write;
    // Without the execute bit a folder could not be entered, and its contents could be neither
    // listed nor removed.
    if (fs::is_directory(p, ec)) normal |= fs::perms::owner_exec;
    // Replace mode drops every other bit, so a 0644 file becomes 0600 and a folder 0700. An error
    // is not reported here; it shows in the operation that follows.
    fs::permissions(p, normal, fs::perm_options::replace, ec);
}

// Returns false in every case, so a caller can log and give its result in one expression.
bool Failed(std::string_view what, const std::string& path, const std::error_code& ec) {
    Log::Error("FileUtils:{0} - {1} ({2})", what, path, ec.message());
    return false;
}

std::string Trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// True for no extension and for a bare dot: "slot1" and "slot1." are blank, "slot1.dat" is not. A
// leading dot does not start an extension, so ".config" is blank too.
bool HasBlankExtension(const std::string& trimmed) {
    std::string ext = fs::path(trimmed).extension().string();
    return Trim(ext.empty() ? ext : ext.substr(1)).empty();
}

// The characters this platform forbids in a file name.
bool IsForbidden(char c) { return c == '/' || c == '\0'; }

// Whether name[i..] is a run of forbidden characters, then dots, to the end.
bool TrailingDotsFrom(const std::string& name, std::size_t i) {
    while (i < name.size() && IsForbidden(name[i])) ++i;
    // At least one dot is required. A run of forbidden characters that simply ends the name is
    // left to the caller's other branch.
    if (i == name.size() || name[i] != '.') return false;
    while (i < name.size() && name[i] == '.') ++i;
    return i == name.size();
}

} // namespace

// A missing path counts as not writable, so false does not imply that something exists there.
bool FileUtils::IsWritable(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    return !IsReadOnly(path);
}

void FileUtils::UnsetReadOnly(const std::string& path, bool showWarning) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (showWarning) Log::Warning("FileUtils:UnsetReadOnly - Can't find file at {0}", path);
        return;
    }
    // An entry that is already writable keeps its exact permissions, since SetNormal would narrow
    // them.
    if (!IsReadOnly(path)) return;
    SetNormal(path);
    if (showWarning) {
        Log::Warning("FileUtils:UnsetReadOnly - File is read only, make sure to checkout in perforce first, path={0}",
                     path);
    }
}

// What is on disk decides first; only for a path that is neither file nor folder does its spelling
// count. If absent, "saves/slot1.dat" is taken for a file, "saves/slot1" and "saves/slot1.dat/"
// are not.
bool FileUtils::IsFile(const std::string& path) {
    std::string p = Trim(path);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return true;
    if (fs::is_directory(p, ec)) return false;
    if (!p.empty() && (p.back() == '/' || p.back() == '\\')) return false;
    return !HasBlankExtension(p);
}

// Mirrors IsFile step by step, so the two give opposite answers for the same path. A change to the
// guessing rules in one must be made in the other.
bool FileUtils::IsDirectory(const std::string& path) {
    std::string p = Trim(path);
    std::error_code ec;
    if (fs::is_directory(p, ec)) return true;
    if (fs::is_regular_file(p, ec)) return false;
    if (!p.empty() && (p.back() == '/' || p.back() == '\\')) return true;
    return HasBlankExtension(p);
}

// Makes sure the folder for path exists, then returns path unchanged. A failed creation is logged
// but does not alter the result.
std::string FileUtils::Validate(const std::string& path) {
    if (!IsDirectory(path)) {
        std::string folder = fs::path(path).parent_path().string();
        // The added slash marks the parent as a folder. For "saves/v1.2/a.dat" the parent
        // "saves/v1.2" would otherwise be read as a file with extension ".2" and not be created.
        if (!folder.empty()) Validate(folder + "/");
        return path;
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) fs::create_directories(path, ec);
    if (ec) Failed("Validate", path, ec);
    return path;
}

bool FileUtils::CreateDirectory(const std::string& path) {
    // Goes by spelling alone: a last part with an extension is taken for a file name and cut off,
    // so "saves/slot.dat" creates "saves".
    std::string p = fs::path(path).has_extension() ? fs::path(path).parent_path().string() : path;
    std::replace(p.begin(), p.end(), '\\', '/');
    // A bare file name such as "slot.dat" leaves no folder to create, which counts as success.
    if (p.empty()) return true;
    std::error_code ec;
    fs::create_directories(p, ec);
    return ec ? Failed("CreateDirectory", p, ec) : true;
}

// Picks the deletion by what is on disk. The result is dropped, so a caller that needs to know the
// outcome must use the specific methods.
void FileUtils::Delete(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        DeleteDirectory(path);
    } else if (fs::is_regular_file(path, ec)) {
        DeleteFile(path, false);
    } else {
        Log::Info("FileUtils:Delete - Can't find folder/file at {0}", path);
    }
}

bool FileUtils::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        Log::Warning("FileUtils:DeleteDirectory - Can't find folder at {0}", path);
        return false;
    }
    // Entries can be removed from a folder only if its owner may write to it and enter it.
    SetNormal(path);
    // The entries are collected before any is deleted, because it is unspecified whether a running
    // directory iterator notices removals.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return Failed("DeleteDirectory", path, ec);
    bool ok = true;
    for (const fs::path& entry : entries) {
        if (fs::is_directory(entry, ec)) {
            // The recursive call already removes the folder itself. The DeleteEmptyDirectory after
            // it then finds nothing, which it counts as success.
            if (!fs::is_empty(entry, ec)) ok = DeleteDirectory(entry.string()) && ok;
            ok = DeleteEmptyDirectory(entry.string()) && ok;
        } else {
            // The call stands left of ok, so the remaining entries are still deleted after one
            // failure.
            ok = DeleteFile(entry.string(), false) && ok;
        }
    }
    return DeleteEmptyDirectory(path) && ok;
}

bool FileUtils::DeleteFile(const std::string& path, bool showWarning) {
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::is_directory(path, ec)) {
        if (showWarning) Log::Warning("FileUtils:DeleteFile - File not exists at {0}", path);
        // A missing file is a failure here, whereas DeleteEmptyDirectory treats a missing folder
        // as done.
        return false;
    }
    SetNormal(path);
    fs::remove(path, ec);
    return ec ? Failed("DeleteFile", path, ec) : true;
}

bool FileUtils::DeleteEmptyDirectory(const std::string& path, bool showWarning) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        if (showWarning) Log::Warning("FileUtils:DeleteEmptyDirectory - Can't find folder at {0}", path);
        return true;
    }
    SetNormal(path);
    // Removal fails on a folder that still has entries, so emptiness needs no test beforehand and
    // contents are not lost.
    fs::remove(path, ec);
    return ec ? Failed("DeleteEmptyDirectory", path, ec) : true;
}

// Works from the deepest folder up, so a folder that held only empty folders becomes empty and
// goes as well. With no files in a/b/c, a call on "a" removes c, b and then a. False means the
// root is not a folder; failed removals are not reported.
bool FileUtils::DeleteEmptyDirsRecursively(const std::string& rootDirectory) {
    if (Trim(rootDirectory).empty()) return true;
    std::error_code ec;
    if (!fs::is_directory(rootDirectory, ec)) {
        Log::Error("FileUtils:DeleteEmptyDirsRecursively - Can't find folder at {0}", rootDirectory);
        return false;
    }
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(rootDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) folders.push_back(it->path());
    }
    if (ec) return true; // refused access ends this folder's handling
    for (const fs::path& folder : folders) DeleteEmptyDirsRecursively(folder.string());
    if (fs::is_directory(rootDirectory, ec) && fs::is_empty(rootDirectory, ec) && !ec) fs::remove(rootDirectory, ec);
    return true;
}

bool FileUtils::DeletePersistentDataFile(const std::string& filename, bool showWarning) {
    auto path = PersistentDataPath(filename, "FileUtils:DeletePersistentDataFile");
    // A refused name ends here, before anything on disk is touched.
    return path && DeleteFile(*path, showWarning);
}

bool FileUtils::EmptyDirectory(const std::string& path, const std::vector<std::string>& excludes) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) return Failed("EmptyDirectory", path, ec);
    bool ok = true;
    for (const fs::path& entry : entries) {
        // Compares the last part of each direct entry exactly. Excluding "saves" keeps that whole
        // folder, but an entry of that name deeper inside another folder is still deleted.
        if (std::find(excludes.begin(), excludes.end(), entry.filename().string()) != excludes.end()) continue;
        ok = (fs::is_directory(entry, ec) ? DeleteDirectory(entry.string()) : DeleteFile(entry.string())) && ok;
    }
    return ok;
}

bool FileUtils::Copy(const std::string& src, const std::string& dst, bool overwrite) {
    std::error_code ec;
    if (fs::is_directory(src, ec)) return CopyDirectory(src, dst, overwrite);
    if (fs::is_regular_file(src, ec)) return CopyFile(src, dst, overwrite);
    Log::Warning("FileUtils:Copy - Can't find source folder/file at {0}", src);
    return false;
}

// Merges into an existing target: files found only in dst stay where they are.
bool FileUtils::CopyDirectory(const std::string& src, const std::string& dst, bool overwrite) {
    std::error_code ec;
    if (!fs::is_directory(src, ec)) {
        Log::Warning("FileUtils:CopyDirectory - Can't find source folder {0}", src);
        return false;
    }
    fs::create_directories(dst, ec);
    if (ec) return Failed("CopyDirectory", dst, ec);
    bool ok = true;
    for (fs::directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        std::string target = (fs::path(dst) / it->path().filename()).string();
        if (it->is_directory(ec)) {
            // One failed entry makes the result false but does not stop the others from being
            // copied.
            ok = CopyDirectory(it->path().string(), target, overwrite) && ok;
        } else if (it->path().filename() != ".DS_Store") {
            ok = CopyFile(it->path().string(), target, overwrite) && ok;
        }
    }
    return ec ? Failed("CopyDirectory", src, ec) : ok;
}

bool FileUtils::CopyFile(const std::string& sourcePath, const std::string& destinationPath, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec)) {
        Log::Warning("FileUtils:CopyFile - Can't find source file at {0}", sourcePath);
        return false;
    }
    fs::path folder = fs::path(destinationPath).parent_path();
    // An error here is not checked at once; without the folder the copy below fails and reports
    // it.
    if (!folder.empty()) fs::create_directories(folder, ec);
    // A read-only target could not be opened for writing, so its permissions are reset first.
    if (overwrite && fs::exists(destinationPath, ec)) SetNormal(destinationPath);
    // Without overwrite, an existing target makes copy_file report an error, so the result is
    // false and the target stays unchanged.
    auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    fs::copy_file(sourcePath, destinationPath, options, ec);
    return ec ? Failed("CopyFile", destinationPath, ec) : true;
}

// Treats the two kinds differently: an existing target folder is deleted for good, while an
// existing target file is kept as a backup.
bool FileUtils::Rename(const std::string& sourcePath, const std::string& dst) {
    std::error_code ec;
    if (fs::is_directory(sourcePath, ec)) {
        if (fs::is_directory(dst, ec)) DeleteDirectory(dst);
        fs::rename(sourcePath, dst, ec);
        return ec ? Failed("Rename", sourcePath, ec) : true;
    }
    if (!fs::is_regular_file(sourcePath, ec)) {
        Log::Warning("FileUtils:Rename - Can't find source folder/file at {0}", sourcePath);
        return false;
    }
    if (fs::is_regular_file(dst, ec)) {
        // The old target survives as the backup; an older backup gives way.
        std::string backup = dst + ".bak";
        if (fs::exists(backup, ec)) DeleteFile(backup);
        fs::rename(dst, backup, ec);
        // Stops before the source is moved, so a target that could not be set aside is not
        // replaced.
        if (ec) return Failed("Rename", dst, ec);
    }
    fs::rename(sourcePath, dst, ec);
    return ec ? Failed("Rename", sourcePath, ec) : true;
}

// Counts direct subfolders only. A folder that cannot be read gives -1, which keeps it apart from
// the 0 of one without subfolders.
int FileUtils::GetDirectoryCount(const std::string& path) {
    std::error_code ec;
    int count = 0;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) ++count;
    }
    if (ec) {
        Failed("GetDirectoryCount", path, ec);
        return -1;
    }
    return count;
}

bool FileUtils::IsValidFileName(const std::string& name) {
    // An empty name passes, and the test for it must come before back(), which needs at least one
    // character.
    return std::none_of(name.begin(), name.end(), IsForbidden) && (name.empty() || name.back() != '.');
}

// The pattern "([F]*\.+$)|([F]+)" (F the forbidden characters), each match replaced by "_":
// a run of forbidden characters becomes one "_", and so do trailing dots with any run before them.
std::string FileUtils::MakeValidFileName(const std::string& name) {
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        // This test must come first. For "a/.." it turns the slash and the dots into a single "_",
        // giving "a_"; the branch below would take the slash alone and give "a__".
        if (TrailingDotsFrom(name, i)) {
            out += '_';
            break;
        }
        if (IsForbidden(name[i])) {
            while (i < name.size() && IsForbidden(name[i])) ++i;
            out += '_';
            continue;
        }
        // Dots inside a name reach this line and are kept: "v1.2" stays as it is, while "a/b.."
        // becomes "a_b_".
        out += name[i++];
    }
    return out;
}

std::optional<std::string> FileUtils::PersistentDataPath(std::string_view name, std::string_view caller) {
    // Rooted names, "..", "." and '\\' parts are refused, so stored or passed names cannot climb out.
    bool escapes = name.empty() || !engine::Resources::IsConfinedPath(name);
    if (escapes) {
        Log::Error("{0} - filename must stay inside the data folder: {1}", caller, name);
        return std::nullopt;
    }
    // Joining with a rooted path would discard the data folder and keep only the right-hand side,
    // so the check above has to come first.
    return (engine::DataFolder::Get() / fs::path(std::string(name))).string();
}

} // namespace Tolvane
