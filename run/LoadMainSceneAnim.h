#pragma once
// Bound to the end of the fade-in animation: ends the run and reloads "Main".
#include "engine/core/Component.h"

class LoadMainSceneAnim : public engine::Script {
public:
    void Load();
};
