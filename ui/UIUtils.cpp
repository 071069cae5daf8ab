/*
 * Works out scroll positions for UI elements and answers questions about whether UI can be used or
 * is under the pointer. The scroll functions bring rectangles into the viewport's local space,
 * measure how far a target is from the wanted point, and convert that distance into the 0 to 1
 * range of the scroll position. They read the current layout, so it must be up to date before they
 * are called. UIIgnoreMask is separate: it turns off masking for one graphic while enabled.
 */
#include "ui/UIUtils.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "foundation/math/VectorUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::UIIgnoreMask, "Tolvane.UIIgnoreMask", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UIMessage, "Tolvane.UIMessage", engine::Script)

namespace Tolvane {

// Takes the smallest axis-aligned box around the four corners in the target's space, so a rotated
// source gives a box larger than itself.
UiBox UIUtils::TransformBoundsTo(const engine::RectTransform* source, const engine::Transform* target) {
    if (!source || !target) return {};
    engine::Vector3 corners[4];
    source->GetWorldCorners(corners);
    const float big = std::numeric_limits<float>::max();
    // Starts inverted so that the first corner replaces every bound. The lower seed is -max
    // because numeric_limits<float>::min() is a tiny positive number.
    UiBox box{{big, big, big}, {-big, -big, -big}};
    const engine::Matrix4x4 toLocal = target->worldToLocalMatrix();
    for (const engine::Vector3& c : corners) {
        const engine::Vector3 p = toLocal.MultiplyPoint3x4(c);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

// A scroll view without its own viewport is measured by its own rectangle. The scrollRect must not
// be null here; the callers check it first.
const engine::RectTransform* UIUtils::Viewport(const engine::ScrollRect* scrollRect) {
    if (const engine::RectTransform* v = scrollRect->viewport.Get()) return v;
    return dynamic_cast<const engine::RectTransform*>(scrollRect->transform());
}

float UIUtils::NormalizeScrollDistance(const engine::ScrollRect* scrollRect, int axis, float distance) {
    if (!scrollRect) return 0.0f;
    const engine::RectTransform* view = Viewport(scrollRect);
    if (!view) return 0.0f;
    const engine::Vector2 viewSize = view->rect().size();
    const UiBox content = TransformBoundsTo(scrollRect->content.Get(), view->transform());
    // Only the part of the content that exceeds the view can scroll. With content 1000 wide, a
    // view of 400 and a distance of 150, the result is 150 / 600 = 0.25.
    const float room = axis == 0 ? content.size().x - viewSize.x : content.size().y - viewSize.y;
    // Content that fits its view has nothing to scroll; dividing would give NaN or infinity.
    if (!(room > 0.0f)) return 0.0f;
    return distance / room;
}

void UIUtils::ScrollToCenter(engine::ScrollRect* scrollRect, const engine::RectTransform* target, int axis) {
    if (!scrollRect || !target) return;
    const engine::RectTransform* view = Viewport(scrollRect);
    if (!view) return;
    const engine::Vector2 viewCenter = view->rect().center();
    const UiBox box = TransformBoundsTo(target, view->transform());
    if (axis == 1) {
        // For a view centre at 0, a target centre at -150 and 600 units of room, d is 0.25, so a
        // position of 1 becomes 0.75 and the content moves up. The clamp stops targets near an end
        // from scrolling past it.
        const float d = NormalizeScrollDistance(scrollRect, 1, viewCenter.y - box.center().y);
        scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->verticalNormalizedPosition() - d, 0.0f, 1.0f));
    } else {
        const float d = NormalizeScrollDistance(scrollRect, 0, viewCenter.x - box.center().x);
        scrollRect->SetHorizontalNormalizedPosition(
            std::clamp(scrollRect->horizontalNormalizedPosition() - d, 0.0f, 1.0f));
    }
}

void UIUtils::ScrollToTop(engine::ScrollRect* scrollRect, int axis) {
    if (!scrollRect) return;
    if (axis == 1)
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    else
        scrollRect->SetHorizontalNormalizedPosition(1.0f);
}

// Finds the scroll position that puts a chosen point of the target on a chosen point of the view;
// offsets run from 0 at the left or bottom to 1 at the right or top. With both y offsets 1, a view
// top at 200, a target top at -250 and 600 units of room, the distance is 450, or 0.75, so a
// position of 1 becomes 0.25.
engine::Vector2 UIUtils::GetScrollAmountWithOffset(const engine::ScrollRect* scrollRect,
                                                   const engine::RectTransform* target,
                                                   engine::Vector2 normalizedViewOffset,
                                                   engine::Vector2 normalizedContentOffset) {
    if (!scrollRect) return {};
    const engine::Vector2 present = scrollRect->normalizedPosition();
    const engine::RectTransform* view = Viewport(scrollRect);
    // Returning the present position means that a caller applying the result leaves the view where
    // it is.
    if (!view || !target) return present;
    const UiBox box = TransformBoundsTo(target, view->transform());
    const engine::Rect r = view->rect();
    const engine::Vector2 viewPoint(engine::Mathf::Lerp(r.xMin(), r.xMax(), normalizedViewOffset.x),
                                    engine::Mathf::Lerp(r.yMin(), r.yMax(), normalizedViewOffset.y));
    const engine::Vector2 contentPoint(engine::Mathf::Lerp(box.min.x, box.max.x, normalizedContentOffset.x),
                                       engine::Mathf::Lerp(box.min.y, box.max.y, normalizedContentOffset.y));
    const engine::Vector2 d = viewPoint - contentPoint;
    const engine::Vector2 amount(present.x - NormalizeScrollDistance(scrollRect, 0, d.x),
                                 present.y - NormalizeScrollDistance(scrollRect, 1, d.y));
    return VectorUtils::Clamp(amount, engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
}

float UIUtils::GetScrollAmountWithOffset(const engine::ScrollRect* scrollRect, const engine::RectTransform* target,
                                         int axis, float normalizedViewOffset, float normalizedContentOffset) {
    const engine::Vector2 amount =
        GetScrollAmountWithOffset(scrollRect, target, engine::Vector2(normalizedViewOffset, normalizedViewOffset),
                                  engine::Vector2(normalizedContentOffset, normalizedContentOffset));
    return axis == 0 ? amount.x : amount.y;
}

// Both axes are computed but only the chosen one is applied, so the other keeps its position.
void UIUtils::ScrollToContent(engine::ScrollRect* scrollRect, const engine::RectTransform* target, int axis,
                              float normalizedViewOffset, float normalizedContentOffset) {
    if (!scrollRect || !target) return;
    const engine::Vector2 amount =
        GetScrollAmountWithOffset(scrollRect, target, engine::Vector2(normalizedViewOffset, normalizedViewOffset),
                                  engine::Vector2(normalizedContentOffset, normalizedContentOffset));
    if (axis != 0)
        scrollRect->SetVerticalNormalizedPosition(amount.y);
    else
        scrollRect->SetHorizontalNormalizedPosition(amount.x);
}

// Walks from the object up through its parents. A group that is not interactable settles the
// answer as false, and one that ignores parent groups ends the walk with what was found so far.
// With no blocking group, or a null transform, the answer is true.
bool UIUtils::GetIsObjectInteractable(const engine::Transform* transform) {
    bool interactable = true;
    for (const engine::Transform* t = transform; t; t = t->parent()) {
        m_CanvasGroupCache = t->gameObject()->GetComponents<engine::CanvasGroup>();
        bool stop = false;
        for (const engine::CanvasGroup* group : m_CanvasGroupCache) {
            if (!group->interactable) interactable = false;
            // Stops the climb but not this loop, so a disabled group on the same object still
            // counts beside one that ignores its parents.
            if (!group->interactable || group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    // The list lives outside this function, so it is emptied to keep no group pointers between
    // calls.
    m_CanvasGroupCache.clear();
    return interactable;
}

bool UIUtils::IsPointerOverUIObject() {
    engine::EventSystem* system = engine::EventSystem::current();
    if (!system) return false;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector2 position(mouse.x, mouse.y);
    // While a finger is down, the first touch replaces the mouse position.
    if (engine::Input::touchCount() > 0) position = engine::Input::GetTouch(0).position;
    return system->IsScreenPointOverGameObject(position);
}

// The graphic's own setting is saved before it is overwritten, so that OnDisable can put it back;
// a change made to maskable in between is lost.
void UIIgnoreMask::OnEnable() {
    _cachedGraphic = GetComponent<engine::Graphic>();
    if (engine::Graphic* g = _cachedGraphic.Get()) {
        _cachedMaskableAttr = g->maskable;
        g->maskable = false;
    }
}

void UIIgnoreMask::OnDisable() {
    if (engine::Graphic* g = _cachedGraphic.Get()) g->maskable = _cachedMaskableAttr;
}

} // namespace Tolvane
