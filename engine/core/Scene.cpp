/*
 * Owns the process's scenes and changes them through one queue. Load and unload requests are
 * checked and appended as pending operations, and ProcessPending later takes them in order,
 * reading files, building scenes or destroying them. CreateScene, LoadSceneNow and UnloadAllNow
 * skip the queue and act at once. All of them share a single State object that also holds the
 * active scene, the build list and the events. Listeners and object callbacks run in the middle of
 * these changes and may ask for more, so pointers and queue entries are taken out of the shared
 * lists before game code is called.
 */
#include "engine/core/Scene.h"

#include <cstdint>

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AssetFile.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"

namespace engine {

using detail::Lifecycle;
using detail::WorldAccess;

namespace detail {
void SetTearingDown(bool on);
} // namespace detail

Scene::Scene(std::string n, int buildIndex, std::string path) : buildIndex_(buildIndex), path_(std::move(path)) {
    name = std::move(n);
}

// Drops roots one by one from the last to the first, an order the destruction of a vector does not
// promise. Unloading has normally emptied the list through DestroyRoots already, so this releases
// only what is left.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

// Leaves out roots whose destruction has begun, so the result can be shorter than rootCount.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) {
        if (!r->isBeingDestroyed()) out.push_back(r.get());
    }
    return out;
}

namespace {

enum class OpKind { Load, Unload };

// One queued request. For an asynchronous load it lives across at least two passes of
// ProcessPending: the first fills text, a later one builds the scene from it.
struct PendingOp {
    OpKind kind = OpKind::Load;
    std::shared_ptr<AsyncOperation> op; // null for synchronous loads
    int buildIndex = -1;
    // Held as a Ref and not a plain pointer, because a load queued earlier may destroy the scene
    // before this unload gets its turn.
    Ref<Scene> scene; // unloads
    LoadSceneMode mode = LoadSceneMode::Single;
    // Set once the read stage was tried, so the file is read a single time however long activation
    // is held back.
    bool read = false;
    std::string text;
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;
    // Kept apart from scenes, so counts, lookups and single loads never see it.
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<SceneInfo> build;
    std::deque<PendingOp> ops;
    // Names are appended at each failure without a check for duplicates: a scene that fails twice
    // is listed twice.
    std::vector<std::string> unreadable;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
    Event<Scene*, Scene*> activeChanged;
    // Counts activations, also those whose file did not parse. ProcessPending compares it before
    // and after a pass.
    std::uint64_t loads = 0;
};

// A function-local static is built on first use, so calls made during static initialization
// elsewhere still find it ready.
State& S() {
    static State state;
    return state;
}

// Created on first request, and again if asked for after UnloadAllNow. Checks that only compare
// against the persistent scene read the field directly, so they do not create it.
Scene* Persistent() {
    State& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return s.persistent.get();
}

// The new scene is stored before the event is raised, so a listener that calls GetActiveScene gets
// the new one. Setting the same scene again raises nothing, and a listener's exception does not
// undo the change.
void SetActive(Scene* scene) {
    State& s = S();
    if (s.active == scene) return;
    Scene* old = s.active;
    s.active = scene;
    try {
        s.activeChanged.Raise(old, scene);
    } catch (const std::exception& e) {
        Log::Error("[SceneManager] activeSceneChanged listener threw: {0}", e.what());
    }
}

// Destroys the roots in passes, at most 64, so a callback that adds a new root every time cannot
// hang the program. Roots still there after that go with the scene's destructor.
void DestroyRoots(Scene& scene) {
    // Roots can be added by OnDestroy callbacks; keep going until none is left.
    for (int guard = 0; guard < 64 && !scene.roots().empty(); ++guard) {
        // Each pass works on a snapshot of Refs, because destroying an object can change the live
        // list. Get returns null for a root that an earlier root's callback already destroyed.
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : scene.roots()) roots.emplace_back(r.get());
        for (const auto& r : roots) {
            if (GameObject* g = r.Get()) Lifecycle::DestroyNow(*g);
        }
    }
}

