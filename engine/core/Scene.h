#pragma once
// Scenes and the scene manager. A Scene owns its root GameObjects. Scenes come from
// assets/build.json (build order) and assets/Scenes/<name>.json. Persistent objects
// (DontDestroyOnLoad) live in a scene of that name that is not counted as loaded.
//
// Load model: LoadScene (synchronous) takes effect at the end of the frame.
// LoadSceneAsync: at the end of the frame it was asked in, the file is read and
// progress becomes 0.9; at the end of the next frame (once allowSceneActivation is
// true) the scene is built and activated, and the operation completes. Operations
// run in the order asked; one held back blocks those after it. Unloads complete at the
// end of the frame they were asked in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene final : public Object {
public:
    explicit Scene(std::string name, int buildIndex = -1, std::string path = {});
    ~Scene() override;

    int buildIndex() const { return buildIndex_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::WorldAccess;
    std::vector<std::unique_ptr<GameObject>> roots_;
    int buildIndex_ = -1;
    std::string path_;
    bool loaded_ = true;
};

struct SceneInfo {
    std::string name;
    std::string path; // under the assets folder, like "Scenes/Main.json"
    bool demo = false; // a scene for trying things by hand, never loaded by the game
};

class SceneManager {
public:
    // Loaded scenes, in load order (the persistent scene excluded).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetActiveScene();
    // False (and logged) for a null or unloaded scene.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // The scene that holds DontDestroyOnLoad objects.
    static Scene* persistentScene();
    // An empty scene, loaded at once beside the others (for code-built scenes and tests).
    static Scene* CreateScene(std::string name);

    // Takes effect at the end of this frame. Unknown scenes are logged and ignored
    // (returns false).
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (logged) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (logged) when the scene is not loaded or is the only loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Loads the active scene again by its build index (single mode, end of frame).
    static bool ReloadActiveScene();

    // Build list from assets/build.json.
    static int sceneCountInBuildSettings();
    static const std::vector<SceneInfo>& buildScenes();
    // -1 when the name is not in the build list.
    static int BuildIndexOf(std::string_view name);
    // The scenes of the build whose file could not be read or parsed since the
    // build list was set, in the order they failed (each was logged). Such a
    // scene still loads, empty; a headless program treats it as fatal.
    static const std::vector<std::string>& unreadableScenes();

    // Raised after a scene was built and its objects got Awake/OnEnable.
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();

    // --- driven by the engine -------------------------------------------------------
    // Runs the pending scene changes (end of frame); true when a scene was loaded.
    static bool ProcessPending();
    // Loads now, outside the frame (boot and tests). Null when it failed.
    static Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void SetBuildList(std::vector<SceneInfo> scenes);
    // Destroys every scene and its objects (shutdown).
    static void UnloadAllNow();
};

} // namespace engine
