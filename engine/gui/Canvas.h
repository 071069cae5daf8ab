#pragma once
// Canvas: the root of a piece of UI and the unit that is sorted and drawn. A screen
// canvas spans the screen (its rect is the screen size over its scale factor); a
// world canvas is placed by its own transform. A nested canvas with override sorting
// draws on its own at its sorting order; otherwise it draws with its parent canvas.
// A nested canvas switched off hides (and takes out of ray casts) everything below it.
//
// CanvasGroup: alpha, interactivity and ray-cast blocking for a whole subtree.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Script {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Pixels per UI unit of a screen canvas (a CanvasScaler on the canvas decides it when present).
    float scaleFactor = 1.0f;
    int sortingOrder = 0;
    // A nested canvas with this set sorts by its own order instead of its parent's.
    bool overrideSorting = false;
    // Distance of a camera canvas from its camera (kept for the camera's mapping).
    float planeDistance = 100.0f;
    // The camera a camera canvas is drawn for; screen overlays do not use it.
    Ref<Camera> worldCamera;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas this one draws with: itself when root or overriding, else its parent's.
    const Canvas* sortingCanvas() const;
    // The order it draws in (overriding or root: its own, else its parent's).
    int renderOrder() const;
    // Pixels per unit of the canvas this one draws with.
    float effectiveScaleFactor() const;
    // The rect on screen, in pixels.
    Rect pixelRect() const;
    // Graphics in draw order from the last build (own, not those of overriding nested canvases).
    const std::vector<Graphic*>& graphics() const { return graphics_; }

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void VisitFields(FieldVisitor& v) {
        v.Field("renderMode", renderMode);
        v.Field("scaleFactor", scaleFactor);
        v.Field("sortingOrder", sortingOrder);
        v.Field("overrideSorting", overrideSorting);
        v.Field("planeDistance", planeDistance);
        v.Field("worldCamera", worldCamera);
    }

private:
    friend class CanvasBuilder;
    std::vector<Graphic*> graphics_;
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one have no say in its subtree.
    bool ignoreParentGroups = false;

    // Product of the enabled groups' alphas from this object up (stopping at a group
    // that ignores its parents).
    static float GroupAlpha(const GameObject* object);
    // False when an enabled group from this object up switches interaction off.
    static bool GroupsAllowInteraction(const GameObject* object);
    static bool GroupsAllowRaycasts(const GameObject* object);

    void VisitFields(FieldVisitor& v) {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
        v.Field("ignoreParentGroups", ignoreParentGroups);
    }
};

} // namespace engine
