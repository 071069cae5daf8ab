// Components that place or size UI as their scene starts: panels made from a
// template, rows as wide as their scroll view, sideways anchoring by aspect ratio and
// the version label.
#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/LayoutHelpers.h"

namespace uitest {
namespace {

using Tolvane::ScreenAnchor;
using Tolvane::ScreenModeSwitcher;
using Tolvane::UI::FollowScrollRectWidth;
using Tolvane::UI::PanelInstantiatorOnPlatforms;
using Tolvane::UI::VersionText;

using LayoutHelpersTest = UiFrameFixture;

TEST_F(LayoutHelpersTest, ScreenAnchorSpreadsObjectsByTheAspectRatio) {
    // A fixed size of 1080 by 1920 makes the expected positions exact. The backend is global, so
    // it is taken out again at the end of the test.
    Graphics::SetBackend(std::make_unique<NullBackend>(1080, 1920));
    // Only the sign of the starting x matters, and the offset is added after the sign is applied:
    // -80 with offset 10 gives -202.5 + 10 = -192.5, not -212.5.
    struct Case {
        float x, offset, expected;
    };
    // 360 × 1080 / 1920 = 202.5; the sign of 0 counts as +1.
    const Case cases[] = {{-50, 0, -202.5f}, {0, 0, 202.5f}, {80, 10, 212.5f}, {-80, 10, -192.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GameObject* g = GameObject::Create("Anchored");
        // Inactive while the position and the offset are set, because the anchor moves the object
        // when it is activated. Setting them afterwards would leave the anchor working from
        // default values.
        g->SetActive(false);
        g->transform()->SetLocalPosition({c.x, 7, 3});
        g->AddComponent<ScreenAnchor>()->_offset = c.offset;
        g->SetActive(true);
        EXPECT_FLOAT_EQ(g->transform()->localPosition().x, c.expected);
        EXPECT_EQ(g->transform()->localPosition().y, 7.0f);
        EXPECT_EQ(g->transform()->localPosition().z, 3.0f);
        DestroyNow(*g);
    }
    Graphics::SetBackend(nullptr);
}

TEST_F(LayoutHelpersTest, InstantiatorMakesTheHandheldPanelBesideOrBelowItself) {
    // Announced before anything runs. The text names the object "Empty", the one built without a
    // template at the end of the test.
    ExpectErrorLog("PanelInstantiatorOnPlatforms:Awake - Empty has no panel template");
    GameObject* handheld = GameObject::Create("Handheld");
    // An odd scale on the template, so that the check for a scale of 1 proves the copy's scale was
    // reset.
    handheld->transform()->SetLocalScale({3, 3, 3});
    handheld->AddComponent<RectTransform>();
    // The canvas tells the two templates apart: the desktop one has none, so a copy with a canvas
    // can only come from the handheld one.
    handheld->AddComponent<Canvas>();
    GameObject* desktop = GameObject::Create("Desktop");
    GameObject* holder = Child("Holder", root);

    struct Case {
        const char* what;
        bool replace, follow;
        std::string name;
    };
    const Case cases[] = {
        {"beside itself, named, stretched", true, true, "ShopPanel"},
        {"below itself, engine name, not stretched", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The spot is activated only after every field is set, since the panel is made on
        // activation. The instance is read right after it, with no frame stepped.
        GameObject* spot = Child("Spot", holder, false);
        auto* maker = spot->AddComponent<PanelInstantiatorOnPlatforms>();
        // Only the iOS field holds the handheld template. The Windows and Android fields hold the
        // desktop one, so picking either would fail the canvas check.
        maker->_panelIOSPrefab = handheld;
        maker->_panelStandaloneWindowsPrefab = desktop;
        maker->_panelAndroidPrefab = desktop;
        maker->_replaceCurrentGameObject = c.replace;
        maker->_followCanvasSize = c.follow;
        maker->_objectName = c.name;
        spot->SetActive(true);
        GameObject* made = maker->instance();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->GetComponent<Canvas>(), nullptr) << "the handheld template, whatever the platform";
        // With replace set, the copy becomes a sibling of the spot under the holder; without it, a
        // child of the spot.
        EXPECT_EQ(made->parent(), c.replace ? holder : spot);
        EXPECT_FALSE(spot->isBeingDestroyed()) << "the instantiator itself stays";
        EXPECT_EQ(made->name, c.name.empty() ? "Handheld(Clone)" : c.name);
        EXPECT_EQ(made->transform()->localScale(), Vector3(1, 1, 1));
        auto* rt = dynamic_cast<RectTransform*>(made->transform());
        ASSERT_NE(rt, nullptr);
        // Stretched means anchored to all four corners with no margins. Otherwise the anchors keep
        // their centred value of 0.5.
        if (c.follow) {
            EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
            EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
            EXPECT_EQ(rt->offsetMin(), Vector2(0, 0));
            EXPECT_EQ(rt->offsetMax(), Vector2(0, 0));
        } else {
            EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 0.5f));
        }
        // Destroyed separately because in the first case the copy is not a child of the spot and
        // would outlive it.
        DestroyNow(*made);
        DestroyNow(*spot);
    }

