#pragma once
// The event system: each frame (before Update) it ray-casts the pointer through
// every graphic raycaster, and sends the objects under it pointer enter, exit, down,
// up, click, initialise-potential-drag, begin drag, drag, end drag and scroll; keys
// send move, submit and cancel to the selected object. Handlers are interfaces a
// component implements; an event goes to the first object from the hit upwards that
// has a handler for it.
//
// Input arrives through `input` (the input module fills it each frame; tests set it).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/FastCast.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;
class GraphicRaycaster;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> module;
    int sortingOrder = 0; // of the canvas drawn
    int depth = 0;        // draw order inside the canvas
    int canvasIndex = 0;  // position among the canvases drawn (later: on top)
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    EventSystem* eventSystem = nullptr;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    // The object the event was finally handled by.
    Ref<GameObject> selectedObject;

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

// --- handler interfaces ---------------------------------------------------------------
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
#define ENGINE_UI_HANDLER(Name, Method, Data)                                                                          \
    class Name : public virtual IEventSystemHandler {                                                                  \
    public:                                                                                                            \
        virtual void Method(Data& eventData) = 0;                                                                      \
    };
ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
ENGINE_UI_HANDLER(IMoveHandler, OnMove, AxisEventData)
ENGINE_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)
#undef ENGINE_UI_HANDLER

// Sends events to handlers on objects.
class ExecuteEvents {
public:
    // Calls f on every enabled handler H on the object; true when there was one.
    template <class H, class F> static bool Execute(GameObject* target, F f) {
        if (!target || target->isBeingDestroyed() || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components()) {
            if (FastCast<H>(c.get()) && IsLive(c.get())) handlers.emplace_back(c.get());
        }
        for (const auto& ref : handlers) {
            if (Component* c = ref.Get(); c && IsLive(c)) f(*FastCast<H>(c));
        }
        return !handlers.empty();
    }
    // The first object from target upwards with an enabled handler H (null when none).
    template <class H> static GameObject* GetEventHandler(GameObject* target) {
        for (GameObject* g = target; g; g = g->parent()) {
            if (!g->activeInHierarchy()) continue;
            for (const auto& c : g->components()) {
                if (FastCast<H>(c.get()) && IsLive(c.get())) return g;
            }
        }
        return nullptr;
    }
    // Executes on the first handler object from target upwards; returns it (or null).
    template <class H, class F> static GameObject* ExecuteHierarchy(GameObject* target, F f) {
        GameObject* g = GetEventHandler<H>(target);
        if (g) Execute<H>(g, f);
        return g;
    }

private:
    static bool IsLive(const Component* c);
};

// Hits the graphics of the canvas it sits on.
class GraphicRaycaster : public Script {
public:
    // Graphics that ignore their canvas's draw order are not distinguished; flipped ones still hit.
    bool ignoreReversedGraphics = false;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<GraphicRaycaster*>& All();

    void VisitFields(FieldVisitor& v) { v.Field("ignoreReversedGraphics", ignoreReversedGraphics); }
};

// Keys the event system understands (from the keyboard or a controller).
enum class UIKey { Submit, Cancel, Left, Right, Up, Down, Tab };

// Editing keys for the selected text field.
enum class UIEditKey { Backspace, Delete, Left, Right, Home, End, Return, Escape, SelectAll, Copy, Cut, Paste };
struct UIEditKeyPress {
    UIEditKey key = UIEditKey::Return;
    bool shift = false;
};

// What the pointer and keys did this frame.
struct UIInput {
    bool pointerPresent = true;
    Vector2 pointerPosition;
    bool pointerHeld = false;
    // Presses and releases this frame: a quick tap can go down and up between two
    // frames, which the held state alone never shows. Consumed by the dispatch.
    bool pointerPressed = false;
    bool pointerReleased = false;
    Vector2 scrollDelta;
    std::vector<UIKey> keysPressed;
    // Typed text (UTF-8) and editing keys for the selected object; a text field takes
    // them in place of navigation keys.
    std::string textInput;
    std::vector<UIEditKeyPress> editKeys;
};

class EventSystem : public Script {
public:
    // How far (pixels) a press must move before it becomes a drag.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    // The first selected object when the system starts.
    Ref<GameObject> firstSelectedGameObject;

    // Fill `input` from the platform's input each frame (off: the caller fills it).
    bool readPlatformInput = true;
    // The frame's pointer and keys; keys and text are consumed by the dispatch.
    UIInput input;

    // The enabled event system (the latest enabled one); null when none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the present object and selects this one (null: none).
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }

    // Everything under a screen point, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when the pointer was over a UI graphic at the last dispatch.
    bool IsPointerOverGameObject() const;
    // True when a UI graphic lies under this screen point now (no dispatch needed).
    bool IsScreenPointOverGameObject(Vector2 screenPosition) const;
    // The pointer's state (for handlers and tests).
    const PointerEventData& pointerEventData() const { return pointer_; }

    // One frame of event processing (the UI module calls it before Update).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void VisitFields(FieldVisitor& v) {
        v.Field("pixelDragThreshold", pixelDragThreshold);
        v.Field("sendNavigationEvents", sendNavigationEvents);
        v.Field("firstSelectedGameObject", firstSelectedGameObject);
    }

private:
    void HandleEnterExit(GameObject* newEnter);
    void ProcessPress(bool pressed, bool released);
    void ProcessDrag();
    void ProcessKeys();
    void ReadPlatformInput();

    PointerEventData pointer_{this};
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool wasHeld_ = false;
    bool hasPosition_ = false;
};

} // namespace engine