void UnloadNow(Scene& scene) {
    State& s = S();
    detail::SetTearingDown(true);
    DestroyRoots(scene);
    detail::SetTearingDown(false);
    // Cleared before any event is raised, so listeners see isLoaded as false and SetActiveScene
    // refuses this scene.
    WorldAccess::SetSceneLoaded(scene, false);
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == s.scenes.end()) return;
    // Taken out of the list but kept alive to the end of the function: both events below pass a
    // pointer to this scene, while sceneCount no longer includes it.
    std::unique_ptr<Scene> owned = std::move(*it);
    s.scenes.erase(it);
    // The earliest loaded scene that remains takes over. With A and B loaded and A active,
    // unloading A makes B active; unloading B as well leaves no active scene.
    if (s.active == &scene) SetActive(s.scenes.empty() ? nullptr : s.scenes.front().get());
    try {
        s.unloaded.Raise(owned.get());
    } catch (const std::exception& e) {
        Log::Error("[SceneManager] sceneUnloaded listener threw: {0}", e.what());
    }
}

// Needs an index inside the build list, as it does no range check itself. Every failure is logged,
// recorded in unreadable and returned as false with text left untouched.
bool ReadSceneFile(int buildIndex, std::string& text) {
    const SceneInfo& info = S().build[buildIndex];
    // The build list is data: its paths may not leave the assets folder.
    if (!Resources::IsConfinedPath(info.path)) {
        Log::Error("[SceneManager] Scene '{0}': path '{1}' leaves the assets folder", info.name, info.path);
        S().unreadable.push_back(info.name);
        return false;
    }
    const std::filesystem::path file = Engine::assetsDir() / info.path;
    FileRead read = AssetFile::Read(Engine::assetsDir(), file);
    if (read.status == FileRead::Status::Missing) {
        Log::Error("[SceneManager] Scene '{0}': file '{1}' is missing", info.name, info.path);
        S().unreadable.push_back(info.name);
        return false;
    }
    if (!read.ok()) {
        Log::Error("[SceneManager] Scene '{0}': file '{1}' cannot be read: {2}", info.name, info.path, read.error);
        S().unreadable.push_back(info.name);
        return false;
    }
    text = std::move(read.bytes);
    return true;
}

// Builds the scene, brings its objects up in file order (Awake/OnEnable), makes it
// active for single loads. Start runs at the next frame's start.
Scene* Activate(int buildIndex, LoadSceneMode mode, const std::string& text) {
    State& s = S();
    ++s.loads;
    if (mode == LoadSceneMode::Single) {
        // Refs are collected first because UnloadNow erases from scenes. All old scenes go before
        // the new one exists, so activeSceneChanged can fire several times: from A and B to C it
        // reports A to B, B to null, then null to C.
        std::vector<Ref<Scene>> old;
        for (const auto& sc : s.scenes) old.emplace_back(sc.get());
        for (const auto& r : old) {
            if (Scene* sc = r.Get()) UnloadNow(*sc);
        }
    }
    const SceneInfo& info = s.build[buildIndex];
    auto owned = std::make_unique<Scene>(info.name, buildIndex, info.path);
    Scene* scene = owned.get();
    s.scenes.push_back(std::move(owned));
    // Must come before the objects are brought up, so that Awake and OnEnable already see this
    // scene as active. An additive load takes the active place only when it is free.
    if (mode == LoadSceneMode::Single || !s.active) SetActive(scene);
    std::vector<GameObject*> roots;
    if (!AssetLoader::BuildScene(text, info.path, *scene, roots)) {
        Log::Error("[SceneManager] Scene '{0}' could not be read; it stays empty", info.name);
        s.unreadable.push_back(info.name);
    }
    // Passed as Refs, since an Awake of one object may destroy another root that is still waiting
    // for its turn.
    Lifecycle::RefreshTrees(std::vector<Ref<GameObject>>(roots.begin(), roots.end()));
    Time::MarkSceneLoaded();
    try {
        s.loaded.Raise(scene, mode);
    } catch (const std::exception& e) {
        Log::Error("[SceneManager] sceneLoaded listener threw: {0}", e.what());
    }
    return scene;
}

