#pragma once
// What the faders need of the UI toolkit's canvas groups and canvases and of the
// renderers and colliders, reached through functions set at start. The renderers'
// functions default to the engine's renderers; the canvas group's are set by the UI
// toolkit's adapter. An unset function finds nothing, so a fader without its module
// simply has no target.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace Tolvane::UI {

struct CanvasGroupLink {
    std::function<engine::Component*(engine::GameObject&)> findGroup;
    std::function<float(const engine::Component&)> alpha;
    std::function<void(engine::Component&, float)> setAlpha;
    std::function<void(engine::Component&, bool)> setInteractable;
    std::function<void(engine::Component&, bool)> setBlocksRaycasts;
    // The canvas on the object itself (not a parent's), if any.
    std::function<engine::Behaviour*(engine::GameObject&)> findCanvas;

    static CanvasGroupLink& Current();
};

struct RendererLink {
    // Renderers (and 3D colliders) of the object, or of the object and its children.
    std::function<std::vector<engine::Behaviour*>(engine::GameObject&, bool withChildren)> collectRenderers;
    std::function<std::vector<engine::Behaviour*>(engine::GameObject&, bool withChildren)> collectColliders;
    // Writes a float into the renderer's property override block.
    std::function<void(engine::Behaviour&, const char* property, float value)> setFloat;

    static RendererLink& Current();
};

} // namespace Tolvane::UI
