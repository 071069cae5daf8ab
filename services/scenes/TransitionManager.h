#pragma once
// STAND-IN for the screen-transition manager: loads the scene with no visible
// overlay and reports completion as the real transition would at its end. The
// screen-transition feature replaces this.
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Color.h"

namespace Tolvane {

enum class TransitionFill { Full = 0 };
enum class TransitionEase { Linear = 0 };

class TransitionManager {
public:
    static void LoadSceneTransition(const std::string& sceneName, engine::LoadSceneMode loadMode, float duration,
                                    TransitionFill fill, engine::Color color, TransitionEase ease,
                                    std::function<void()> onSceneLoaded, std::function<void()> onCompleted,
                                    bool realTime);
};

} // namespace Tolvane
