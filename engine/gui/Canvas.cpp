/*
 * Tracks the enabled canvases and works out what a canvas or object inherits from those above it.
 * Canvas questions climb the parent chain to the nearest enabled canvas, and from there to the
 * root or to the one that decides sorting. CanvasGroup questions share one upward walk that
 * multiplies alphas or looks for a group that says no. Results are computed afresh on each call.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/FastCast.h"
#include "engine/gui/UISystem.h"

ENGINE_REGISTER_TYPE(engine::Canvas, "engine.Canvas", engine::Script)
ENGINE_REGISTER_TYPE(engine::CanvasGroup, "engine.CanvasGroup", engine::Behaviour)

namespace engine {

namespace {
// Holds plain pointers, so a canvas must leave the list before it is gone. Both OnDisable and
// OnDestroy remove it, and removing an absent one does nothing.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
void Unregister(Canvas* c) { std::erase(Registry(), c); }

Canvas* CanvasFrom(const GameObject* g) {
    for (; g; g = g->parent()) {
        // A disabled canvas is passed over, so canvases below it attach to the next enabled one
        // further up.
        if (Canvas* c = FastGet<Canvas>(g); c && c->enabled() && !c->isBeingDestroyed()) return c;
    }
    return nullptr;
}
Canvas* ParentCanvas(const Canvas& c) { return CanvasFrom(c.gameObject() ? c.gameObject()->parent() : nullptr); }
} // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() {
    // rectTransform() is a cast of the object's transform and gives null while that is a plain
    // Transform.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}
void Canvas::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Canvas::OnDisable() { Unregister(this); }
void Canvas::OnDestroy() { Unregister(this); }

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // With root A (order 5), B inside it overriding with order 10 and C inside B, C climbs to B
    // and stops, so its renderOrder is 10.
    while (!c->overrideSorting) {
        Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c;
}

int Canvas::renderOrder() const { return sortingCanvas()->sortingOrder; }

float Canvas::effectiveScaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    // The root's factor counts, not that of a nested canvas. Zero or a negative factor reads as 1.
    return root->scaleFactor > 0.0f ? root->scaleFactor : 1.0f;
}

Rect Canvas::pixelRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const bool world = rootCanvas()->renderMode == RenderMode::WorldSpace;
    return UISystem::ScreenBounds(*rt, world ? UISystem::worldToScreen() : Matrix4x4{});
}

// --- CanvasGroup ---------------------------------------------------------------------

namespace {
// Returning false from f ends the walk at once. ignoreParentGroups ends it only after the other
// groups on the same object have been visited.
template <class F> void WalkGroups(const GameObject* object, F f) {
    for (const GameObject* g = object; g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            const auto* group = FastCast<CanvasGroup>(c.get());
            if (!group || !group->enabled()) continue;
            if (!f(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // A group of 0.5 inside another of 0.5 gives 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Plain assignment is enough, because the walk ends at the first group that says false and
        // no later one can overwrite it.
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

} // namespace engine
