#pragma once
// What an object fader needs of renderers and colliders, reached through functions that
// default to the engine's renderers and 2D colliders (tests may replace them). An unset
// function finds nothing.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace Tolvane::UI {

struct RendererLink {
    // Renderers (and 3D colliders) of the object, or of the object and its children.
    std::function<std::vector<engine::Behaviour*>(engine::GameObject&, bool withChildren)> collectRenderers;
    std::function<std::vector<engine::Behaviour*>(engine::GameObject&, bool withChildren)> collectColliders;
    // Writes a float into the renderer's property override block.
    std::function<void(engine::Behaviour&, const char* property, float value)> setFloat;

    static RendererLink& Current();
};

} // namespace Tolvane::UI
