#include "services/scenes/TransitionManager.h"

#include "services/scenes/GameSceneManager.h"

namespace Tolvane {

void TransitionManager::LoadSceneTransition(const std::string& sceneName, engine::LoadSceneMode loadMode, float,
                                            TransitionFill, engine::Color, TransitionEase,
                                            std::function<void()> onSceneLoaded, std::function<void()> onCompleted,
                                            bool) {
    GameSceneManager::LoadSceneAsync(sceneName, loadMode, nullptr,
                                     [onSceneLoaded = std::move(onSceneLoaded), onCompleted = std::move(onCompleted)] {
                                         if (onSceneLoaded) onSceneLoaded();
                                         if (onCompleted) onCompleted();
                                     });
}

} // namespace Tolvane
