/*
 * Turns a frame's pointer and key state into calls on handler components. Enabled raycasters and
 * event systems register themselves in two static lists, and the engine's UI hook runs Process on
 * the latest enabled system. Process updates the canvases, sends keys to the selected object,
 * ray-casts the pointer, and then works through press, enter and exit, drag, release and scroll.
 * These steps share pointer_, which carries the pressed, dragged and hovered objects from one
 * frame to the next, so their order matters.
 */
#include "engine/gui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/UISystem.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_TYPE(engine::EventSystem, "engine.EventSystem", engine::Script)
ENGINE_REGISTER_TYPE(engine::GraphicRaycaster, "engine.GraphicRaycaster", engine::Script)

namespace engine {

namespace {
// A function-local static is built on first use, so the list is ready whatever the order of static
// initialisation. It holds raw pointers; OnDisable takes them out.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> v;
    return v;
}
std::vector<GraphicRaycaster*>& Raycasters() {
    static std::vector<GraphicRaycaster*> v;
    return v;
}
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* g) {
    for (; g; g = g->parent()) {
        if (g == ancestor) return true;
    }
    return false;
}
} // namespace

// A component that is not a Behaviour has no enabled state and counts as live. Execute asks again
// just before each call, because an earlier handler may have disabled or destroyed a later one.
bool ExecuteEvents::IsLive(const Component* c) {
    if (c->isBeingDestroyed()) return false;
    const auto* b = FastCast<Behaviour>(c);
    return !b || b->isActiveAndEnabled();
}

// --- GraphicRaycaster ----------------------------------------------------------------

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Raycasters(); }
void GraphicRaycaster::OnEnable() {
    // The search keeps a raycaster from being listed twice, which would repeat all its hits.
    if (std::find(Raycasters().begin(), Raycasters().end(), this) == Raycasters().end()) Raycasters().push_back(this);
}
void GraphicRaycaster::OnDisable() { std::erase(Raycasters(), this); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    const Canvas* own = GetComponent<Canvas>();
    if (!own || !own->isActiveAndEnabled()) return;
    // The entries belong to the canvas that does the sorting, which may not be this one. The
    // ancestor test below then keeps only graphics in this raycaster's own subtree.
    const Canvas* sorting = own->sortingCanvas();
    const Vector2 p = eventData.position;
    const std::vector<Canvas*> order = UISystem::SortedCanvases();
    const auto at = std::find(order.begin(), order.end(), sorting);
    // A canvas missing from the sorted order gets -1 and so ranks behind all the listed ones.
    const int canvasIndex = at == order.end() ? -1 : static_cast<int>(at - order.begin());
    for (const CanvasEntry& e : UISystem::EntriesOf(sorting)) {
        const Graphic* g = e.graphic;
        if (!g->raycastTarget || !g->isActiveAndEnabled() || g->isBeingDestroyed()) continue;
        if (!IsAncestorOrSelf(gameObject(), g->gameObject())) continue;
        if (e.clipped && !e.clip.Contains(p)) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        // Taking the screen point into the graphic's local space lets a rotated or scaled rect be
        // tested as a plain one. The edges count as inside.
        const Vector3 local = e.toScreen.inverse().MultiplyPoint3x4({p.x, p.y, 0.0f});
        const Rect r = rt->rect();
        if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) continue;
        if (!g->Raycast({local.x, local.y})) continue;
        if (!CanvasGroup::GroupsAllowRaycasts(g->gameObject())) continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.graphic = const_cast<Graphic*>(g);
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.sortingOrder = sorting->sortingOrder;
        hit.depth = g->depth();
        hit.canvasIndex = canvasIndex;
        hit.screenPosition = p;
        results.push_back(hit);
    }
}

