// Slot panels show exactly the elements given: slots reused in order, new ones made
// from the template and named by their place, the surplus destroyed from the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/SlotPanel.h"

namespace slottest {

// Counts its fills so that a test can tell a reused slot from a new one: a slot filled with "a"
// and later with "x" ends with sets at 2, while a fresh copy would stand at 1. The call to the
// base has to stay, since Shown reads the item that it fills in.
struct NameSlot : Tolvane::UI::ItemSlot<std::string> {
    int sets = 0;
    void Set(std::string t) override {
        ItemSlot::Set(std::move(t));
        ++sets;
    }
};
// The using-declarations make the two inherited members public here, so tests can ask for a single
// slot or centre one without going through InitSlots.
struct NameScrollPanel : Tolvane::UI::ScrollSlotPanel<std::string> {
    using ScrollSlotPanel::CenterSlot;
    using ScrollSlotPanel::GetSlot;
};
// Gives the template instance a plain type of its own, which the registration below and AddPanel
// can name.
struct NamePanel : Tolvane::UI::SlotPanel<std::string> {};

} // namespace slottest

// The quoted names are registry names. The log texts expected further down begin with the C++ name
// instead, as in "slottest::NameScrollPanel:GetSlot -", so renaming a struct breaks those checks.
ENGINE_REGISTER_TYPE(slottest::NameSlot, "Tests.NameSlot", engine::Script)
ENGINE_REGISTER_TYPE(slottest::NameScrollPanel, "Tests.NameScrollPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(slottest::NamePanel, "Tests.NamePanel", Tolvane::UI::Panel)

namespace uitest {
namespace {

using slottest::NameSlot;

class SlotPanelTest : public UiFrameFixture {
protected:
    // Builds List > View > Content, with the ScrollRect on View. The inactive template "Row" hangs
    // under root and not under Content, so ChildNames lists the copies alone.
    void SetUp() override {
        UiFrameFixture::SetUp();
        scroll = AddPanel<slottest::NameScrollPanel>("List", true, true);
        GameObject* view = Child("View", scroll->gameObject());
        auto* rect = view->AddComponent<ScrollRect>();
        content = Child("Content", view);
        rect->content = dynamic_cast<RectTransform*>(content->transform());
        scroll->_scrollRect = rect;
        templateGo = Child("Row", root, false);
        templateGo->AddComponent<NameSlot>();
        scroll->_slotPrefab = templateGo;
    }
    // The cast is unchecked: it holds because every template that fills a list in these tests
    // carries a NameSlot.
    std::vector<std::string> Shown(const std::vector<Ref<Slot<std::string>>>& slots) {
        std::vector<std::string> out;
        for (auto& s : slots) out.push_back(static_cast<NameSlot*>(s.Get())->item);
        return out;
    }
    // Reads the hierarchy, not the panel's own list. A destroyed child can stay here until the
    // frame ends, which is why the tests call Step before they expect a row to be gone.
    std::vector<std::string> ChildNames() {
        std::vector<std::string> out;
        for (const auto& c : content->children()) out.push_back(c->name);
        return out;
    }
    slottest::NameScrollPanel* scroll = nullptr;
    GameObject* content = nullptr;
    GameObject* templateGo = nullptr;
};

TEST_F(SlotPanelTest, AScrollListShowsExactlyTheElementsReusingItsSlots) {
    scroll->InitSlots({"a", "b", "c"});
    EXPECT_EQ(Shown(scroll->slotList()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Row1", "Row2", "Row3"}));
    // Kept as a bare pointer to compare identity after the refill: equal text alone would not
    // prove that the object was reused.
    NameSlot* first = static_cast<NameSlot*>(scroll->slotList()[0].Get());
    scroll->InitSlots({"x"});
    Step();
    EXPECT_EQ(Shown(scroll->slotList()), std::vector<std::string>{"x"});
    EXPECT_EQ(scroll->slotList()[0].Get(), first) << "the first slot is reused";
    EXPECT_EQ(first->sets, 2);
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"Row1"}) << "the surplus is destroyed";
    // One row is left, so the added one is the second child and becomes "Row2". Numbering that ran
    // on from the three earlier rows would give "Row4".
    scroll->InitSlots({"x", "y"});
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Row1", "Row2"})) << "named by the children after adding";
    scroll->DestroyAllSlots();
    Step();
    EXPECT_TRUE(scroll->slotList().empty());
    EXPECT_TRUE(ChildNames().empty());
    EXPECT_EQ(Errors(), "");
}

// The content is 600 high in a view of 200, so 400 can scroll. Putting a centre that lies 300 down
// at the view's middle, 100 down, scrolls by 200; 200 / 400 is half the way, and as 1 means the
// top, the position ends at 0.5.
TEST_F(SlotPanelTest, CentringASlotWaitsForTheLayoutThenScrollsItToTheMiddle) {
    auto* view = dynamic_cast<RectTransform*>(scroll->_scrollRect->transform());
    // With both anchors on one point the size delta is the size itself, so the view is 200 by 200
    // whatever its parent measures.
    view->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view->SetSizeDelta({200, 200});
    scroll->_scrollRect->viewport = view;
    scroll->_scrollRect->horizontal = false;
    auto* contentRt = dynamic_cast<RectTransform*>(content->transform());
    contentRt->SetAnchors({0, 1}, {1, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetSizeDelta({0, 600});
    scroll->InitSlots({"a", "b", "c"});
    auto* slotRt = dynamic_cast<RectTransform*>(scroll->slotList()[2]->transform());
    slotRt->SetAnchors({0, 1}, {1, 1});
    slotRt->SetPivot({0.5f, 1});
    slotRt->SetSizeDelta({0, 100});
    slotRt->SetAnchoredPosition({0, -250}); // its centre 300 below the content's top
    // Starts at the top, so a position still at 1 after the first frame shows that the scroll has
    // not happened yet.
    scroll->_scrollRect->SetVerticalNormalizedPosition(1);
    scroll->CenterSlot(scroll->slotList()[2].Get());
    Step();
    EXPECT_FLOAT_EQ(scroll->_scrollRect->verticalNormalizedPosition(), 1.0f) << "the layout settles first";
    Step(2);
    EXPECT_NEAR(scroll->_scrollRect->verticalNormalizedPosition(), 0.5f, 1e-3f);
}

TEST_F(SlotPanelTest, MissingPartsAreLoggedAndGiveNoSlot) {
    ExpectErrorLog("slottest::NameScrollPanel:GetSlot -");
    struct Case {
        const char* what;
        bool scrollRect, contentSet, slotOnTemplate;
        const char* log;
    };
    const Case cases[] = {
        {"no scroll view", false, true, true, "Please set the ScrollRect"},
        {"no content", true, false, true, "Please set the Content on ScrollRect"},
        {"template without a slot", true, true, false, "Slot prefab doesn't contain Slot<"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Errors() keeps the text of earlier rows. Searching from its present length makes each
        // row find its own message.
        const std::size_t seen = Errors().size();
        auto* panel = AddPanel<slottest::NameScrollPanel>(c.what, true, true);
        GameObject* view = Child("View", panel->gameObject());
        auto* rect = view->AddComponent<ScrollRect>();
        if (c.contentSet) rect->content = dynamic_cast<RectTransform*>(Child("Content", view)->transform());
        if (c.scrollRect) panel->_scrollRect = rect;
        panel->_slotPrefab = c.slotOnTemplate ? templateGo : Child("Bare", root, false);
        EXPECT_EQ(panel->GetSlot(0), nullptr);
        EXPECT_NE(Errors().find(c.log, seen), std::string::npos) << Errors();
    }
}

TEST_F(SlotPanelTest, AHolderListTakesAnyRangeAndLogsAMissingHolder) {
    ExpectErrorLog("slottest::NamePanel:GetSlot - Please assign a transform to hold all sl");
    auto* panel = AddPanel<slottest::NamePanel>("Holder", true, true);
    panel->_slotPrefab = templateGo;
    panel->InitSlots(std::vector<std::string>{"a"});
    EXPECT_NE(Errors().find("Please assign a transform to hold all slots"), std::string::npos);
    panel->_slotHolder = dynamic_cast<RectTransform*>(Child("Holder", panel->gameObject())->transform());
    const std::string items[] = {"p", "q", "r"};
    panel->InitSlots(items);
    EXPECT_EQ(Shown(panel->slotList()), (std::vector<std::string>{"p", "q", "r"}));
    panel->InitSlots(std::vector<std::string>{});
    EXPECT_TRUE(panel->slotList().empty());
}

} // namespace
} // namespace uitest
