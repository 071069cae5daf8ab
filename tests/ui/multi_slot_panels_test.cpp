// The further slot panels: a scroll list of a CSV database's records filled on
// creation, and rows of item slots each filled by a routine of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "services/data/Database.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/MultipleItemSlotPanel.h"
#include "ui/ScrollDataSlotPanel.h"

namespace multislottest {

// One row of the CSV table. The id is required, since stoi throws on text that isn't a number,
// while the name falls back to an empty string when the second cell is absent or empty. TYPE_NAME
// is the name that appears in the database manager's error.
struct ColourData : Tolvane::BaseData {
    static constexpr std::string_view TYPE_NAME = "ColourData";
    std::string name;
    bool FeedData(const Tolvane::CsvCells& cells) override {
        id = std::stoi(cells.at(0).value());
        name = cells.size() > 1 ? cells[1].value_or("") : "";
        return true;
    }
};
class ColourDatabase : public Tolvane::Database<ColourData> {};
// The string is the name that ties things together: the settings written by the tests list the
// database by it, and the CSV resource is named after it.
QUILLRUN_DATABASE(ColourDatabase, "ColourDatabase");

struct ColourSlot : Tolvane::UI::DataSlot<ColourData*> {};
struct ColourPanel : Tolvane::UI::ScrollDataSlotPanel<ColourData> {};

using Word = const char*;
struct WordSlot : Tolvane::UI::ItemSlot<Word> {};
// The two hooks record their calls with the row number, so a test can check the order in which
// fills of different rows begin and end.
struct RowsPanel : Tolvane::UI::MultipleItemSlotPanel<Word> {
    std::vector<std::string> calls;
    void PreSet(int row) override { calls.push_back("pre" + std::to_string(row)); }
    void PostSet(int row) override { calls.push_back("post" + std::to_string(row)); }
};

} // namespace multislottest

// The registered names are independent of the C++ ones: WordSlot, for example, goes by
// Tests.MultiWordSlot.
ENGINE_REGISTER_TYPE(multislottest::ColourSlot, "Tests.ColourSlot", engine::Script)
ENGINE_REGISTER_TYPE(multislottest::ColourPanel, "Tests.ColourPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(multislottest::WordSlot, "Tests.MultiWordSlot", engine::Script)
ENGINE_REGISTER_TYPE(multislottest::RowsPanel, "Tests.RowsPanel", Tolvane::UI::Panel)

namespace uitest {
namespace {

using namespace multislottest;
using Tolvane::DatabaseManager;

// The panel reads its records through DatabaseManager, whose state is static and outlives a test.
// It is reset on both sides of each test, so no table loaded elsewhere is seen here and none is
// left behind. Resources must be written before Build, because the panel fills itself during that
// call.
class ScrollDataSlotPanelTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        DatabaseManager::ResetForTests();
    }
    void TearDown() override {
        // Undoes the setup in reverse order: the databases go before the base fixture is taken
        // down.
        DatabaseManager::ResetForTests();
        UiFrameFixture::TearDown();
    }
    // Built inactive, so its creation runs once the view and template are set.
    ColourPanel* Build() {
        auto* panel = AddPanel<ColourPanel>("Colours", true, false);
        GameObject* view = Child("View", panel->gameObject());
        auto* rect = view->AddComponent<ScrollRect>();
        content = Child("Content", view);
        rect->content = dynamic_cast<RectTransform*>(content->transform());
        panel->_scrollRect = rect;
        // The template is inactive and sits under the root, not under the content, so it isn't
        // shown and doesn't count among the content's children.
        GameObject* row = Child("Row", root, false);
        row->AddComponent<ColourSlot>();
        panel->_slotPrefab = row;
        // Activation runs the panel's creation, which fills the list, so everything the panel
        // needs has to be assigned above this line.
        panel->gameObject()->SetActive(true);
        return panel;
    }
    GameObject* content = nullptr;
};

TEST_F(ScrollDataSlotPanelTest, ShowsEveryRecordOfItsDatabaseWhenCreated) {
    WriteResource("DatabaseSettings.json",
                  R"({"type": "Tolvane.DatabaseSettings", "fields": {"databaseNames": ["ColourDatabase"]}})");
    // The ids are out of order on purpose: the expected Red, Green, Blue is the order of the rows
    // in the table, where sorting by id would put Green first and sorting by name Blue.
    WriteResource("ColourDatabase.csv", "id,name\n4,Red\n2,Green\n9,Blue\n");
    ColourPanel* panel = Build();
    std::vector<std::string> names;
    // The list holds slots by their base type, so each is cast to the concrete slot to reach its
    // record.
    for (const auto& s : panel->slotList()) names.push_back(static_cast<ColourSlot*>(s.Get())->data->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(content->transform()->childCount(), 3);
}

TEST_F(ScrollDataSlotPanelTest, WithoutATableTheDatabaseLogsAndNothingIsShown) {
    ExpectErrorLog("DatabaseManager:GetData");
    // The settings are valid but list no database, so the lookup for ColourData fails. The panel
    // must still come up, with an empty list and the error logged.
    WriteResource("DatabaseSettings.json", R"({"type": "Tolvane.DatabaseSettings", "fields": {"databaseNames": []}})");
    ColourPanel* panel = Build();
    EXPECT_TRUE(panel->slotList().empty());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "No database for data type=ColourData"));
}