// --- EventSystem ---------------------------------------------------------------------

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
    // Removing before adding moves a re-enabled system to the back, which is where current()
    // looks. When it is disabled, the one enabled before it takes over.
    std::erase(Systems(), this);
    Systems().push_back(this);
}
void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    // Objects under the pointer get their exit now, since this system may not be processed again.
    HandleEnterExit(nullptr);
}
void EventSystem::Start() {
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A handler that changes the selection from inside OnDeselect or OnSelect is ignored, which
    // prevents endless recursion. During OnDeselect the old object is still the current selection;
    // by OnSelect the new one is.
    if (selecting_) return;
    selecting_ = true;
    if (selected != selected_.Get()) {
        BaseEventData e(this);
        ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
        selected_ = selected;
        BaseEventData s(this);
        ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(s); });
    }
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Iterates over a copy, so a change to the registered raycasters cannot invalidate the loop.
    const std::vector<GraphicRaycaster*> casters = GraphicRaycaster::All();
    for (const GraphicRaycaster* r : casters) {
        if (r->isActiveAndEnabled()) r->Raycast(eventData, results);
    }
    // Canvas order outranks depth: a hit on canvas 2 at depth 0 comes before one on canvas 1 at
    // depth 9. Equal hits keep the order in which they were found.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.depth > b.depth;
    });
    // Two raycasters can see one graphic: keep its first (top-most) hit.
    std::vector<RaycastResult> unique;
    for (const RaycastResult& r : results) {
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RaycastResult& u) { return u.graphic == r.graphic; })) {
            unique.push_back(r);
        }
    }
    results = std::move(unique);
}

bool EventSystem::IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }

bool EventSystem::IsScreenPointOverGameObject(Vector2 screenPosition) const {
    PointerEventData probe; // only raycast, never dispatched
    probe.position = screenPosition;
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

// Moves the hover from the present object to newEnter, where null means nothing is hovered.
// pointer_.hovered lists the whole chain of objects under the pointer, not just the hit one.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
    GameObject* old = pointer_.pointerEnter.Get();
    // old is also null when the hovered object has been destroyed. Its surviving ancestors are
    // still in hovered, so they get an exit here and a fresh enter below.
    if (!newEnter || !old) {
        // Deepest first: the hovered list runs from the outermost object down.
        std::vector<Ref<GameObject>> hovered = std::move(pointer_.hovered);
        pointer_.hovered.clear();
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
            ExecuteEvents::Execute<IPointerExitHandler>(it->Get(),
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
        }
        pointer_.pointerEnter = nullptr;
        if (!newEnter) return;
    }
    if (old == newEnter && old) return;
    // Objects above both keep the pointer; those below the common one get exit or enter.
    GameObject* common = nullptr;
    // Moving from Icon in A in Panel to B in Panel finds Panel as the common object: Icon and A
    // exit, B enters, and Panel hears nothing.
    for (GameObject* a = pointer_.pointerEnter.Get(); a && !common; a = a->parent()) {
        if (IsAncestorOrSelf(a, newEnter)) common = a;
    }
    for (GameObject* t = pointer_.pointerEnter.Get(); t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
        std::erase_if(pointer_.hovered, [&](const Ref<GameObject>& h) { return h.Get() == t; });
    }
    pointer_.pointerEnter = newEnter;
    std::vector<GameObject*> entering;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) entering.push_back(t);
    // Kept outermost first, so leaving everything exits the deepest first.
    std::vector<Ref<GameObject>> below;
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) below.emplace_back(*it);
    pointer_.hovered.insert(pointer_.hovered.end(), below.begin(), below.end());
    // The hovered list is complete before the first enter call, so handlers see the full chain.
    // Enter goes to the deepest object first.
    for (GameObject* t : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(pointer_); });
    }
}

