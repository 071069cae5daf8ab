// Item slot fills run on the persistent host in batches, end with their panel, and a
// new fill replaces the running one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/ItemSlotPanel.h"

namespace itemslottest {

// Adds nothing to the base; it gives the string slot a plain named type that can be registered and
// added to the row template.
struct WordSlot : Tolvane::UI::ItemSlot<std::string> {};
struct WordPanel : Tolvane::UI::ItemSlotPanel<std::string> {
    // Counts completed fills: one that a later Set() replaces adds nothing, so two calls to Set()
    // can leave this at 1.
    int postSets = 0;
    void PostSet() override { ++postSets; }
};

} // namespace itemslottest

ENGINE_REGISTER_TYPE(itemslottest::WordSlot, "Tests.WordSlot", engine::Script)
ENGINE_REGISTER_TYPE(itemslottest::WordPanel, "Tests.WordPanel", Tolvane::UI::Panel)

namespace uitest {
namespace {

class ItemSlotPanelTest : public UiFrameFixture {
protected:
    // Init() comes last, once the slot parent and the row template are in place. The template is
    // created inactive, so it shows no row of its own.
    void SetUp() override {
        UiFrameFixture::SetUp();
        panel = AddPanel<itemslottest::WordPanel>("Words", true, true);
        holder = Child("Holder", panel->gameObject());
        panel->_slotParentTF = holder->transform();
        GameObject* row = Child("Row", root, false);
        row->AddComponent<itemslottest::WordSlot>();
        panel->_slotPrefab = row;
        panel->Init();
    }
    // A slot that no longer exists reads as "<gone>", so a stale entry shows up as a mismatch in
    // the list instead of a null access.
    std::vector<std::string> Words() {
        std::vector<std::string> out;
        for (auto& s : panel->GetAllSlots()) out.push_back(s ? s->item : "<gone>");
        return out;
    }
    itemslottest::WordPanel* panel = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(ItemSlotPanelTest, AFillSetsABatchAFrameAndDropsTheSurplus) {
    panel->_batchInstantiateCount = 2;
    panel->Set({"a", "b", "c", "d"});
    // A wait follows elements 0 and 2 (every index that is a multiple of the batch).
    EXPECT_EQ(Words(), std::vector<std::string>{"a"});
    // One frame on, the fill sets index 1 and index 2, then waits again because 2 is a multiple of
    // 2; "d" is left for the next frame.
    Step();
    EXPECT_EQ(Words(), (std::vector<std::string>{"a", "b", "c"}));
    Step(3);
    EXPECT_EQ(Words(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(panel->postSets, 1);
    panel->_batchInstantiateCount = 0;
    // Going from four words to two leaves two surplus rows. Words() is right at once, but the
    // holder's child count is read only after two more frames.
    panel->Set({"x", "y"});
    EXPECT_EQ(Words(), (std::vector<std::string>{"x", "y"})) << "no batch: one frame";
    Step(2);
    EXPECT_EQ(holder->transform()->childCount(), 2);
    EXPECT_EQ(panel->postSets, 2);
}

TEST_F(ItemSlotPanelTest, ANewFillStopsTheRunningOne) {
    panel->_batchInstantiateCount = 1;
    panel->Set({"a", "b", "c", "d", "e"});
    // The first fill has now written "a" and "b" with three words to go. The six frames below
    // would be enough for it to finish if it still ran.
    Step();
    panel->Set({"p", "q"});
    Step(6);
    EXPECT_EQ(Words(), (std::vector<std::string>{"p", "q"})) << "the first fill wrote nothing more";
    EXPECT_EQ(holder->transform()->childCount(), 2);
    EXPECT_EQ(panel->postSets, 1);
}

TEST_F(ItemSlotPanelTest, AFillEndsWithItsPanel) {
    panel->_batchInstantiateCount = 1;
    panel->Set({"a", "b", "c", "d"});
    EXPECT_TRUE(panel->isFilling());
    // The handle is taken while the panel is alive, since a raw pointer could not tell that the
    // object has gone.
    const Ref<Panel> handle(panel);
    DestroyNow(*panel->gameObject());
    panel = nullptr;
    ASSERT_FALSE(handle) << "the fill's handle sees the panel gone";
    Step(6); // a fill running on would touch the destroyed panel
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace uitest