// Completion listeners are game code: what they throw is logged, never let out of the frame.
void CompleteOp(AsyncOperation& op) {
    try {
        op.Complete();
    } catch (const std::exception& e) {
        Log::Error("[SceneManager] A completion listener threw: {0}", e.what());
    } catch (...) {
        Log::Error("[SceneManager] A completion listener threw");
    }
}

// Returns -1 after logging, so callers test the sign and need no message of their own.
int ResolveIndex(std::string_view name) {
    const int index = SceneManager::BuildIndexOf(name);
    if (index < 0) Log::Error("[SceneManager] Scene '{0}' is not in the build list (assets/build.json)", name);
    return index;
}

bool ValidIndex(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(S().build.size())) return true;
    // The size is cast to int before 1 is subtracted, so an empty list logs the range 0..-1 and
    // not a huge unsigned number. Three scenes log 0..2.
    Log::Error("[SceneManager] Build index {0} is outside the build list (0..{1})", buildIndex,
               static_cast<int>(S().build.size()) - 1);
    return false;
}

} // namespace

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return S().scenes[index].get();
}

Scene* SceneManager::GetActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == S().persistent.get()) {
        Log::Error("[SceneManager] SetActiveScene: the scene is not loaded");
        return false;
    }
    SetActive(scene);
    return true;
}

// Names need not be unique: when a scene was added twice, the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : S().scenes) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