// Handles the two edges of a press. The press half records its targets in pointer_, ProcessDrag
// may change them, and the release half reads and then clears them. With both flags false it does
// nothing.
void EventSystem::ProcessPress(bool pressed, bool released) {
    PointerEventData& e = pointer_;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        e.Reset();
        e.eligibleForClick = true;
        e.delta = Vector2::zero();
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // Pressing elsewhere than the selected object's subtree deselects it.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != currentSelectedGameObject()) {
            SetSelectedGameObject(nullptr);
        }
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // An object that handles clicks but not presses still becomes the press target, or its
        // click could never match on release.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        const float now = Time::unscaledTime();
        // Presses on one object at 1.0 s and 1.2 s give a clickCount of 2; a next one at 1.6 s
        // starts again at 1. lastPress is null after a drag that took the press away, so that also
        // restarts the count.
        if (press && press == e.lastPress.Get() && now - e.clickTime < 0.3f) {
            ++e.clickCount;
        } else {
            e.clickCount = 1;
        }
        e.clickTime = now;
        e.pointerPress = press;
        e.rawPointerPress = hit;
        // Found separately from the press target, so a button inside a draggable parent can be
        // pressed while the parent waits for a drag.
        e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        if (GameObject* drag = e.pointerDrag.Get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
        }
    }
    if (released) {
        // The pressed object gets its up event even when the pointer has since left it.
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // A click needs press and release to lead to the same object, with no drag begun in
        // between.
        if (e.pointerPress && e.pointerPress.Get() == clickHandler && e.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        } else if (e.pointerDrag && e.dragging) {
            // The drop goes to whatever lies under the pointer, and comes before the dragged
            // object's end of drag.
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
        }
        if (e.pointerDrag && e.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
        e.eligibleForClick = false;
        // Saved before pointerPress is cleared, because the next press compares against it to
        // count repeated clicks.
        e.lastPress = e.pointerPress;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.dragging = false;
        e.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessDrag() {
    PointerEventData& e = pointer_;
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    if (!e.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        const bool far = (e.position - e.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (!e.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
            // A press that turned into a drag is no longer a click.
            e.eligibleForClick = false;
            // When another object takes over the drag, the pressed one gets its up event now, so
            // it does not stay pressed. Clearing pointerPress stops a second up event, and a
            // click, at release.
            if (e.pointerPress.Get() != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(),
                                                          [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                e.pointerPress = nullptr;
                e.rawPointerPress = nullptr;
            }
        }
    }
    // The frame that begins a drag can also send its first OnDrag. The target is read again
    // because the begin handler may have destroyed it.
    if (e.dragging && e.IsPointerMoving()) {
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::ProcessKeys() {
    // The keys are taken out before any handler runs, so they are consumed even when navigation
    // events are off.
    std::vector<UIKey> keys = std::move(input.keysPressed);
    input.keysPressed.clear();
    GameObject* sel = currentSelectedGameObject();
    if (sel) {
        BaseEventData u(this);
        // Typed text and editing keys are still in input during this call and are cleared only
        // afterwards, so this is the selected object's chance to read them.
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(u); });
        if (u.used()) keys.clear(); // a focused text field keeps the keys to itself
    }
    input.textInput.clear();
    input.editKeys.clear();
    if (!sendNavigationEvents) return;
    for (UIKey k : keys) {
        // Read again for each key, since a handler may move the selection: Right then Submit in
        // one frame submits the newly selected object.
        sel = currentSelectedGameObject();
        if (!sel) continue;
        if (k == UIKey::Submit) {
            BaseEventData b(this);
            ExecuteEvents::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.OnSubmit(b); });
        } else if (k == UIKey::Cancel) {
            BaseEventData b(this);
            ExecuteEvents::Execute<ICancelHandler>(sel, [&](ICancelHandler& h) { h.OnCancel(b); });
        } else if (k != UIKey::Tab) {
            // Tab is consumed without an event. Only the four directions get here, so Down is what
            // remains after the other three.
            AxisEventData a(this);
            a.moveDir = k == UIKey::Left    ? MoveDirection::Left
                        : k == UIKey::Right ? MoveDirection::Right
                        : k == UIKey::Up    ? MoveDirection::Up
                                            : MoveDirection::Down;
            a.moveVector = k == UIKey::Left    ? Vector2::left()
                           : k == UIKey::Right ? Vector2::right()
                           : k == UIKey::Up    ? Vector2::up()
                                               : Vector2::down();
            ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(a); });
        }
    }
}

