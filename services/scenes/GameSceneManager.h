#pragma once
// The one place outside the boot that loads, unloads and reloads scenes: the
// engine's operations wrapped in routines on the time service, so a load
// outlives the scene that asked for it, with progress and completion callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace Tolvane {

enum class UnloadSceneOptions { None = 0, UnloadAllEmbeddedSceneObjects = 1 };

class GameSceneManager {
public:
    using ProgressCallback = std::function<void(float)>;
    using Callback = std::function<void()>;

    static void ReloadActiveScene();
    // The same after `waitSeconds` of real time.
    static void ReloadActiveScene(float waitSeconds);
    static void LoadScene(const std::string& sceneName, engine::LoadSceneMode loadMode, bool useTransition,
                          Callback onCompleted);
    static engine::RoutineHandle LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode loadMode,
                                                ProgressCallback onProgressChanged, Callback onCompleted);
    static engine::RoutineHandle UnloadSceneAsync(const std::string& sceneName, UnloadSceneOptions unloadOptions,
                                                  ProgressCallback onProgressChanged, Callback onCompleted);
    static engine::RoutineHandle ReloadSceneAsync(const std::string& sceneName, engine::LoadSceneMode loadMode,
                                                  UnloadSceneOptions unloadOptions, Callback onCompleted);
    // True when some loaded scene's name contains `sceneName`.
    static bool IsSceneLoaded(const std::string& sceneName);
    // The engine's unload of that scene, or null when IsSceneLoaded finds no match.
    static std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& sceneName);
};

// Questions about the loaded scenes.
class SceneUtils {
public:
    static std::vector<engine::Scene*> GetAllActiveScenes();
    static bool IsSceneLoaded(const std::string& sceneName);
    static bool IsSceneLoaded(int buildIndex);
};

} // namespace Tolvane
