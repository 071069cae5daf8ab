#pragma once
// The application driver: boots the engine on an assets folder and a clock, runs one
// frame per Step, dispatches pause and quit, and shuts down. Also the Application
// flags game code reads, and the hook slots other modules fill (input, physics,
// UI, tweens, rendering).
//
// One frame (Step):
//   1 hooks.sampleInput      2 pending Starts, then fixed steps: FixedUpdate, hooks.physicsStep,
//   hooks.contacts            3 hooks.uiDispatch, Update    4 delayed calls, routines (after Update)
//   5 hooks.tweens            6 LateUpdate                  7 hooks.render (cameras, canvases, overlays)
//   8 end-of-frame routines, hooks.endOfFrame               9 deferred destroys, pending scene changes,
//   the destroys those caused  10 the stores' pending bytes handed to the writer thread, then
//   hooks.flushStores; after a scene load, a wait until they are on disk
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/RenderSlots.h"
#include "engine/core/Time.h"

namespace engine {

// Slots for the other modules. Subscribe (or Add, for render) and keep the token.
struct FrameHooks {
    Event<> sampleInput;
    Event<> physicsStep; // once per fixed step, after FixedUpdate
    Event<> contacts;    // once per fixed step, after the physics step
    Event<> uiDispatch;  // before Update
    Event<> tweens;      // after routines, before LateUpdate
    RenderSlots render;  // after LateUpdate: cameras by depth, canvases by order, overlays
    Event<> endOfFrame;  // after end-of-frame routines, before deferred destroys
    // Last of all, after deferred destroys and the scene change (and at shutdown):
    // stores that hold writes in memory (the save file) write them out here, so
    // what OnDestroy wrote lands in the same frame. The preference store flushes
    // just before.
    Event<> flushStores;
};

struct EngineOptions {
    std::filesystem::path assetsDir; // holds build.json, Scenes/, Resources/
    std::shared_ptr<IClock> clock;   // null: a ManualClock
    std::filesystem::path dataDir;   // persistent data folder (may be empty)
};

class Engine {
public:
    // Resets every engine state, reads assets/build.json and makes an empty scene
    // "Untitled" active so code-built objects have a home, and switches the data folder
    // (the preference store follows it). False when the assets folder is missing or the
    // data folder cannot be made (logged; the engine still runs).
    static bool Init(const EngineOptions& options);
    static bool Init(const std::filesystem::path& assetsDir, std::shared_ptr<IClock> clock);
    static bool isInitialized();
    // Loads build index 0 now (single mode). False when there is none or it failed.
    static bool LoadFirstScene();
    // Loads a scene of the build list now (single mode).
    static bool LoadScene(std::string_view name);
    // The subfolder of the data folder that demo scenes run on.
    static constexpr std::string_view DEMO_DATA_FOLDER = "demos";
    // Opens a scene by name as the program's first scene. A demo scene (marked "demo" in
    // build.json) first moves the data folder to DEMO_DATA_FOLDER below the current one, so
    // what it writes and resets never touches the player's save or preferences. False when
    // that folder cannot be made (nothing is loaded then) or the load failed.
    static bool OpenScene(std::string_view name);
    // Runs one frame.
    static void Step();
    // OnApplicationPause(paused) to every active script; repeated values are ignored.
    static void Pause(bool paused);
    static bool isPaused();
    // Asks the driver to stop: isQuitRequested() turns true; Shutdown does the rest.
    static void RequestQuit();
    static bool isQuitRequested();
    // OnApplicationQuit to every active script, then destroys every object (each
    // OnDisable/OnDestroy once), routines, delayed calls and cached assets.
    static void Shutdown();

    static FrameHooks& hooks();
    // Raised at the end of Init / the start of Shutdown (modules reset their state).
    static Event<>& initialized();
    static Event<>& shuttingDown();

    static const std::filesystem::path& assetsDir();
    static const std::filesystem::path& dataDir();
};

// Flags for game code.
class Application {
public:
    // True between Init and the end of Shutdown.
    static bool isPlaying();
    // True from the start of Shutdown (after quit was asked or the driver stops).
    static bool isQuitting();
    // True while a scene is being torn down (single load, unload, shutdown): code must
    // not create objects then.
    static bool isTearingDown();
    static void Quit() { Engine::RequestQuit(); }
    static const std::filesystem::path& persistentDataPath() { return Engine::dataDir(); }
};

} // namespace engine
