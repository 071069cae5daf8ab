/*
 * Turns pointer, selection and move events into three flags, derives one state from them and shows
 * it as a tint. The handlers change a flag and then call DoStateTransition, which works the state
 * out afresh, so no state is stored that could go stale. Enabled controls also stand in a shared
 * list, which FindSelectable searches when a move event asks for a neighbour. Selection itself is
 * held by the event system: Select only requests it, and hasSelection_ changes when OnSelect or
 * OnDeselect arrives.
 */
#include "engine/gui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"

ENGINE_REGISTER_TYPE(engine::Selectable, "engine.Selectable", engine::Script)

namespace engine {

namespace {
std::vector<Selectable*>& List() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    // It holds plain pointers that stay valid because OnDisable takes them out.
    static std::vector<Selectable*> v;
    return v;
}
} // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return List(); }

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Guards against a double entry if enabling runs twice.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    DoStateTransition();
}

void Selectable::OnDisable() {
    std::erase(List(), this);
    // Exit and up events may not reach a disabled control, so the flags are cleared here to avoid
    // coming back hovered or pressed.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    DoStateTransition();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

// Also gives up the selection and refreshes the tint; writing the interactable field directly does
// neither.
void Selectable::SetInteractable(bool v) {
    interactable = v;
    if (!v) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    DoStateTransition();
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, and
// pressing it shows Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition() {
    Graphic* g = targetGraphic.Get();
    // With Transition::None the graphic keeps the tint it has.
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    case SelectionState::Normal: break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    DoStateTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    DoStateTransition();
}
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    Select();
    pointerDown_ = true;
    DoStateTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable, so a control switched off during a press still loses its
    // pressed flag.
    pointerDown_ = false;
    DoStateTransition();
}
void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    DoStateTransition();
}
void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    DoStateTransition();
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    const auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (!rt) return nullptr;
    // Measured between rect centres in world space, so different pivots and parents do not skew
    // the comparison.
    const Vector3 here = rt->TransformPoint({rt->rect().center().x, rt->rect().center().y, 0.0f});
    const Vector2 dir = direction.normalized();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : List()) {
        if (s == this || !s->IsInteractable() || !s->isActiveAndEnabled()) continue;
        const auto* srt = dynamic_cast<const RectTransform*>(s->transform());
        if (!srt) continue;
        const Vector3 there = srt->TransformPoint({srt->rect().center().x, srt->rect().center().y, 0.0f});
        const Vector2 d{there.x - here.x, there.y - here.y};
        const float along = Vector2::Dot(dir, d);
        // Drops controls behind or exactly beside this one, and also one at the same centre, whose
        // zero distance would break the division below.
        if (along <= 0.0f) continue;
        // Favour controls straight ahead and near: the cosine over the distance.
        const float score = along / d.sqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::OnMove(AxisEventData& e) {
    if (e.moveDir == MoveDirection::None) return;
    if (Selectable* next = FindSelectable(e.moveVector)) {
        // The event is marked used only when a neighbour was found.
        e.Use();
        next->Select();
    }
}

} // namespace engine