// A panel with two rows. A row's index is its position in _slotParentTFs, so row 0 fills under Top
// and row 1 under Bottom.
class MultipleItemSlotPanelTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        panel = AddPanel<RowsPanel>("Rows", true, true);
        for (const char* name : {"Top", "Bottom"}) {
            rows.push_back(Child(name, panel->gameObject()));
            panel->_slotParentTFs.emplace_back(rows.back()->transform());
        }
        // The slot template stays inactive and outside both rows, so a row's child count is just
        // the slots made for it.
        GameObject* row = Child("Slot", root, false);
        row->AddComponent<WordSlot>();
        panel->_slotPrefab = row;
    }
    std::vector<std::string> Words(int row) {
        std::vector<std::string> out;
        // Walks the row until GetSlot gives null, so it relies on an index past the end giving
        // null and not an error.
        for (int i = 0; ItemSlot<Word>* s = panel->GetSlot(row, i); ++i) out.push_back(s->item);
        return out;
    }
    RowsPanel* panel = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(MultipleItemSlotPanelTest, EachRowFillsUnderItsOwnParentInBatches) {
    static const char* const a = "a";
    static const char* const b = "b";
    static const char* const c = "c";
    // With batches of two the fill pauses after element 0, so Set returns with only "a" in place;
    // "b" and "c" follow in later frames.
    panel->_batchInstantiateCount = 2;
    panel->Set(0, {a, b, c});
    panel->Set(1, {c});
    EXPECT_EQ(Words(0), std::vector<std::string>{"a"}) << "a wait follows element 0";
    EXPECT_EQ(Words(1), std::vector<std::string>{"c"});
    Step(3);
    EXPECT_EQ(Words(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rows[0]->transform()->childCount(), 3);
    EXPECT_EQ(rows[1]->transform()->childCount(), 1);
    // Row 1 starts second but has a single item and ends first, so its calls fall between those of
    // row 0. The rows fill side by side, not one after the other.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"pre0", "pre1", "post1", "post0"}));
    EXPECT_EQ(panel->GetSlot(c), panel->GetSlot(0, 2)) << "the first row holding the item";
    static const char other[] = "a"; // equal text, another object
    // Items are compared as pointers here, not as text, so an equal string at another address
    // finds no slot.
    EXPECT_EQ(panel->GetSlot(Word{other}), nullptr);
    EXPECT_EQ(panel->GetSlot(Word{nullptr}), nullptr);

    // A refill reuses the row's slots and keeps its surplus until asked.
    panel->_batchInstantiateCount = 0;
    // Two items go over the first two slots, and the third keeps its old "c" from the fill before.
    panel->Set(0, {c, b});
    Step(2);
    EXPECT_EQ(Words(0), (std::vector<std::string>{"c", "b", "c"}));
    EXPECT_EQ(rows[0]->transform()->childCount(), 3) << "nothing new was made";
    // The second argument is the number of slots to keep: those from index 2 on go. The Step gives
    // the destruction a frame to take effect before the children are counted.
    panel->DestroyUnusedSlots(0, 2);
    Step();
    EXPECT_EQ(Words(0), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(rows[0]->transform()->childCount(), 2);

    panel->DestroyAllSlots();
    Step();
    EXPECT_TRUE(panel->GetAllSlots().empty());
    EXPECT_EQ(rows[0]->transform()->childCount() + rows[1]->transform()->childCount(), 0);
}

TEST_F(MultipleItemSlotPanelTest, BadRowsAndMissingItemsAreLoggedAndSkipped) {
    ExpectErrorLog("MultipleItemSlotPanel:Set");
    static const char* const a = "a";
    // Only rows 0 and 1 exist. The call still returns a handle, one that isn't running, so a
    // caller can test it without a special case.
    EXPECT_FALSE(panel->Set(2, {a}).IsRunning());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "MultipleItemSlotPanel:Set - Invalid rowIndex=2"));
    panel->Set(0, {nullptr, a});
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Row 0 has no item at index 0"));
    // The missing item takes up no slot: "a" was second in the list but lands in the first slot,
    // with no gap before it.
    ASSERT_EQ(panel->GetAllSlots().at(0).size(), 1u);
    EXPECT_STREQ(panel->GetAllSlots().at(0)[0]->item, "a");
    panel->RemoveSlot(0, 5); // out of range: nothing
    panel->RemoveSlot(3, 0); // no such row: nothing
    EXPECT_EQ(panel->GetAllSlots().at(0).size(), 1u);
}

TEST_F(MultipleItemSlotPanelTest, ARowsNewFillStopsItsRunningOneAndFillsEndWithThePanel) {
    static const char* const words[] = {"a", "b", "c", "d", "e"};
    // Batches of one pause after every element, which keeps both fills unfinished long enough to
    // be interrupted.
    panel->_batchInstantiateCount = 1;
    panel->Set(0, {words[0], words[1], words[2], words[3], words[4]});
    panel->Set(1, {words[0], words[1], words[2]});
    Step();
    // Row 0 holds "a" and "b" by now. The new fill puts "e" over the first slot and leaves "b" as
    // surplus; had the old fill gone on, "c", "d" and "e" would have been added behind it.
    panel->Set(0, {words[4]});
    Step(6);
    EXPECT_EQ(Words(0), (std::vector<std::string>{"e", "b"})) << "the first fill of the row wrote nothing more";
    EXPECT_EQ(Words(1), (std::vector<std::string>{"a", "b", "c"})) << "the other row's fill went on";

    panel->Set(1, {words[0], words[1], words[2], words[3], words[4]});
    EXPECT_TRUE(panel->isFilling(1));
    // The panel is destroyed with most of its second fill still to come, so the six frames after
    // it are those in which a routine left running would write to it.
    DestroyNow(*panel->gameObject());
    Step(6); // the host's routine must not touch the destroyed panel
    SUCCEED();
}

} // namespace
} // namespace uitest
