/*
 * Loads assets by extensionless path from one root folder, and owns every loaded object in a cache
 * keyed by that path. A load tries the cache, checks the path, finds the file, marks the path as
 * in progress, builds the object and then records it in the cache and in the reverse map from
 * object to path. The extension picks a registered loader, the JSON route or plain text. All
 * functions share one State, so the root and the loaders have to be set before the loads that rely
 * on them.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/AssetFile.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/JsonText.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {
// Both pointers are null after a failed load. The handle points to the owned object or, for a
// template, to the root that it provides, so it is usable only while `owned` lives.
struct Entry {
    std::unique_ptr<Object> owned;
    Object* handle = nullptr; // what LoadObject returns (a template's root)
};
struct State {
    std::filesystem::path root;
    std::map<std::string, Entry, std::less<>> cache;
    std::unordered_map<const Object*, std::string> paths;
    std::map<std::string, Resources::Loader, std::less<>> loaders;
    // Paths whose files are being read: a template placing itself would recurse forever.
    std::set<std::string, std::less<>> loading;
};
// Constructed on the first call, so loaders and assets can be added during static initialization.
State& S() {
    static State state;
    return state;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The file for a path without extension: .json first, then any other extension.
std::filesystem::path FindFile(std::string_view path) {
    namespace fs = std::filesystem;
    const fs::path base = S().root / fs::path(std::string(path));
    std::error_code ec;
    fs::path json = base;
    // Appends to the name, where replace_extension would cut at its last dot: "ui/menu.v2" has to
    // become "ui/menu.v2.json".
    json += ".json";
    if (fs::is_regular_file(json, ec)) return json;
    const fs::path dir = base.parent_path();
    const std::string stem = base.filename().string();
    if (!fs::is_directory(dir, ec)) return {};
    std::vector<fs::path> candidates;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // stem() drops only the last extension, so "menu.v2.png" answers to "menu.v2" and not to
        // "menu".
        if (entry.path().stem().string() == stem && entry.path().has_extension()) candidates.push_back(entry.path());
    }
    if (candidates.empty()) return {};
    // Directory order is unspecified; sorting makes the choice repeatable, so icon.png is taken
    // before icon.txt.
    std::sort(candidates.begin(), candidates.end());
    return candidates.front();
}

// Returns an empty Entry on failure, which LoadObject recognizes by its null `owned`.
Entry LoadFile(const std::filesystem::path& file, const std::string& path) {
    Entry entry;
    std::string ext = Lower(file.extension().string());
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    const std::string label = "Resources/" + path + file.extension().string();
    // Loaders read the file themselves: the folder's bounds are checked for all of them here.
    std::string outside;
    if (!AssetFile::IsInside(S().root, file, &outside)) {
        Log::Error("[Resources] {0}: cannot be read: {1}", label, outside);
        return entry;
    }
    // Checked before the built-in formats, so a loader registered for "json" takes over those
    // files too.
    if (auto it = S().loaders.find(ext); it != S().loaders.end()) {
        entry.owned = it->second(file, path);
        entry.handle = entry.owned.get();
        return entry;
    }
    std::optional<std::string> read = AssetFile::ReadLogged(S().root, file, "Resources", label);
    if (!read) return entry;
    std::string text = std::move(*read);
    if (ext == "json") {
        // Peek at the shape: a tree of objects or a record (either parse reports a bad file).
        const std::optional<nlohmann::json> doc = JsonText::Parse(text);
        if (doc && doc->is_object() && (doc->contains("root") || doc->contains("objects"))) {
            auto tmpl = AssetLoader::ParseTemplate(text, label);
            if (tmpl) {
                tmpl->assetPath = path;
                // The root has to be read before the move below empties tmpl.
                entry.handle = tmpl->root();
                entry.owned = std::move(tmpl);
            }
        } else {
            entry.owned = AssetLoader::ParseRecord(text, label, nullptr);
            // A failed parse gives a null pointer, and the cast of null is null, so this step is
            // simply skipped.
            if (auto* asset = dynamic_cast<DataAsset*>(entry.owned.get())) asset->SetAssetPath(path);
            entry.handle = entry.owned.get();
        }
        if (entry.owned) entry.owned->name = file.stem().string();
        return entry;
    }
    // Any extension without a loader, apart from json, ends up as text with the file's content
    // unchanged.
    auto asset = std::make_unique<TextAsset>();
    asset->text = std::move(text);
    asset->assetPath = path;
    asset->name = file.stem().string();
    entry.handle = asset.get();
    entry.owned = std::move(asset);
    return entry;
}
} // namespace

// Works on the text alone, without touching the disk. Whole parts are compared, so "ui/../x" is
// refused while "ui/a..b" passes.
bool Resources::IsConfinedPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // `<=` lets a trailing slash through: for "ui/" the last round starts at 3, the size, where
    // substr still yields an empty part.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == ".." || part == ".") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

Object* Resources::LoadObject(std::string_view path) {
    State& s = S();
    // Comes before the path check, so objects registered through Add are found under whatever name
    // they were given.
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second.handle;
    if (!IsConfinedPath(path)) {
        Log::Error("[Resources] '{0}' is not a resources path", path);
        return nullptr;
    }
    const std::filesystem::path file = FindFile(path);
    // A missing file is not logged, and failures aren't cached, so a later call looks again.
    if (file.empty()) return nullptr;
    if (s.loading.count(path)) {
        Log::Error("[Resources] '{0}' refers to itself while it loads (directly or through other assets); "
                   "the reference is left empty",
                   path);
        return nullptr;
    }
    // The destructor removes the mark on every way out, including an exception from a loader; a
    // mark left behind would block that path for good.
    struct LoadingMark {
        State& s;
        std::string path;
        ~LoadingMark() { s.loading.erase(path); }
    } mark{s, *s.loading.emplace(path).first};
    Entry entry = LoadFile(file, std::string(path));
    if (!entry.owned) return nullptr;
    Object* handle = entry.handle;
    // Both pointers are recorded so PathOf answers for a template and for its root. This must
    // precede the move into the cache, which empties entry.owned.
    s.paths[handle] = std::string(path);
    s.paths[entry.owned.get()] = std::string(path);
    s.cache.emplace(std::string(path), std::move(entry));
    return handle;
}

// Finds the file without reading it, so a true result doesn't promise that loading succeeds.
bool Resources::Exists(std::string_view path) {
    if (S().cache.count(path)) return true;
    return IsConfinedPath(path) && !FindFile(path).empty();
}

// An empty folder means the whole root. Files that fail to load are left out of the result.
std::vector<Object*> Resources::LoadAllObjects(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<Object*> out;
    if (!folder.empty() && !IsConfinedPath(folder)) return out;
    const fs::path dir = S().root / fs::path(std::string(folder));
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        fs::path rel = fs::relative(entry.path(), S().root, ec);
        // Without extensions, icon.png and icon.txt both become "icon", which is loaded once
        // through the usual file choice.
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    // unique() removes only neighbouring duplicates, so the sort must come first; it also fixes
    // the load order.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const auto& p : paths) {
        if (Object* o = LoadObject(p)) out.push_back(o);
    }
    return out;
}

// Gives the owned objects in path order, so a template appears as itself, where LoadObject would
// return its root.
std::vector<Object*> Resources::LoadedObjects() {
    std::vector<Object*> out;
    for (const auto& [path, entry] : S().cache) out.push_back(entry.owned.get());
    return out;
}

std::string Resources::PathOf(const Object* object) {
    if (!object) return {};
    auto it = S().paths.find(object);
    return it == S().paths.end() ? std::string() : it->second;
}

// The extension is given without its dot, since LoadFile strips the dot before the lookup. Case
// doesn't matter, and a second loader for the same extension replaces the first.
void Resources::AddLoader(std::string extension, Loader loader) {
    S().loaders[Lower(std::move(extension))] = std::move(loader);
}

// Objects already cached stay and are still returned for their paths until Clear.
void Resources::SetRoot(std::filesystem::path resourcesDir) { S().root = std::move(resourcesDir); }
const std::filesystem::path& Resources::root() { return S().root; }

// Destroys every owned object, so handles from earlier loads must no longer be used. The root and
// the loaders remain.
void Resources::Clear() {
    S().paths.clear();
    S().cache.clear();
}

Object* Resources::Add(std::string path, std::unique_ptr<Object> asset) {
    if (!asset) return nullptr;
    Object* handle = asset.get();
    // Callers get a template's root here too, as they would from LoadObject.
    if (auto* tmpl = dynamic_cast<ObjectTemplate*>(handle)) handle = tmpl->root();
    S().paths[handle] = path;
    S().paths[asset.get()] = path;
    Entry entry;
    entry.owned = std::move(asset);
    entry.handle = handle;
    // Assignment replaces an entry already stored under this path, and its object is destroyed.
    S().cache[path] = std::move(entry);
    return handle;
}

} // namespace engine
