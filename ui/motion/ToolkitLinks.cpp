#include "ui/motion/ToolkitLinks.h"

#include <cstring>

#include "engine/motion/TweenTargets.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace Tolvane::UI {

namespace {
template <class T> std::vector<engine::Behaviour*> Collect(engine::GameObject& go, bool withChildren) {
    std::vector<engine::Behaviour*> out;
    for (T* t : withChildren ? go.GetComponentsInChildren<T>(true) : go.GetComponents<T>()) out.push_back(t);
    return out;
}

// The engine's renderers take a fader's "_Alpha" as the alpha of their tint; the game is 2D,
// so its colliders are the 2D ones.
RendererLink RenderersOfTheEngine() {
    RendererLink link;
    link.collectRenderers = Collect<engine::Renderer>;
    link.collectColliders = Collect<engine::Collider2D>;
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