    // Without a template: one error and nothing made.
    GameObject* spot = Child("Empty", holder, false);
    auto* maker = spot->AddComponent<PanelInstantiatorOnPlatforms>();
    spot->SetActive(true);
    EXPECT_EQ(maker->instance(), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    // The templates were created outside the fixture's root, so the test removes them itself.
    DestroyNow(*handheld);
    DestroyNow(*desktop);
}

TEST_F(LayoutHelpersTest, RowFollowsItsScrollViewsWidthAndKeepsItsHeight) {
    GameObject* view = Child("Scroll", root);
    auto* viewRt = dynamic_cast<RectTransform*>(view->transform());
    // The scroll view sits two levels above the row, so the row has to look past its direct parent
    // to find the width of 300.
    viewRt->SetSizeDelta({300, 400});
    view->AddComponent<ScrollRect>();
    GameObject* content = Child("Content", view);
    GameObject* row = Child("Row", content, false);
    auto* rowRt = dynamic_cast<RectTransform*>(row->transform());
    rowRt->SetSizeDelta({100, 40});
    row->AddComponent<FollowScrollRectWidth>();
    row->SetActive(true);
    EXPECT_EQ(rowRt->sizeDelta(), Vector2(300, 40));
    // The view widens; the row takes it up when its own size next changes.
    viewRt->SetSizeDelta({500, 400});
    // The width passed here is the old 300; only the height changes, from 40 to 56. That change is
    // what makes the row read the view again and take 500, while the new height stays.
    rowRt->SetSizeDelta({300, 56});
    EXPECT_EQ(rowRt->sizeDelta(), Vector2(500, 56));
    // Outside a scroll view it leaves the row alone.
    GameObject* loose = Child("Loose", root, false);
    dynamic_cast<RectTransform*>(loose->transform())->SetSizeDelta({120, 30});
    loose->AddComponent<FollowScrollRectWidth>();
    loose->SetActive(true);
    EXPECT_EQ(dynamic_cast<RectTransform*>(loose->transform())->sizeDelta(), Vector2(120, 30));
}

TEST_F(LayoutHelpersTest, VersionTextShowsTheAppsVersion) {
    // The version is shared by the whole process, so the old value is kept and put back at the
    // end.
    const std::string before = engine::AppInfo::version();
    engine::AppInfo::SetVersionForTests("2.3.4");
    GameObject* g = Child("Version", root, false);
    // A placeholder, so that the label can only match if the component wrote into it.
    g->AddComponent<Text>()->text = "v?";
    g->AddComponent<VersionText>();
    g->SetActive(true);
    EXPECT_EQ(g->GetComponent<Text>()->text, "2.3.4");
    // There is no check here: the point is that starting without a text component on the object
    // does no harm.
    Child("NoLabel", root)->AddComponent<VersionText>(); // nothing to write into
    engine::AppInfo::SetVersionForTests(before);
}

TEST_F(LayoutHelpersTest, ScreenModeSwitcherIsOnePersistentInstance) {
    ScreenModeSwitcher* first = GameObject::Create("A")->AddComponent<ScreenModeSwitcher>();
    // Held through a reference that turns null when the object is destroyed, as the second copy is
    // expected to be gone after one frame.
    const Ref<GameObject> second(GameObject::Create("B"));
    second->AddComponent<ScreenModeSwitcher>();
    Step();
    EXPECT_EQ(second.Get(), nullptr) << "a later copy removes itself";
    EXPECT_EQ(ScreenModeSwitcher::instance(), first);
    EXPECT_EQ(first->gameObject()->scene()->name, "DontDestroyOnLoad");
    // The surviving instance lives in the persistent scene, so the test destroys it itself and
    // leaves no instance for later tests.
    DestroyNow(*first->gameObject());
}

} // namespace
} // namespace uitest
