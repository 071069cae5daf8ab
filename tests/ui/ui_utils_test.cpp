// Centring a scroll view on an element: the normalised position moves by the
// element's offset over the room to scroll, stays in 0..1, and content that fits its
// view never scrolls (no NaN).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/UiFrameFixture.h"
#include "ui/UIUtils.h"

namespace uitest {
namespace {

using Tolvane::UIUtils;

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
        scroll->horizontal = false;
        GameObject* content = Child("Content", view);
        auto* contentRt = dynamic_cast<RectTransform*>(content->transform());
        contentRt->SetAnchors({0, 1}, {1, 1});
        contentRt->SetPivot({0.5f, 1});
        contentRt->SetSizeDelta({0, contentHeight});
        scroll->content = contentRt;
        scroll->viewport = viewRt;
        target = dynamic_cast<RectTransform*>(Child("Target", content)->transform());
        target->SetAnchors({0, 1}, {1, 1});
        target->SetPivot({0.5f, 1});
        target->SetSizeDelta({0, 100});
        target->SetAnchoredPosition({0, -targetTop});
        return scroll;
    }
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
        if (c.contentHeight <= 200)
            EXPECT_EQ(after, before) << "nothing to scroll";
        else
            EXPECT_NEAR(after, c.expected, 1e-3f);
        EXPECT_FALSE(std::isnan(UIUtils::NormalizeScrollDistance(scroll, 1, 50)));
        DestroyNow(*scroll->gameObject());
    }
}

} // namespace
} // namespace uitest
