#include "ui/motion/ToolkitLinks.h"

#include <cstring>

#include "engine/motion/TweenTargets.h"
#include "engine/render/Renderer.h"

namespace Tolvane::UI {

CanvasGroupLink& CanvasGroupLink::Current() {
    static CanvasGroupLink link;
    return link;
}

namespace {
// The engine's renderers take a fader's "_Alpha" as the alpha of their tint.
RendererLink RenderersOfTheEngine() {
    RendererLink link;
    link.collectRenderers = [](engine::GameObject& go, bool withChildren) {
        std::vector<engine::Behaviour*> out;
        for (engine::Renderer* r :
             withChildren ? go.GetComponentsInChildren<engine::Renderer>(true) : go.GetComponents<engine::Renderer>()) {
            out.push_back(r);
        }
        return out;
    };
    link.setFloat = [](engine::Behaviour& renderer, const char* property, float value) {
        if (std::strcmp(property, "_Alpha") == 0) engine::TweenTargets::SetAlpha(renderer, value);
    };
    return link;
}
} // namespace

RendererLink& RendererLink::Current() {
    static RendererLink link = RenderersOfTheEngine();
    return link;
}

} // namespace Tolvane::UI
