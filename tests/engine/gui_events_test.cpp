// The event system on a small canvas: which graphic a click lands on, canvas groups,
// drags against clicks, enter and exit, keys and the pointer-over-UI test.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/gui_fixture.h"

namespace guitest {
namespace {

// Counts the clicks of one button. The callback holds this, so a Counter must stay at its address
// while it is subscribed; the token is kept as a member beside the count for that reason. Another
// Watch on the same Counter replaces the stored token.
struct Counter {
    int clicks = 0;
    EventToken token;
    void Watch(Button* b) {
        token = b->onClick.Subscribe([this] { ++clicks; });
    }
};

TEST_F(UiFixture, ClickLandsOnTheTopMostGraphicUnderThePointer) {
    // Back spans 0..200, Front 100..300 and is drawn later (on top); they overlap in 100..200.
    auto* back = Widget<Button>("Back", {0, 0}, {200, 100});
    // Parented to the same canvas after Back, so it is the later sibling; the stacking in this
    // test comes from creation order alone.
    auto* front = Widget<Button>("Front", {100, 0}, {200, 100});
    struct Case {
        const char* name;
        Vector2 at;
        bool frontHitsRays;
        int backClicks, frontClicks;
    };
    const std::vector<Case> cases = {
        {"overlap goes to the front", {150, 50}, true, 0, 1},
        {"back only", {50, 50}, true, 1, 0},
        {"front only", {250, 50}, true, 0, 1},
        {"front not a ray target", {150, 50}, false, 1, 0},
        {"outside both", {350, 250}, true, 0, 0},
    };
    // The two buttons live through all the cases, so each case sets raycastTarget again and takes
    // fresh counters. The expected numbers are therefore per case, not running totals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        front->GetComponent<Image>()->raycastTarget = c.frontHitsRays;
        Counter b, f;
        b.Watch(back);
        f.Watch(front);
        Click(c.at);
        EXPECT_EQ(b.clicks, c.backClicks);
        EXPECT_EQ(f.clicks, c.frontClicks);
        // Both buttons are interactable here, so being over the UI and getting a click go
        // together: 0 + 1 > 0 expects true for the overlap, 0 + 0 > 0 expects false outside both.
        EXPECT_EQ(events->IsPointerOverGameObject(), c.backClicks + c.frontClicks > 0);
    }
}

TEST_F(UiFixture, ANonInteractableButtonOnTopSwallowsTheClick) {
    auto* back = Widget<Button>("Back", {0, 0}, {200, 100});
    auto* front = Widget<Button>("Front", {0, 0}, {200, 100});
    // Only the button is switched off. Its Image is still a ray target, so it goes on covering
    // Back, which has exactly the same rect.
    front->interactable = false;
    Counter b, f;
    b.Watch(back);
    f.Watch(front);
    Click({50, 50});
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(b.clicks, 0) << "the graphic on top still takes the hit";
}

TEST_F(UiFixture, CanvasWithHigherSortingOrderIsHitFirst) {
    GameObject* top = GameObject::Create("Popup");
    auto* popup = top->AddComponent<Canvas>();
    // The fixture's canvas keeps its default order, which has to lie between the 5 set here and
    // the -5 set further down for the two halves of the test to differ.
    popup->sortingOrder = 5;
    top->AddComponent<GraphicRaycaster>();
    popup->transform()->SetAsFirstSibling(); // created later, yet sorted above by its order
    auto* under = Widget<Button>("Under", {0, 0}, {200, 100});
    // Passing popup as the parent puts this button on the second canvas, over the same screen area
    // as Under.
    auto* over = Widget<Button>("Over", {0, 0}, {200, 100}, popup);
    Counter u, o;
    u.Watch(under);
    o.Watch(over);
    Click({50, 50});
    EXPECT_EQ(o.clicks, 1);
    EXPECT_EQ(u.clicks, 0);
    // Only the order changes, with no rebuilding in between. The counters run on from the first
    // click, so Under goes from 0 to 1 while Over stays at 1.
    popup->sortingOrder = -5;
    Click({50, 50});
    EXPECT_EQ(u.clicks, 1);
    EXPECT_EQ(o.clicks, 1);
}

TEST_F(UiFixture, ASwitchedOffNestedCanvasHidesWhatIsBelowIt) {
    // Runs the same steps for a nested canvas that sorts by itself and for one that draws within
    // its parent, since switching off must hide the subtree in both modes.
    for (bool overriding : {false, true}) {
        SCOPED_TRACE(overriding ? "overriding" : "drawing with its parent");
        auto* under = Widget<Button>("Under", {0, 0}, {200, 100});
        RectTransform* holder = Rect("Nested", {0, 0}, {200, 100});
        auto* nested = holder->gameObject()->AddComponent<Canvas>();
        nested->overrideSorting = overriding;
        holder->gameObject()->AddComponent<GraphicRaycaster>();
        // Lies under the nested canvas and covers Under exactly, so whichever counter moves shows
        // whether the nested canvas took part in the hit test.
        auto* over = Widget<Button>("Over", {0, 0}, {200, 100}, holder);
        Counter u, o;
        u.Watch(under);
        o.Watch(over);
        Click({50, 50});
        EXPECT_EQ(o.clicks, 1);
        nested->SetEnabled(false);
        Click({50, 50});
        EXPECT_EQ(o.clicks, 1) << "not hit while its canvas is off";
        EXPECT_EQ(u.clicks, 1);
        // Looked up after the frames that Click runs, so the outer canvas has had time to rebuild
        // its list. With the nested canvas off, its graphics must not fall back to the canvas
        // above; find returning end means the Image is absent.
        const auto& drawn = canvas->graphics();
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), over->GetComponent<Image>()), drawn.end())
            << "nor drawn by the canvas above";
        nested->SetEnabled(true);
        Click({50, 50});
        EXPECT_EQ(o.clicks, 2);
        // The next pass builds objects with the same names and rects, so these must be gone before
        // it starts. Destroying the holder takes the nested canvas and Over with it.
        DestroyImmediate(under->gameObject());
        DestroyImmediate(holder->gameObject());
    }
}

