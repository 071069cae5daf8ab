// Centring a scroll view on an element: the normalised position moves by the
// element's offset over the room to scroll, stays in 0..1, and content that fits its
// view never scrolls (no NaN). Edge alignment, interactivity through canvas groups,
// the pointer-over-UI question, silent value setters and the mask exemption.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/UIUtils.h"

namespace uitest {
namespace {

using Tolvane::UIUtils;

// Builds small live UI trees under the fixture's root, calls the static helpers on them and reads
// the result back from the widgets. The scrolling tests share Build, which returns the scroll view
// and leaves the element to scroll to in a member, so a call to Build has to come before that
// member is used. Expected positions follow from the geometry: 1 shows the top of the content, 0
// its end, and the room between is content height minus view height.
class UiUtilsTest : public UiFrameFixture {
protected:
    // A 200 x 200 view over content of the given height, anchored at the top; a
    // 200 x 100 target inside the content at `targetTop` below the content's top.
    ScrollRect* Build(float contentHeight, float targetTop) {
        GameObject* view = Child("View", root);
        auto* viewRt = dynamic_cast<RectTransform*>(view->transform());
        viewRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        viewRt->SetSizeDelta({200, 200});
        auto* scroll = view->AddComponent<ScrollRect>();
        // The content is exactly as wide as the view, so there is nothing to scroll sideways.
        scroll->horizontal = false;
        GameObject* content = Child("Content", view);
        auto* contentRt = dynamic_cast<RectTransform*>(content->transform());
        // Anchored along the parent's whole top edge with the pivot at the top, so a width delta
        // of 0 means the parent's width and the height grows downwards. The target below is laid
        // out the same way.
        contentRt->SetAnchors({0, 1}, {1, 1});
        contentRt->SetPivot({0.5f, 1});
        contentRt->SetSizeDelta({0, contentHeight});
        scroll->content = contentRt;
        scroll->viewport = viewRt;
        target = dynamic_cast<RectTransform*>(Child("Target", content)->transform());
        target->SetAnchors({0, 1}, {1, 1});
        target->SetPivot({0.5f, 1});
        target->SetSizeDelta({0, 100});
        // Y points up, so a distance below the content's top is a negative position.
        target->SetAnchoredPosition({0, -targetTop});
        return scroll;
    }
    // Belongs to the view of the latest Build; once that view is destroyed it must not be used
    // until Build runs again.
    RectTransform* target = nullptr;
};

TEST_F(UiUtilsTest, CentringMovesByTheOffsetOverTheRoomAndClamps) {
    struct Case {
        const char* what;
        float contentHeight, targetTop, expected;
    };
    // 600 high content in a 200 view: 400 to scroll; at the top (1) the view's centre is
    // 100 below the content's top.
    const Case cases[] = {
        {"target centred 200 below the view's centre", 600, 250, 0.5f},
        {"already centred", 600, 50, 1.0f},
        {"far beyond the end clamps to 0", 600, 2000, 0.0f},
        {"content exactly the view's size", 200, 50, 1.0f},
        {"content smaller than the view", 100, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollRect* scroll = Build(c.contentHeight, c.targetTop);
        scroll->SetVerticalNormalizedPosition(1);
        const float before = scroll->verticalNormalizedPosition();
        UIUtils::ScrollToCenter(scroll, target, 1);
        const float after = scroll->verticalNormalizedPosition();
        EXPECT_FALSE(std::isnan(after));
        // Here the room is 0 or negative (100 - 200 = -100), so dividing by it would give no
        // usable position. The row's expected value is not read; the position simply has to be the
        // one from before the call.
        if (c.contentHeight <= 200)
            EXPECT_EQ(after, before) << "nothing to scroll";
        else
            EXPECT_NEAR(after, c.expected, 1e-3f);
        EXPECT_FALSE(std::isnan(UIUtils::NormalizeScrollDistance(scroll, 1, 50)));
        // Each row builds its own view under the same root, so the old one goes first.
        DestroyNow(*scroll->gameObject());
    }
}

TEST_F(UiUtilsTest, ScrollToTopSetsTheNamedAxisOnly) {
    ScrollRect* scroll = Build(600, 0);
    scroll->horizontal = true;
    // Wide content so the horizontal axis can move too.
    dynamic_cast<RectTransform*>(scroll->content->transform())->SetAnchors({0, 1}, {0, 1});
    // With both anchors on the left edge the delta is the full width: 800 in a 200 view leaves 600
    // to scroll sideways.
    scroll->content->SetSizeDelta({800, 600});
    // Both axes start away from 0 and 1, so a call that moved the wrong axis would show.
    scroll->SetNormalizedPosition({0.25f, 0.25f});
    UIUtils::ScrollToTop(scroll, 1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
    // Axis 0 is the horizontal one and is also sent to 1, while axis 1 above is the vertical.
    UIUtils::ScrollToTop(scroll, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(UiUtilsTest, ScrollToContentAlignsTheChosenPoints) {
    struct Case {
        const char* what;
        float viewOffset, contentOffset, expected;
    };
    // The target spans 250..350 below the content's top; the view shows
    // (1 - p) * 400 .. (1 - p) * 400 + 200.
    const Case cases[] = {
        {"centres", 0.5f, 0.5f, 0.5f},
        {"low edges: the target's bottom on the view's bottom", 0.0f, 0.0f, 0.625f},
        {"high edges: the target's top on the view's top", 1.0f, 1.0f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollRect* scroll = Build(600, 250);
        // No row expects 1, so a query that scrolled by itself would be caught below.
        scroll->SetVerticalNormalizedPosition(1);
        EXPECT_NEAR(UIUtils::GetScrollAmountWithOffset(scroll, target, 1, c.viewOffset, c.contentOffset), c.expected,
                    1e-3f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "asking does not scroll";
        UIUtils::ScrollToContent(scroll, target, 1, c.viewOffset, c.contentOffset);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-3f);
        DestroyNow(*scroll->gameObject());
    }
}

TEST_F(UiUtilsTest, ScrollAmountOfACentredTargetIsThePresentPosition) {
    ScrollRect* scroll = Build(600, 250);
    // At 0.5 the view shows 200..400, whose centre, 300, is also the target's centre, so no move
    // is needed.
    scroll->SetVerticalNormalizedPosition(0.5f);
    const Vector2 present = scroll->normalizedPosition();
    const Vector2 amount = UIUtils::GetScrollAmountWithOffset(scroll, target, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_NEAR(amount.x, present.x, 1e-4f);
    EXPECT_NEAR(amount.y, present.y, 1e-4f);
    // Far past the end the amount stays inside 0..1.
    target->SetAnchoredPosition({0, -5000});
    EXPECT_EQ(UIUtils::GetScrollAmountWithOffset(scroll, target, 1, 0.5f, 0.5f), 0.0f);
}

TEST_F(UiUtilsTest, InteractabilityFollowsCanvasGroupsUpToAnIgnoringOne) {
    GameObject* outer = Child("Outer", root);
    GameObject* middle = Child("Middle", outer);
    GameObject* leaf = Child("Leaf", middle);
    EXPECT_TRUE(UIUtils::GetIsObjectInteractable(leaf->transform())) << "no groups";
    // A null transform counts as interactable.
    EXPECT_TRUE(UIUtils::GetIsObjectInteractable(nullptr));

    auto* blocked = outer->AddComponent<CanvasGroup>();
    blocked->interactable = false;
    EXPECT_FALSE(UIUtils::GetIsObjectInteractable(leaf->transform())) << "below a non-interactable group";

    auto* ignoring = middle->AddComponent<CanvasGroup>();
    // The group on the middle object is itself still interactable, so the blocked outer group no
    // longer reaches the leaf.
    ignoring->ignoreParentGroups = true;
    EXPECT_TRUE(UIUtils::GetIsObjectInteractable(leaf->transform())) << "climbing stops at the ignoring group";
    // Ignoring parents shields only from groups above; the group's own flag still counts.
    ignoring->interactable = false;
    EXPECT_FALSE(UIUtils::GetIsObjectInteractable(leaf->transform()));
    // The shared static list must be left empty once the queries are done.
    EXPECT_TRUE(UIUtils::m_CanvasGroupCache.empty());
}

TEST_F(UiUtilsTest, PointerOverUiHitsGraphicsAtTheMouseOrTheFirstTouch) {
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject()) << "no event system";
    root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* box = Child("Box", root);
    auto* rt = dynamic_cast<RectTransform*>(box->transform());
    // Anchors and pivot in the low corner make the box cover 0..100 on both axes, so (50, 50) and
    // (20, 20) hit it and (300, 300) misses.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 100});
    box->AddComponent<Image>();
    Input::InjectMouseMove({50, 50});
    Step();
    EXPECT_TRUE(UIUtils::IsPointerOverUIObject());
    Input::InjectMouseMove({300, 300});
    Step();
    EXPECT_FALSE(UIUtils::IsPointerOverUIObject());
    // The mouse stays at (300, 300), outside the box, so a hit can come only from the touch.
    Input::InjectTouch(3, TouchPhase::Began, {20, 20});
    Step();
    EXPECT_TRUE(UIUtils::IsPointerOverUIObject()) << "the touch counts over the mouse";
    // Input is static, so the finger is lifted again before the test ends.
    Input::InjectTouch(3, TouchPhase::Ended, {20, 20});
    Step();
}

TEST_F(UiUtilsTest, SilentSettersReachNoListenerButLaterChangesDo) {
    auto* toggle = Child("Toggle", root)->AddComponent<Toggle>();
    auto* slider = Child("Slider", root)->AddComponent<Slider>();
    auto* field = Child("Field", root)->AddComponent<InputField>();
    // One counter serves all three listeners: 0 after the silent setters means none was called,
    // and 3 at the end means they were still subscribed.
    int heard = 0;
    auto t1 = toggle->onValueChanged.Subscribe([&](bool) { ++heard; });
    auto t2 = slider->onValueChanged.Subscribe([&](float) { ++heard; });
    auto t3 = field->onValueChanged.Subscribe([&](std::string) { ++heard; });
    Tolvane::PelluxGUIUtils::SetValueNoCallback(*toggle, true);
    Tolvane::PelluxGUIUtils::SetValueNoCallback(*slider, 0.75f);
    Tolvane::PelluxGUIUtils::SetValueNoCallback(*field, std::string("abc"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(heard, 0);
    // Each new value differs from the one set silently, so all three are real changes.
    toggle->SetIsOn(false);
    slider->SetValue(0.25f);
    field->SetText("abcd");
    EXPECT_EQ(heard, 3);
}

TEST_F(UiUtilsTest, IgnoreMaskRestoresTheGraphicsOwnSetting) {
    for (bool initial : {true, false}) {
        SCOPED_TRACE(initial);
        // Created inactive, so that the graphic's own setting is in place before the mask
        // component is first activated.
        GameObject* g = Child("Masked", root, false);
        auto* image = g->AddComponent<Image>();
        image->maskable = initial;
        g->AddComponent<Tolvane::UIIgnoreMask>();
        g->SetActive(true);
        EXPECT_FALSE(image->maskable);
        g->SetActive(false);
        // The run that starts with false shows that the earlier value is put back, not simply
        // true.
        EXPECT_EQ(image->maskable, initial);
        DestroyNow(*g);
    }
    // Without a graphic it does nothing.
    GameObject* bare = Child("Bare", root);
    // Nothing is asserted; the test passes if switching the component on and off without a graphic
    // does no harm.
    bare->AddComponent<Tolvane::UIIgnoreMask>();
    bare->SetActive(false);
}

} // namespace
} // namespace uitest