// Fills input from the platform for one frame. Arrows, Return and Escape go into both key lists;
// ProcessKeys later lets the selected object claim them or uses them for navigation.
void EventSystem::ReadPlatformInput() {
    input.pointerPresent = true;
    input.pointerPosition = Input::primaryPointerPosition();
    input.pointerHeld = Input::PrimaryPointer();
    input.pointerPressed = Input::PrimaryPointerDown();
    input.pointerReleased = Input::PrimaryPointerUp();
    input.scrollDelta = Input::mouseScrollDelta();
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    const auto key = [&](KeyCode k, UIKey nav) {
        if (Input::GetKeyDown(k)) input.keysPressed.push_back(nav);
    };
    key(KeyCode::Return, UIKey::Submit);
    key(KeyCode::Escape, UIKey::Cancel);
    key(KeyCode::LeftArrow, UIKey::Left);
    key(KeyCode::RightArrow, UIKey::Right);
    key(KeyCode::UpArrow, UIKey::Up);
    key(KeyCode::DownArrow, UIKey::Down);
    key(KeyCode::Tab, UIKey::Tab);
    const auto edit = [&](KeyCode k, UIEditKey e, bool needsCtrl = false) {
        // Ctrl must match exactly: C counts as Copy only with Ctrl held, and Backspace with Ctrl
        // held is not reported. Shift never blocks a key and is passed along with it.
        if (Input::GetKeyDown(k) && needsCtrl == ctrl) input.editKeys.push_back({e, shift});
    };
    edit(KeyCode::Backspace, UIEditKey::Backspace);
    edit(KeyCode::Delete, UIEditKey::Delete);
    edit(KeyCode::LeftArrow, UIEditKey::Left);
    edit(KeyCode::RightArrow, UIEditKey::Right);
    // Up and Down stand in for Home and End as editing keys.
    edit(KeyCode::UpArrow, UIEditKey::Home);
    edit(KeyCode::DownArrow, UIEditKey::End);
    edit(KeyCode::Return, UIEditKey::Return);
    edit(KeyCode::Escape, UIEditKey::Escape);
    edit(KeyCode::A, UIEditKey::SelectAll, true);
    edit(KeyCode::C, UIEditKey::Copy, true);
    edit(KeyCode::X, UIEditKey::Cut, true);
    edit(KeyCode::V, UIEditKey::Paste, true);
    // Typed text, without the control characters the editing keys stand for.
    for (char ch : Input::inputString()) {
        // The cast keeps the bytes of multi-byte UTF-8 characters, which are negative where char
        // is signed and would otherwise fail the test.
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\n') input.textInput += ch;
    }
}

void EventSystem::Process() {
    UISystem::UpdateCanvases();
    if (readPlatformInput) ReadPlatformInput();
    ProcessKeys();
    PointerEventData& e = pointer_;
    // Without a pointer, keys have already been handled; waiting press edges are dropped and
    // hovered objects get their exit.
    if (!input.pointerPresent) {
        input.pointerPressed = input.pointerReleased = false;
        HandleEnterExit(nullptr);
        return;
    }
    const Vector2 pos = input.pointerPosition;
    // The first known position gives no movement; otherwise the pointer would seem to jump there
    // from the origin.
    e.delta = hasPosition_ ? pos - e.position : Vector2::zero();
    e.position = pos;
    e.scrollDelta = input.scrollDelta;
    // Consumed here, so a caller that fills input by hand does not scroll again on the next frame.
    input.scrollDelta = Vector2::zero();
    hasPosition_ = true;
    std::vector<RaycastResult> hits;
    RaycastAll(e, hits);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    const bool held = input.pointerHeld;
    // From up, a press (with a release too when it is up again: a tap inside the
    // frame); from down, a release (with a press too when it is down again).
    bool pressed = false;
    bool released = false;
    // A change in the held state is enough by itself, so a caller may set only pointerHeld. The
    // edge flags add the changes that happened between two frames.
    if (wasHeld_) {
        released = !held || input.pointerReleased;
        pressed = released && held;
    } else {
        pressed = held || input.pointerPressed;
        released = pressed && !held;
    }
    // If the pointer was down, the old press must end before a new one starts, because
    // ProcessPress overwrites the old targets. For a tap from up, the release has to come last
    // instead.
    const bool releaseFirst = wasHeld_ && released;
    input.pointerPressed = input.pointerReleased = false;
    wasHeld_ = held;
    if (releaseFirst) ProcessPress(false, true);
    ProcessPress(pressed, false);
    const bool releaseLast = released && !releaseFirst;
    // On a frame that ends in a release, hover changes wait until the up and click events have
    // gone out.
    if (!releaseLast) HandleEnterExit(e.pointerCurrentRaycast.gameObject.Get());
    // Skipped once the pointer is up, so movement in the release frame sends no OnDrag.
    if (held) ProcessDrag();
    if (releaseLast) {
        ProcessPress(false, true);
        HandleEnterExit(e.pointerCurrentRaycast.gameObject.Get());
    }
    if (e.scrollDelta.sqrMagnitude() > 0.0f) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

namespace {
// Events are dispatched before the game's Update each frame.
[[maybe_unused]] const bool HOOKED = [] {
    Engine::hooks()
        .uiDispatch
        .Subscribe([] {
            // Only the current system runs; other enabled ones stay idle until it is disabled.
            if (EventSystem* es = EventSystem::current()) es->Process();
        })
        .Detach();
    return true;
}();
} // namespace

} // namespace engine
