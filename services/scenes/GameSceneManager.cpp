/*
 * Runs scene loads, unloads and reloads as routines started on TimeManager, and answers which
 * scenes are loaded. The load and unload routines hand the engine's operation to FollowOperation,
 * which reports progress and then completion; a reload chains the two. LoadScene goes through
 * TransitionManager instead when a transition is wanted and something listens for it. The
 * immediate ReloadActiveScene and the one-argument UnloadSceneAsync call the engine directly,
 * without a routine.
 */
#include "services/scenes/GameSceneManager.h"

#include "engine/core/Log.h"
#include "services/scenes/TransitionManager.h"
#include "services/time/TimeManager.h"

namespace Tolvane {
namespace {

// Progress only in frames the operation is not yet done; completion one frame after.
engine::Routine FollowOperation(std::shared_ptr<engine::AsyncOperation> operation,
                                GameSceneManager::ProgressCallback onProgressChanged,
                                GameSceneManager::Callback onCompleted) {
    // Without an operation neither callback runs, but the routine still ends, so a reload whose
    // unload gave none goes on to its load.
    if (!operation) co_return;
    while (!operation->isDone()) {
        if (onProgressChanged) onProgressChanged(operation->progress());
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    if (onCompleted) onCompleted();
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle by the time the body uses it.
engine::Routine LoadRoutine(std::string sceneName, engine::LoadSceneMode loadMode,
                            GameSceneManager::ProgressCallback onProgressChanged,
                            GameSceneManager::Callback onCompleted) {
    co_await FollowOperation(engine::SceneManager::LoadSceneAsync(sceneName, loadMode), std::move(onProgressChanged),
                             std::move(onCompleted));
}

engine::Routine UnloadRoutine(std::string sceneName, GameSceneManager::ProgressCallback onProgressChanged,
                              GameSceneManager::Callback onCompleted) {
    co_await FollowOperation(engine::SceneManager::UnloadSceneAsync(sceneName), std::move(onProgressChanged),
                             std::move(onCompleted));
}

engine::Routine ReloadRoutine(std::string sceneName, engine::LoadSceneMode loadMode,
                              GameSceneManager::Callback onCompleted) {
    // The unload is waited for before the load begins, and it gets no callbacks, so onCompleted
    // runs once, after the new load.
    co_await TimeManager::Start(UnloadRoutine(sceneName, nullptr, nullptr));
    co_await engine::NextFrame();
    co_await TimeManager::Start(LoadRoutine(sceneName, loadMode, nullptr, std::move(onCompleted)));
}

} // namespace

void GameSceneManager::ReloadActiveScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) return;
    // Single mode replaces all loaded scenes, so scenes added beside the active one go too.
    engine::SceneManager::LoadScene(active->buildIndex(), engine::LoadSceneMode::Single);
}

void GameSceneManager::ReloadActiveScene(float waitSeconds) {
    // The active scene is looked up when the delay ends, so a scene change during the wait means
    // the new scene is the one reloaded.
    TimeManager::Invoke([] { ReloadActiveScene(); }, waitSeconds);
}

void GameSceneManager::LoadScene(const std::string& sceneName, engine::LoadSceneMode loadMode, bool useTransition,
                                 Callback onCompleted) {
    // Without a transition panel the request would be dropped and the scene never
    // loaded: load it plainly then.
    if (useTransition && TransitionManager::transitionShowEvent.HasSubscribers()) {
        // onCompleted is handed over as the transition's own completion, while the scene-loaded
        // callback before it stays null.
        TransitionManager::LoadSceneTransition(sceneName, loadMode, 0.5f, TransitionVisual::FullFill,
                                               engine::Color(0, 0, 0, 1), engine::Ease::Linear, nullptr,
                                               std::move(onCompleted), true);
        return;
    }
    TimeManager::Start(LoadRoutine(sceneName, loadMode, nullptr, std::move(onCompleted)));
}

engine::RoutineHandle GameSceneManager::LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode loadMode,
                                                       ProgressCallback onProgressChanged, Callback onCompleted) {
    return TimeManager::Start(LoadRoutine(sceneName, loadMode, std::move(onProgressChanged), std::move(onCompleted)));
}

engine::RoutineHandle GameSceneManager::UnloadSceneAsync(const std::string& sceneName, UnloadSceneOptions,
                                                         ProgressCallback onProgressChanged, Callback onCompleted) {
    return TimeManager::Start(UnloadRoutine(sceneName, std::move(onProgressChanged), std::move(onCompleted)));
}

engine::RoutineHandle GameSceneManager::ReloadSceneAsync(const std::string& sceneName, engine::LoadSceneMode loadMode,
                                                         UnloadSceneOptions, Callback onCompleted) {
    return TimeManager::Start(ReloadRoutine(sceneName, loadMode, std::move(onCompleted)));
}

bool GameSceneManager::IsSceneLoaded(const std::string& sceneName) {
    for (engine::Scene* scene : SceneUtils::GetAllActiveScenes()) {
        // A partial match is enough: asking for "Level1" is also true while "Level10" is loaded.
        // SceneUtils::IsSceneLoaded compares whole names instead.
        if (scene->name.find(sceneName) != std::string::npos) return true;
    }
    return false;
}

std::shared_ptr<engine::AsyncOperation> GameSceneManager::UnloadSceneAsync(const std::string& sceneName) {
    if (!IsSceneLoaded(sceneName)) return nullptr;
    return engine::SceneManager::UnloadSceneAsync(sceneName);
}

// "Active" here covers the engine's whole list of scenes, not just the single one that
// GetActiveScene returns.
std::vector<engine::Scene*> SceneUtils::GetAllActiveScenes() {
    std::vector<engine::Scene*> scenes;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) scenes.push_back(engine::SceneManager::GetSceneAt(i));
    return scenes;
}

bool SceneUtils::IsSceneLoaded(const std::string& sceneName) {
    for (engine::Scene* scene : GetAllActiveScenes()) {
        if (scene->name == sceneName) return true;
    }
    return false;
}

bool SceneUtils::IsSceneLoaded(int buildIndex) {
    for (engine::Scene* scene : GetAllActiveScenes()) {
        if (scene->buildIndex() == buildIndex) return true;
    }
    return false;
}

} // namespace Tolvane