TEST_F(UiFixture, CanvasGroupsDecideWhatTheClickReaches) {
    auto* back = Widget<Button>("Back", {0, 0}, {200, 100});
    RectTransform* panel = Rect("Panel", {0, 0}, {200, 100});
    // The group sits on the panel, not on the button, so the cases test what Front inherits from
    // its parent. Back is outside the group and unaffected by it.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* front = Widget<Button>("Front", {0, 0}, {200, 100}, panel);
    struct Case {
        const char* name;
        bool blocks, interactable, ignoreParents;
        int backClicks, frontClicks;
    };
    // The last two cases differ in where the click ends. With blocking off the ray passes Front
    // and Back gets it; with interactable off Front still takes the hit, so neither button counts
    // a click.
    const std::vector<Case> cases = {
        {"group blocks and allows", true, true, false, 0, 1},
        {"blocks-raycasts off lets the click through", false, true, false, 1, 0},
        {"not interactable: hit but no click", true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->blocksRaycasts = c.blocks;
        group->interactable = c.interactable;
        Counter b, f;
        b.Watch(back);
        f.Watch(front);
        Click({50, 50});
        EXPECT_EQ(b.clicks, c.backClicks);
        EXPECT_EQ(f.clicks, c.frontClicks);
    }
    // A group that ignores its parents gives its subtree back what the outer group took away.
    group->blocksRaycasts = true;
    // Set here again, although the last case left it so, to keep this part independent of the
    // order of the cases. From here the outer group denies Front its clicks.
    group->interactable = false;
    // The inner group is on the button itself and keeps its other settings at their defaults, so
    // the one click expected below comes from leaving the outer group out.
    auto* inner = front->gameObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    Counter f;
    f.Watch(front);
    Click({50, 50});
    EXPECT_EQ(f.clicks, 1);
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* outer = Rect("Outer", {0, 0}, {10, 10});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = Rect("Inner", {0, 0}, {10, 10}, outer);
    auto* g = inner->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    // 0.5 of the outer group times 0.5 of the inner one.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->gameObject()), 0.25f);
    g->ignoreParentGroups = true;
    // The walk up stops at the inner group, so only its own 0.5 counts.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->gameObject()), 0.5f);
    g->SetEnabled(false);
    // Now 0.5 is the outer alpha alone; 0.25 would mean that the switched-off group was still
    // multiplied in.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->gameObject()), 0.5f);
}

TEST_F(UiFixture, ClickNeedsPressAndReleaseOverTheSameElement) {
    auto* a = Widget<Button>("A", {0, 0}, {100, 100});
    auto* b = Widget<Button>("B", {200, 0}, {100, 100});
    Counter ca, cb;
    ca.Watch(a);
    cb.Watch(b);
    // A frame with the button up first, so that the next call is a fresh press.
    Pointer({50, 50}, false);
    Pointer({50, 50}, true);
    // Still held while moving from A to B, so the release below happens over an element that never
    // got the press. Neither button may count it.
    Pointer({250, 50}, true);
    Pointer({250, 50}, false);
    EXPECT_EQ(ca.clicks, 0);
    EXPECT_EQ(cb.clicks, 0);
    // Leaving and coming back before the release still clicks.
    Pointer({50, 50}, true);
    // x = 150 is in the gap between A (0..100) and B (200..300). No scroll view is involved here,
    // so straying 100 pixels does not by itself cost the click.
    Pointer({150, 50}, true);
    Pointer({60, 50}, true);
    Pointer({60, 50}, false);
    EXPECT_EQ(ca.clicks, 1);
}

// Records the drag events a scroll view's content gets.
class DragProbe : public Script, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Names in order of arrival. The test compares the whole list, so a missing, extra or swapped
    // event fails it.
    std::vector<std::string> calls;
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

TEST_F(UiFixture, DragPastTheThresholdStartsADragAndNoClick) {
    // Fixed here because the distances below depend on it: 6 pixels stay a click, 15 become a
    // drag.
    events->pixelDragThreshold = 10;
    RectTransform* view = Rect("View", {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content spans -400..200 in the view, its top level with the view's top. Item at 450
    // therefore shows at 50..150, and a press at (100, 100) lands on its middle.
    RectTransform* content = Rect("Content", {0, -400}, {200, 600}, view);
    scroll->content = content;
    scroll->horizontal = false;
    // Without this the content could glide on after the release and the distance checked at the
    // end would not be exact.
    scroll->inertia = false;
    auto* button = Widget<Button>("Item", {0, 450}, {200, 100}, content);
    Counter c;
    c.Watch(button);

    // Under the threshold: still a click.
    Pointer({100, 100}, false);
    Pointer({100, 100}, true);
    Pointer({100, 106}, true);
    Pointer({100, 106}, false);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_FALSE(scroll->isDragging());

    // Past it: the view drags the content and the button gets no click.
    const float startY = content->anchoredPosition().y;
    Pointer({100, 100}, true);
    // The press went to the button, which is a child of the content; the drag is taken up by the
    // scroll view further up the hierarchy.
    Pointer({100, 115}, true);
    EXPECT_TRUE(scroll->isDragging());
    Pointer({100, 140}, true);
    Pointer({100, 140}, false);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_FALSE(scroll->isDragging());
    // The distance counts from the press at y = 100 to 140, so the 15 pixels moved before the drag
    // was recognised are included. Moving up 40 from -400 stays inside the scroll range, so no
    // edge holds the content back.
    EXPECT_NEAR(content->anchoredPosition().y - startY, 40.0f, 0.01f);
    EXPECT_FALSE(button->isPointerDown());
}

TEST_F(UiFixture, DragEventsComeInOrderToTheDragHandler) {
    RectTransform* box = Rect("Box", {0, 0}, {100, 100});
    box->gameObject()->AddComponent<Image>();
    auto* probe = box->gameObject()->AddComponent<DragProbe>();
    // The threshold is left at its default, which must lie between the 2 and the 30 pixels moved
    // from here.
    Pointer({10, 10}, true);
    Pointer({12, 10}, true); // under the threshold: nothing yet
    Pointer({40, 10}, true); // begin, then the first drag
    Pointer({40, 10}, true); // no movement: no drag event
    Pointer({60, 10}, true);
    Pointer({60, 10}, false);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

class HoverProbe : public Script, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Borrowed and shared by all the probes of a test, so the order between objects shows too. It
    // is used unchecked: set it before the first frame and keep the vector alive while events can
    // arrive.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + gameObject()->name); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + gameObject()->name); }
};

TEST_F(UiFixture, EnterAndExitFollowThePointerThroughTheHierarchy) {
    std::vector<std::string> log;
    RectTransform* panel = Rect("Panel", {0, 0}, {300, 100});
    panel->gameObject()->AddComponent<Image>();
    panel->gameObject()->AddComponent<HoverProbe>()->log = &log;
    RectTransform* a = Rect("A", {0, 0}, {100, 100}, panel);
    a->gameObject()->AddComponent<Image>();
    a->gameObject()->AddComponent<HoverProbe>()->log = &log;
    RectTransform* b = Rect("B", {200, 0}, {100, 100}, panel);
    b->gameObject()->AddComponent<Image>();
    b->gameObject()->AddComponent<HoverProbe>()->log = &log;

    Pointer({50, 50}, false);
    Pointer({150, 50}, false); // still in the panel, out of A
    Pointer({250, 50}, false);
    // Outside the panel as well, so both remaining exits come in this frame, the inner element
    // before its parent. Entering has the same inner-first order.
    Pointer({350, 250}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter Panel", "exit A", "enter B", "exit B", "exit Panel"}));
}

TEST_F(UiFixture, KeysMoveTheSelectionAndSubmitIt) {
    auto* left = Widget<Button>("Left", {0, 0}, {100, 50});
    auto* right = Widget<Button>("Right", {200, 0}, {100, 50});
    auto* up = Widget<Button>("Up", {0, 200}, {100, 50});
    Counter r;
    r.Watch(right);
    // Navigation needs a starting point, so the first selection is made by hand.
    events->SetSelectedGameObject(left->gameObject());
    events->input.keysPressed = {UIKey::Right};
    Step();
    EXPECT_EQ(events->currentSelectedGameObject(), right->gameObject());
    events->input.keysPressed = {UIKey::Submit};
    Step();
    EXPECT_EQ(r.clicks, 1);
    // Two keys in one frame. Taken in list order, Left leads back to the left button and Up from
    // there to the one straight above it.
    events->input.keysPressed = {UIKey::Left, UIKey::Up};
    Step();
    EXPECT_EQ(events->currentSelectedGameObject(), up->gameObject());
    // A press on nothing selectable clears the selection.
    Click({390, 290});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiFixture, ButtonListenersAddRemoveAndAuthoredCalls) {
    auto* b = Widget<Button>("B", {0, 0}, {100, 100});
    int first = 0, second = 0;
    EventToken t1 = b->onClick.Subscribe([&] { ++first; });
    EventToken t2 = b->onClick.Subscribe([&] { ++second; });
    Click({50, 50});
    // Removes only the first listener; the second must go on counting, so the totals after two
    // clicks are 1 and 2.
    b->onClick.Unsubscribe(t1);
    Click({50, 50});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    b->gameObject()->SetActive(false);
    // Called directly, without the pointer, to show that an inactive button ignores even this:
    // second stays at 2.
    b->Click();
    EXPECT_EQ(second, 2);
}

TEST_F(UiFixture, ClippedContentIsNotHitOutsideItsMask) {
    RectTransform* view = Rect("View", {0, 0}, {100, 100});
    // The Image is there for the mask's sake and is no ray target, so just the button can be hit
    // in this view.
    view->gameObject()->AddComponent<Image>()->raycastTarget = false;
    view->gameObject()->AddComponent<Mask>();
    auto* inside = Widget<Button>("Long", {0, 0}, {300, 50}, view);
    Counter c;
    c.Watch(inside);
    Click({250, 25}); // on the button's rect, outside the mask
    EXPECT_EQ(c.clicks, 0);
    Click({50, 25});
    EXPECT_EQ(c.clicks, 1);
}

TEST_F(UiFixture, PlatformPointerAndKeysReachTheControls) {
    // The fixture switches this off; here the injected input has to pass through the Input class
    // instead of events->input.
    events->readPlatformInput = true;
    auto* b = Widget<Button>("B", {0, 0}, {100, 100});
    int clicks = 0;
    EventToken t = b->onClick.Subscribe([&] { ++clicks; });
    // Press and release get a frame each, so the event system sees the held state in between.
    Input::InjectPointerDown({50, 50});
    Step();
    Input::InjectPointerUp({50, 50});
    Step();
    EXPECT_EQ(clicks, 1);
    // The press also selected the button, and the Return key below relies on that selection.
    EXPECT_EQ(events->currentSelectedGameObject(), b->gameObject());
    Input::InjectKeyDown(KeyCode::Return);
    Step();
    Input::InjectKeyUp(KeyCode::Return);
    Step();
    EXPECT_EQ(clicks, 2) << "Return submits the selected button";
}

} // namespace
} // namespace guitest
