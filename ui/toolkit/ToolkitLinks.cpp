// Points the faders' links at the UI toolkit's canvas groups and canvases.
#include "ui/motion/ToolkitLinks.h"
#include "engine/gui/Canvas.h"

namespace {

// The constant's value carries no information; it exists so that the lambda runs once during
// static initialization and fills in the shared link without anyone having to call it.
[[maybe_unused]] const bool LINKED = [] {
    auto& link = Tolvane::UI::CanvasGroupLink::Current();
    link.findGroup = [](engine::GameObject& go) -> engine::Component* {
        return go.GetComponent<engine::CanvasGroup>();
    };
    // The casts here and below are unchecked, so these accessors must be given a component that
    // findGroup returned.
    link.alpha = [](const engine::Component& c) { return static_cast<const engine::CanvasGroup&>(c).alpha; };
    link.setAlpha = [](engine::Component& c, float a) { static_cast<engine::CanvasGroup&>(c).alpha = a; };
    link.setInteractable = [](engine::Component& c, bool b) { static_cast<engine::CanvasGroup&>(c).interactable = b; };
    link.setBlocksRaycasts = [](engine::Component& c, bool b) {
        static_cast<engine::CanvasGroup&>(c).blocksRaycasts = b;
    };
    link.findCanvas = [](engine::GameObject& go) -> engine::Behaviour* { return go.GetComponent<engine::Canvas>(); };
    return true;
}();

} // namespace
