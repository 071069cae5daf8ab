/*
 * Drives the whole engine from one process-wide state: Init resets the subsystems and reads the
 * build list, Step runs a frame in fixed order, and Shutdown takes everything down again. Other
 * modules join in through the hook events, which are raised behind a catch so that a throwing
 * listener can't end the frame. Init and Step are tied by the initialized flag: Step refuses to
 * run without it, and a second Init shuts the running engine down first. Stores are flushed after
 * objects are destroyed, so that what their last hooks wrote is included.
 */
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include "engine/core/Invoke.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetFile.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Stores.h"

namespace engine {

using detail::Lifecycle;

namespace {
// The hooks and the two events keep their listeners across Shutdown and a new Init, since neither
// clears them. The flags and folders are set afresh by Init.
struct State {
    bool initialized = false;
    bool playing = false;
    bool quitting = false;
    bool quitRequested = false;
    bool paused = false;
    // A depth, not a flag, so that teardowns may nest: after two calls with true and one with
    // false it is 1, and isTearingDown() still holds.
    int tearingDown = 0;
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    FrameHooks hooks;
    Event<> initialized_;
    Event<> shuttingDown;
};
State& S() {
    static State state;
    return state;
}

// What leaves the raise is logged and dropped here, so the remaining steps of a frame or of the
// shutdown still run.
void RaiseHook(const Event<>& hook, const char* name) {
    try {
        hook.Raise();
    } catch (const std::exception& e) {
        Log::Error("[Engine] The {0} hook threw: {1}", name, e.what());
    } catch (...) {
        Log::Error("[Engine] The {0} hook threw", name);
    }
}

// Writes held in memory go to the writer thread at the end of every frame; a
// scene change and the shutdown wait until they are on disk.
void FlushStores(bool wait) {
    Stores::HandOverAll();
    if (wait) Stores::FlushAll();
    RaiseHook(S().hooks.flushStores, "flushStores");
}

// build.json: {"scenes": ["Loader", {"name": "Main", "path": "Scenes/Main.json"}, {"name": "Try", "demo": true}],
//              "layers": {"8": "Ground"}, "ignoredLayerCollisions": [[8, 12]]}
bool ReadBuildList(const std::filesystem::path& assetsDir) {
    // Collected here and handed over once at the end. Each early exit sets an empty list instead,
    // so scenes from an earlier Init don't linger. False means the file as a whole was unusable; a
    // bad entry is logged and skipped, and the result is still true.
    std::vector<SceneInfo> scenes;
    const std::filesystem::path file = assetsDir / "build.json";
    const FileRead read = AssetFile::Read(assetsDir, file);
    if (read.status == FileRead::Status::Missing) {
        Log::Warning("[Engine] '{0}' is missing: no scenes in the build list", file.string());
        SceneManager::SetBuildList({});
        return false;
    }
    if (!read.ok()) {
        Log::Error("[Engine] build.json: cannot be read: {0}", read.error);
        SceneManager::SetBuildList({});
        return false;
    }
    std::string why;
    const std::optional<nlohmann::json> parsed = JsonText::Parse(read.bytes, &why);
    if (!parsed || !parsed->is_object()) {
        // Text that parses but is no object, such as a top-level list, has no parse error to
        // append.
        Log::Error("[Engine] build.json: not a valid JSON object{0}", parsed ? std::string() : ": " + why);
        SceneManager::SetBuildList({});
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (auto it = doc.find("scenes"); it != doc.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& entry = (*it)[i];
            if (entry.is_string()) {
                const std::string name = entry.get<std::string>();
                // A bare name implies its path: "Loader" becomes "Scenes/Loader.json".
                scenes.push_back({name, "Scenes/" + name + ".json"});
            } else if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
                const std::string name = entry["name"].get<std::string>();
                std::string path = "Scenes/" + name + ".json";
                if (entry.contains("path") && entry["path"].is_string()) path = entry["path"].get<std::string>();
                // Optional fields of the wrong type count as absent: "demo": 1 leaves the scene a
                // normal one, and a path that is no string leaves the default path.
                const bool demo = entry.contains("demo") && entry["demo"].is_boolean() && entry["demo"].get<bool>();
                scenes.push_back({name, path, demo});
            } else {
                // The index is the place in the file, not in the finished list: in ["A", 5, "B"]
                // the message names scenes[1], while B ends up at position 1 of the list.
                Log::Error("[Engine] build.json: field 'scenes[{0}]' is neither a name nor {{\"name\", \"path\"}}", i);
            }
        }
    } else {
        Log::Error("[Engine] build.json: field 'scenes' is missing or not a list");
    }
    if (auto it = doc.find("layers"); it != doc.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            // Stays -1 when the key holds no number, which is outside 0..31 and so ends in the
            // message below.
            int layer = -1;
            try {
                layer = std::stoi(key);
            } catch (...) {
            }
            if (!value.is_string() || !LayerMask::SetLayerName(layer, value.get<std::string>())) {
                Log::Error("[Engine] build.json: field 'layers.{0}' is not a layer 0..31 with a name", key);
            }
        }
    }
    if (auto it = doc.find("ignoredLayerCollisions"); it != doc.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& pair = (*it)[i];
            // The order of the tests matters: the shape and both types are checked before the
            // values are read as integers.
            const bool ok = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                            pair[1].is_number_integer() &&
                            LayerMask::SetDefaultIgnore(pair[0].get<int>(), pair[1].get<int>());
            if (!ok) Log::Error("[Engine] build.json: field 'ignoredLayerCollisions[{0}]' is not two layers 0..31", i);
        }
    }
    SceneManager::SetBuildList(std::move(scenes));
    return true;
}
} // namespace