// Scenes from CreateScene all carry index -1, so asking for -1 finds the first of those.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& s : S().scenes) {
        if (s->buildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::persistentScene() { return Persistent(); }

// Becomes active only when no scene is. It raises no sceneLoaded event and does not count as a
// load for ProcessPending.
Scene* SceneManager::CreateScene(std::string name) {
    auto owned = std::make_unique<Scene>(std::move(name), -1);
    Scene* scene = owned.get();
    S().scenes.push_back(std::move(owned));
    if (!S().active) SetActive(scene);
    return scene;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveIndex(name);
    return index >= 0 && LoadScene(index, mode);
}

// True means the request was queued. The file is read later, and a failure there shows only in the
// log and in unreadableScenes. The operation pointer stays null, which marks the entry as
// synchronous.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) return false;
    PendingOp op;
    op.kind = OpKind::Load;
    op.buildIndex = buildIndex;
    op.mode = mode;
    S().ops.push_back(std::move(op));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveIndex(name);
    return index >= 0 ? LoadSceneAsync(index, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) return nullptr;
    PendingOp op;
    op.kind = OpKind::Load;
    op.op = std::make_shared<AsyncOperation>();
    op.buildIndex = buildIndex;
    op.mode = mode;
    auto result = op.op;
    S().ops.push_back(std::move(op));
    return result;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("[SceneManager] UnloadSceneAsync: scene '{0}' is not loaded", name);
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (!scene) {
        Log::Error("[SceneManager] UnloadSceneAsync: no loaded scene has build index {0}", buildIndex);
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == S().persistent.get()) {
        Log::Error("[SceneManager] UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    if (sceneCount() <= 1) {
        Log::Warning("[SceneManager] UnloadSceneAsync: '{0}' is the only loaded scene and stays", scene->name);
        return nullptr;
    }
    PendingOp op;
    op.kind = OpKind::Unload;
    op.op = std::make_shared<AsyncOperation>();
    op.scene = Ref<Scene>(scene);
    auto result = op.op;
    S().ops.push_back(std::move(op));
    return result;
}

// Needs a scene from the build list; one made by CreateScene has index -1 and no file to load
// again.
bool SceneManager::ReloadActiveScene() {
    Scene* active = GetActiveScene();
    if (!active || active->buildIndex() < 0) {
        Log::Error("[SceneManager] ReloadActiveScene: the active scene is not in the build list");
        return false;
    }
    return LoadScene(active->buildIndex(), LoadSceneMode::Single);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }
const std::vector<SceneInfo>& SceneManager::buildScenes() { return S().build; }

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& build = S().build;
    for (std::size_t i = 0; i < build.size(); ++i) {
        if (build[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return S().activeChanged; }

bool SceneManager::ProcessPending() {
    State& s = S();
    // Lets the result tell real activations from passes that only unloaded, read or failed.
    const std::uint64_t loadsBefore = s.loads;
    // Each operation moves one stage per frame; a held-back load blocks later ones.
    std::size_t i = 0;
    bool blocked = false;
    const std::size_t count = s.ops.size(); // ops asked for during this pass wait a frame
    // n limits the pass to the entries present at its start, while i points past the entries that
    // stay queued. Finished entries are erased at i, so i does not move for them. The size check
    // covers callbacks that shrink the queue.
    for (std::size_t n = 0; n < count && i < s.ops.size(); ++n) {
        PendingOp& op = s.ops[i];
        if (op.kind == OpKind::Unload) {
            if (blocked) {
                ++i;
                continue;
            }
            // Moved out and erased before any game code runs, since callbacks may change the queue
            // and leave the op reference dangling. The other branches do the same.
            PendingOp done = std::move(op);
            s.ops.erase(s.ops.begin() + static_cast<std::ptrdiff_t>(i));
            // If the scene is already gone there is nothing to unload, yet the operation still
            // completes so that waiting code goes on.
            if (Scene* scene = done.scene.Get()) UnloadNow(*scene);
            CompleteOp(*done.op);
            continue;
        }
        if (!op.op) { // synchronous
            if (blocked) {
                ++i;
                continue;
            }
            PendingOp done = std::move(op);
            s.ops.erase(s.ops.begin() + static_cast<std::ptrdiff_t>(i));
            std::string text;
            if (ReadSceneFile(done.buildIndex, text)) Activate(done.buildIndex, done.mode, text);
            continue;
        }
        // Reading is not held up by blocked, only activation is. Two asynchronous loads asked for
        // in one frame are both read in the first pass and, if allowed, activated one after the
        // other in the second.
        if (!op.read) {
            op.read = true;
            if (!ReadSceneFile(op.buildIndex, op.text)) {
                PendingOp failed = std::move(op);
                s.ops.erase(s.ops.begin() + static_cast<std::ptrdiff_t>(i));
                // A failed read still completes the operation, though no scene was loaded, and
                // does not block the entries behind it.
                CompleteOp(*failed.op);
                continue;
            }
            op.op->SetProgress(0.9f);
            // Keeps later entries from overtaking this load. With a load of A followed by an
            // unload of B, the unload waits until A was activated in a later pass.
            blocked = true;
            ++i;
            continue;
        }
        if (blocked || !op.op->allowSceneActivation()) {
            blocked = true;
            ++i;
            continue;
        }
        PendingOp done = std::move(op);
        s.ops.erase(s.ops.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(done.buildIndex, done.mode, done.text);
        CompleteOp(*done.op);
    }
    return s.loads != loadsBefore;
}

// Returns null only for an unknown name or an unreadable file. Text that does not parse still
// gives a scene.
Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveIndex(name);
    if (index < 0) return nullptr;
    std::string text;
    if (!ReadSceneFile(index, text)) return nullptr;
    return Activate(index, mode, text);
}

// Queued loads keep an index and not a name, so they use whatever list is set when they run.
void SceneManager::SetBuildList(std::vector<SceneInfo> scenes) {
    S().build = std::move(scenes);
    S().unreadable.clear();
}

const std::vector<std::string>& SceneManager::unreadableScenes() { return S().unreadable; }

// Unlike UnloadNow this raises no unloaded or active-changed events itself. Loaded scenes go from
// last to first, the persistent scene after them, so its objects outlive the others.
void SceneManager::UnloadAllNow() {
    State& s = S();
    detail::SetTearingDown(true);
    s.active = nullptr;
    while (!s.scenes.empty()) {
        Scene* scene = s.scenes.back().get();
        DestroyRoots(*scene);
        s.scenes.pop_back();
    }
    if (s.persistent) {
        DestroyRoots(*s.persistent);
        s.persistent.reset();
    }
    // Cleared a second time because a destroy callback may have set an active scene again. The
    // queue is emptied too, and its operations are not completed.
    s.active = nullptr;
    s.ops.clear();
    detail::SetTearingDown(false);
}

} // namespace engine
