#pragma once
// Assets under assets/Resources/, found by path without extension
// ("Prefabs/Singletons/TimeManager"), loaded once and cached until shutdown.
//   *.json with "type"/"fields" -> a record asset (DataAsset subclass, e.g. settings)
//   *.json with "root"/"objects" -> an ObjectTemplate; Load<GameObject> gives its root,
//                                   Load<SomeComponent> the root's component
//   *.txt, *.csv, other files    -> TextAsset (raw text)
// Other modules add loaders for their file kinds (images, sounds) by extension.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

// Base of record assets: settings, database records. Fields through VisitFields.
class DataAsset : public Object {
public:
    void VisitFields(FieldVisitor&) {}
    // Resources path it was loaded from (empty for made ones).
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
    std::string assetPath_;
};

// Raw text of a resource file (CSV, terms).
class TextAsset final : public Object {
public:
    std::string text;
    std::string assetPath;
};

// A tree of objects that is not live: no callbacks, not found by finds. Instantiate
// its root to get live copies.
class ObjectTemplate final : public Object {
public:
    GameObject* root() const { return root_.get(); }
    std::string assetPath;

private:
    friend class AssetLoader;
    friend class Resources;
    std::unique_ptr<GameObject> root_;
};

class Resources {
public:
    // Loads (or returns the cached) asset and adapts it to T; null when missing or of
    // another type. Missing files are not logged here (callers decide); bad content is.
    template <class T> static T* Load(std::string_view path) {
        return static_cast<T*>(detail::AdaptRef<T>(LoadObject(path)));
    }
    // The cached or newly loaded object: a DataAsset, ObjectTemplate root GameObject,
    // TextAsset or a custom loader's object. Null when missing or unreadable.
    static Object* LoadObject(std::string_view path);
    static bool Exists(std::string_view path);
    // Whether a relative path stays inside the folder it is joined to: no leading
    // '/', no '\\', no "." or ".." part. Resource and scene paths must be.
    static bool IsConfinedPath(std::string_view path);
    // Every asset under the folder (recursive) that adapts to T, in path order.
    template <class T> static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Object* o : LoadAllObjects(folder)) {
            if (auto* t = static_cast<T*>(detail::AdaptRef<T>(o))) out.push_back(t);
        }
        return out;
    }
    static std::vector<Object*> LoadAllObjects(std::string_view folder);
    // Loaded assets of T so far (no loading).
    template <class T> static std::vector<T*> FindLoaded() {
        std::vector<T*> out;
        for (Object* o : LoadedObjects()) {
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        }
        return out;
    }
    static std::vector<Object*> LoadedObjects();
    // The resources path an object was loaded from (template roots included); empty when none.
    static std::string PathOf(const Object* object);

    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, const std::string& path)>;
    // Adds a loader for files with this extension (without the dot, lower case).
    static void AddLoader(std::string extension, Loader loader);

    static void SetRoot(std::filesystem::path resourcesDir);
    static const std::filesystem::path& root();
    // Drops the cache (shutdown and tests).
    static void Clear();
    // Puts an asset made in code into the cache under a path (tests, generated assets).
    static Object* Add(std::string path, std::unique_ptr<Object> asset);
};

} // namespace engine