namespace detail {
void SetTearingDown(bool on) { S().tearingDown += on ? 1 : -1; }
} // namespace detail

bool Engine::Init(const std::filesystem::path& assetsDir, std::shared_ptr<IClock> clock) {
    EngineOptions options;
    options.assetsDir = assetsDir;
    options.clock = std::move(clock);
    // Leaves dataDir empty, so this form doesn't switch the data folder.
    return Init(options);
}

bool Engine::Init(const EngineOptions& options) {
    State& s = S();
    if (s.initialized) {
        Log::Warning("[Engine] Init while running: shutting down first");
        // Has to come before the fields below are overwritten, because the old run's last hooks
        // and flush still use them.
        Shutdown();
    }
    s.assetsDir = options.assetsDir;
    s.dataDir = options.dataDir;
    s.quitting = false;
    s.quitRequested = false;
    s.paused = false;
    s.tearingDown = 0;
    Time::ResetForTests();
    Time::SetClock(options.clock ? options.clock : std::make_shared<ManualClock>());
    Lifecycle::Reset();
    LayerMask::ResetNames();
    // Assets cached from the previous root are dropped before the new root is set.
    Resources::Clear();
    Resources::SetRoot(options.assetsDir / "Resources");
    // Failures are gathered in ok instead of returning early, so the engine comes up with its
    // empty scene either way. An unusable build.json also turns the result false.
    bool ok = std::filesystem::is_directory(options.assetsDir);
    if (!ok) Log::Error("[Engine] The assets folder '{0}' is missing", options.assetsDir.string());
    // The stores follow the data folder and reload from it on next use; Set logs its own failure.
    if (!options.dataDir.empty() && !DataFolder::Set(options.dataDir)) ok = false;
    if (!ReadBuildList(options.assetsDir)) ok = false;
    SceneManager::CreateScene("Untitled");
    // Set before the event, so its listeners find the engine initialized and the "Untitled" scene
    // in place.
    s.initialized = true;
    s.playing = true;
    RaiseHook(s.initialized_, "initialized");
    return ok;
}

bool Engine::isInitialized() { return S().initialized; }

bool Engine::LoadFirstScene() {
    if (SceneManager::sceneCountInBuildSettings() == 0) {
        Log::Error("[Engine] LoadFirstScene: the build list is empty");
        return false;
    }
    return SceneManager::LoadSceneNow(SceneManager::buildScenes()[0].name) != nullptr;
}

bool Engine::LoadScene(std::string_view name) {
    const bool loaded = SceneManager::LoadSceneNow(name) != nullptr;
    // As at a load inside the frame: what the scene's set-up wrote is on disk.
    Stores::FlushAll();
    return loaded;
}

bool Engine::OpenScene(std::string_view name) {
    // A name that isn't in the list skips the demo branch and is left to LoadScene to report.
    const int index = SceneManager::BuildIndexOf(name);
    if (index >= 0 && SceneManager::buildScenes()[static_cast<std::size_t>(index)].demo) {
        const std::filesystem::path base = S().dataDir.empty() ? DataFolder::Get() : S().dataDir;
        const std::filesystem::path own = base / DEMO_DATA_FOLDER;
        // Switched before the load, so the scene's own set-up already works in the demo folder.
        // With the data folder "save" that is "save/demos", and dataDir() follows it.
        if (!DataFolder::Set(own)) return false;
        S().dataDir = own;
        Log::Info("[Engine] The demo scene \"{0}\" runs on the data folder {1}", name, own.string());
    }
    return LoadScene(name);
}

void Engine::Step() {
    State& s = S();
    if (!s.initialized) {
        Log::Error("[Engine] Step before Init");
        return;
    }
    // May be 0 in a short frame; then FixedUpdate and the two physics hooks don't run at all.
    const int fixedSteps = Time::BeginFrame();
    RaiseHook(s.hooks.sampleInput, "sampleInput");
    // Ahead of the fixed steps, so that a waiting script gets Start before its first FixedUpdate.
    Lifecycle::RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        Time::BeginFixedStep();
        Lifecycle::RunFixedUpdate();
        RaiseHook(s.hooks.physicsStep, "physicsStep");
        RaiseHook(s.hooks.contacts, "contacts");
        Time::EndFixedStep();
    }
    RaiseHook(s.hooks.uiDispatch, "uiDispatch");
    Lifecycle::RunUpdate();
    DelayedCalls::Main().Advance();
    RoutineScheduler::Main().ResumeAfterUpdate();
    RaiseHook(s.hooks.tweens, "tweens");
    Lifecycle::RunLateUpdate();
    // Render slots are not an Event, so this runs without the catch in RaiseHook.
    s.hooks.render.Run();
    RoutineScheduler::Main().ResumeEndOfFrame();
    RaiseHook(s.hooks.endOfFrame, "endOfFrame");
    Lifecycle::ProcessDeferredDestroys();
    // The result decides whether this frame waits for the disk; without a loaded scene the bytes
    // are just handed over.
    const bool sceneLoaded = SceneManager::ProcessPending();
    Lifecycle::ProcessDeferredDestroys();
    FlushStores(sceneLoaded);
    Time::EndFrame();
}

void Engine::Pause(bool paused) {
    State& s = S();
    // Only the flag and the script hook depend on this: Step doesn't read paused, so whoever calls
    // Step decides whether frames go on.
    if (!s.initialized || s.paused == paused) return;
    s.paused = paused;
    for (const auto& ref : Lifecycle::EnabledScripts()) {
        // Looked up for each entry, since an earlier script's hook may have destroyed this one.
        if (Script* script = ref.Get()) {
            Lifecycle::Call(*script, "OnApplicationPause", [&] { script->OnApplicationPause(paused); });
        }
    }
}

bool Engine::isPaused() { return S().paused; }
// Sets a flag that Step doesn't look at; the loop around Step has to poll isQuitRequested().
void Engine::RequestQuit() { S().quitRequested = true; }
bool Engine::isQuitRequested() { return S().quitRequested; }

void Engine::Shutdown() {
    State& s = S();
    if (!s.initialized) return;
    // Raised first, so that every hook below sees isQuitting() and isTearingDown() as true. It
    // stays set after Shutdown until the next Init.
    s.quitting = true;
    RaiseHook(s.shuttingDown, "shuttingDown");
    for (const auto& ref : Lifecycle::EnabledScripts()) {
        if (Script* script = ref.Get()) {
            Lifecycle::Call(*script, "OnApplicationQuit", [&] { script->OnApplicationQuit(); });
        }
    }
    SceneManager::UnloadAllNow();
    Lifecycle::ProcessDeferredDestroys();
    // Comes after the unload, so writes made in OnDisable and OnDestroy are included, and waits
    // because no later frame would finish them.
    FlushStores(true);
    // Routines and delayed calls go after the objects, whose last hooks may still start or cancel
    // some.
    RoutineScheduler::Main().StopAll();
    DelayedCalls::Main().Clear();
    Resources::Clear();
    Lifecycle::Reset();
    s.initialized = false;
    s.playing = false;
}

FrameHooks& Engine::hooks() { return S().hooks; }
Event<>& Engine::initialized() { return S().initialized_; }
Event<>& Engine::shuttingDown() { return S().shuttingDown; }
const std::filesystem::path& Engine::assetsDir() { return S().assetsDir; }
const std::filesystem::path& Engine::dataDir() { return S().dataDir; }

bool Application::isPlaying() { return S().playing; }
bool Application::isQuitting() { return S().quitting; }
// Quitting counts too, so this also holds in the quit hooks, before any scene is unloaded.
bool Application::isTearingDown() { return S().tearingDown > 0 || S().quitting; }

} // namespace engine
