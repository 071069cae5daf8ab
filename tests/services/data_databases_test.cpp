/*
 * Tests two families of record databases, one fed from CSV files and one from JSON assets,
 * together with the CSV splitters and the text scrambler. The record and database types below are
 * registered by name; each test writes a settings file listing those names and the data files
 * beside it, then reaches the records through DatabaseManager or SODatabaseManager. Both managers
 * are static, so the fixture resets them around each test. The files must be written before the
 * first lookup, because a lookup loads the databases even without a call to Init.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/platform/CsvReader.h"
#include "services/data/CsvHelpers.h"
#include "services/data/Database.h"
#include "services/data/SODatabase.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using Tolvane::CsvCells;
using Tolvane::DatabaseManager;
using Tolvane::SODatabaseManager;

// A CSV record of the tests' own: id, name, price; a row without a number id is rejected.
struct FruitData : Tolvane::BaseData {
    static constexpr std::string_view TYPE_NAME = "FruitData";
    std::string name;
    int price = 0;
    std::vector<CsvCells> seen; // what FeedData received, to check null cells

    // Returning false makes the database drop the row. Only the id decides that: a missing name
    // becomes "" and a missing price 0.
    bool FeedData(const CsvCells& cells) override {
        // One catch covers the ways an id can fail: at() throws when there is no first cell,
        // value() when it is null, and stoi when it is not a number, as with "x".
        try {
            id = std::stoi(cells.at(0).value());
        } catch (...) {
            return false;
        }
        name = cells.size() > 1 ? cells[1].value_or("") : "";
        price = cells.size() > 2 && cells[2] ? std::stoi(*cells[2]) : 0;
        // Reached only once the id has been parsed, so rejected rows are not in this list.
        fed().push_back(cells);
        return true;
    }
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("price", price);
    }
    // The rows sit in a function-local static because the database creates the records itself and
    // a test has no other way to see their raw cells. The list is shared by all tests, so SetUp
    // clears it.
    static std::vector<CsvCells>& fed() {
        static std::vector<CsvCells> rows;
        return rows;
    }
};

// Every row is kept, even one of empty cells (to see the registry skip those).
struct NoteData : Tolvane::BaseData {
    static constexpr std::string_view TYPE_NAME = "NoteData";
    // A null first cell gives id 0 and is still accepted, so a blank row that got this far would
    // show up as a record with id 0. The row must have at least one cell.
    bool FeedData(const CsvCells& cells) override {
        id = cells[0] ? std::stoi(*cells[0]) : 0;
        return true;
    }
};

class FruitDatabase : public Tolvane::Database<FruitData> {
public:
    // Counts the calls of the hook, so tests can check that it runs exactly once, even for a file
    // without data rows.
    int postReads = 0;
    void PostDatabaseRead() override { ++postReads; }
};
// Shares its record type with FruitDatabase on purpose: listing both in the settings provokes the
// duplicate error.
class OtherFruitDatabase : public Tolvane::Database<FruitData> {};
class NoteDatabase : public Tolvane::Database<NoteData> {};

QUILLRUN_DATABASE(FruitDatabase, "FruitDatabase");
// Registered with a prefix while the settings list plain "OtherFruitDatabase", so the lookup has
// to find it by the short name as well.
QUILLRUN_DATABASE(OtherFruitDatabase, "Tolvane.OtherFruitDatabase");
QUILLRUN_DATABASE(NoteDatabase, "NoteDatabase");

class TestPetData : public Tolvane::SOData {
public:
    std::string title;
    void VisitFields(engine::FieldVisitor& v) {
        // The base visits its own fields; without this call only title would be visited for a pet.
        SOData::VisitFields(v);
        v.Field("title", title);
    }
};
class TestPetDatabase : public Tolvane::SODatabase<TestPetData> {
public:
    int totalCount = 0;
    // Takes the count inside the hook rather than later, which shows that the records are already
    // stored when the hook runs.
    void PostDatabaseRead() override { totalCount = static_cast<int>(GetAll().size()); }
};
QUILLRUN_DATABASE(TestPetDatabase, "TestPetDatabase");

class DatabaseTest : public engine::testing::EngineFixture {
protected:
    // The managers are reset after the base set-up and before a test writes its files, so no
    // database from an earlier test is still loaded.
    void SetUp() override {
        EngineFixture::SetUp();
        DatabaseManager::ResetForTests();
        SODatabaseManager::ResetForTests();
        FruitData::fed().clear();
    }
    void TearDown() override {
        DatabaseManager::ResetForTests();
        SODatabaseManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // namesJson is pasted in unchanged, so it must be a complete JSON array such as
    // ["FruitDatabase"]. The order of the names matters when two databases share a record type.
    void UseDatabases(const std::string& namesJson) {
        WriteResource("DatabaseSettings.json",
                      R"({"type": "Tolvane.DatabaseSettings", "fields": {"databaseNames": )" + namesJson + "}}");
    }
    std::vector<int> Ids(const std::vector<FruitData*>& records) {
        std::vector<int> ids;
        for (auto* r : records) ids.push_back(r->id);
        return ids;
    }
};

TEST_F(DatabaseTest, RowsBecomeRecordsByIdInFileOrder) {
    // Announces the error that the lookup of id 0 near the end of this test is meant to log.
    ExpectErrorLog("NoteDatabase:GetData - Invalid id=0");
    UseDatabases(R"(["FruitDatabase", "NoteDatabase"])");
    // One row per case: a quoted comma with an empty last cell, a row one cell short, and a row
    // whose id "x" is no number.
    WriteResource("FruitDatabase.csv", "id,name,price\n3,Apple,10\n5,\"Pear, ripe\",\n4,Plum\nx,Bad,1\n");
    // Between the ids 1 and 2 stand an empty line and a line with just a comma; neither may reach
    // NoteData, which would accept them as id 0.
    WriteResource("NoteDatabase.csv", "id\n1\n\n,\n2\n");
    DatabaseManager::Init();
    auto* db = dynamic_cast<FruitDatabase*>(DatabaseManager::GetDatabase<FruitData>());
    ASSERT_NE(db, nullptr);
    // The order is that of the file, 3, 5, 4, not sorted by id.
    EXPECT_EQ(Ids(db->GetAll()), (std::vector<int>{3, 5, 4})) << "the rejected row is dropped";
    EXPECT_EQ(DatabaseManager::GetData<FruitData>(5)->name, "Pear, ripe");
    EXPECT_EQ(db->postReads, 1);
    EXPECT_EQ(db->ToString(), "[Database: type=FruitDatabase, itemCount=3]");
    // Empty and missing cells reach the record as no text.
    ASSERT_EQ(FruitData::fed().size(), 3u);
    EXPECT_EQ(FruitData::fed()[1], (CsvCells{"5", "Pear, ripe", std::nullopt}));
    // The row "4,Plum" has two cells but arrives with three: it is filled up with null to the
    // width of the table.
    EXPECT_EQ(FruitData::fed()[2], (CsvCells{"4", "Plum", std::nullopt}));
    // Rows of empty cells make no phantom record with id 0.
    auto notes = DatabaseManager::GetDatas<NoteData>();
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->size(), 2u);
    EXPECT_EQ((*notes)[1]->id, 2);
    EXPECT_EQ(DatabaseManager::GetData<NoteData>(0), nullptr);
    EXPECT_FALSE(log().Contains(LogLevel::Warning, ""));
}

TEST_F(DatabaseTest, ALaterDuplicateWinsInTheEarlierPlace) {
    ExpectErrorLog("FruitDatabase:ReadDatabaseColumn - Duplicated id=5");
    UseDatabases(R"(["FruitDatabase"])");
    // The second row with id 5 replaces "First" but keeps its position, so the ids read 5, 6 and
    // not 6, 5.
    WriteResource("FruitDatabase.csv", "id,name\n5,First\n6,Other\n5,Second");
    // There is no Init here: this first lookup loads the databases.
    EXPECT_EQ(DatabaseManager::GetData<FruitData>(5)->name, "Second");
    EXPECT_EQ(Ids(*DatabaseManager::GetDatas<FruitData>()), (std::vector<int>{5, 6}));
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "FruitDatabase:ReadDatabaseColumn - Duplicated id=5"));
}

TEST_F(DatabaseTest, MisconfigurationIsLoggedAndTheRestStillWorks) {
    // The expected text is only the beginning of the logged message; a part of it is enough.
    ExpectErrorLog("DatabaseManager - Duplicate database for data type=FruitData: FruitDat");
    ExpectErrorLog("DatabaseManager - Invalid dbName=Nope");
    ExpectErrorLog("NoteDatabase - Can't find database file, filename=NoteDatabase");
    ExpectErrorLog("OtherFruitDatabase:GetData - Invalid id=2");
    // Unknown, prefixed, duplicate record type, missing CSV.
    UseDatabases(R"(["Nope", "OtherFruitDatabase", "FruitDatabase", "NoteDatabase"])");
    WriteResource("OtherFruitDatabase.csv", "id,name\n1,Kept");
    WriteResource("FruitDatabase.csv", "id,name\n2,Ignored");
    DatabaseManager::Init();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DatabaseManager - Invalid dbName=Nope"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Duplicate database for data type=FruitData"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "NoteDatabase - Can't find database file, filename=NoteDatabase"));
    ASSERT_NE(DatabaseManager::GetData<FruitData>(1), nullptr);
    EXPECT_EQ(DatabaseManager::GetData<FruitData>(1)->name, "Kept");
    // Cleared so that the next check can only be met by the message of the lookup that follows.
    log().Clear();
    EXPECT_EQ(DatabaseManager::GetData<FruitData>(2), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "OtherFruitDatabase:GetData - Invalid id=2"));
    // A database whose file is missing still counts as a database: the result holds a value, an
    // empty list. With no database for the type there is no value at all.
    auto notes = DatabaseManager::GetDatas<NoteData>();
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->empty());
    log().Clear();
    DatabaseManager::GetDatabase<NoteData>()->PrintDatabase();
    EXPECT_TRUE(log().Contains(LogLevel::Info, "NoteDatabase:PrintDatabase - Haven't create database"));
}

TEST_F(DatabaseTest, ARecordTypeWithoutDatabaseLogsTwiceAndYieldsNone) {
    // This one prefix covers both errors below, from GetDatabase and from GetItems.
    ExpectErrorLog("DatabaseManager:Get");
    UseDatabases("[]");
    // A single lookup produces both errors, so the count is 2 and not 1.
    EXPECT_EQ(DatabaseManager::GetData<FruitData>(1), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DatabaseManager:GetDatabase - No database for data type=FruitData"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DatabaseManager:GetItems - No database for data type=FruitData"));
    EXPECT_FALSE(DatabaseManager::GetDatas<FruitData>());
}

TEST_F(DatabaseTest, HeaderOnlyGivesAnEmptyDatabaseThatStillFinishes) {
    UseDatabases(R"(["FruitDatabase"])");
    WriteResource("FruitDatabase.csv", "id,name,price");
    auto* db = dynamic_cast<FruitDatabase*>(DatabaseManager::GetDatabase<FruitData>());
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->GetAll().empty());
    // The hook runs although there was no row to read.
    EXPECT_EQ(db->postReads, 1);
}

TEST_F(DatabaseTest, ColumnsAreTheRecordsFields) {
    ExpectErrorLog("FruitDatabase:GetColumnValues - does not contain a field name with [co");
    UseDatabases(R"(["FruitDatabase"])");
    WriteResource("FruitDatabase.csv", "id,name,price\n1,Fig,3\n2,Kiwi,4");
    auto* db = DatabaseManager::GetDatabase<FruitData>();
    // The names come from VisitFields in the order of its calls, not from the CSV header; id is in
    // the header but is not visited, so it is missing here.
    EXPECT_EQ(db->GetColumnNames(), (std::vector<std::string>{"name", "price"}));
    // Values come back as text, one for each record in file order.
    EXPECT_EQ(db->GetColumnValues("price"), (std::vector<std::string>{"3", "4"}));
    EXPECT_FALSE(db->GetColumnValues("colour"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "does not contain a field name with [colour]"));
}

TEST_F(DatabaseTest, DataAssetsLoadByTypeSkippingUnloaded) {
    ExpectErrorLog("DatabaseManager - Invalid dbName=Nope");
    ExpectErrorLog("[TestPetDatabase] : Get - Invalid id = 7");
    ExpectErrorLog("[TestPetDatabase] : ReadDatabase - Duplicated id = 3");
    WriteResource(
        "SODatabaseSettings.json",
        R"({"type": "Tolvane.SODatabaseSettings", "fields": {"databaseNames": ["TestPetDatabase", "Nope"]}})");
    // Builds the JSON of one pet asset. The title is inserted without escaping, so it must not
    // contain quotes or backslashes.
    auto pet = [](int id, bool load, const char* title) {
        return std::string(R"({"type": "Tests.TestPetData", "fields": {"id": )") + std::to_string(id) +
               R"(, "load": )" + (load ? "true" : "false") + R"(, "title": ")" + title + "\"}}";
    };
    // The prefixes a to d make name order the same as writing order, so "Cat again" is the later
    // of the two assets with id 3.
    WriteResource("Pets/a_cat.json", pet(3, true, "Cat"));
    WriteResource("Pets/b_dog.json", pet(4, true, "Dog"));
    // load is false, so this asset is skipped and looking up id 7 fails as if the file did not
    // exist.
    WriteResource("Pets/c_hidden.json", pet(7, false, "Hidden"));
    WriteResource("Pets/d_cat2.json", pet(3, true, "Cat again"));
    SODatabaseManager::Init();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "DatabaseManager - Invalid dbName=Nope"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "[TestPetDatabase] : ReadDatabase - Duplicated id = 3"));
    auto* db = dynamic_cast<TestPetDatabase*>(SODatabaseManager::GetDatabase<TestPetData>());
    ASSERT_NE(db, nullptr);
    // Four assets leave two records: the hidden one is skipped and the two with id 3 share one
    // place.
    EXPECT_EQ(db->totalCount, 2);
    EXPECT_EQ(SODatabaseManager::GetData<TestPetData>(3)->title, "Cat again");
    EXPECT_EQ(db->GetAll().front()->title, "Cat again") << "the later asset keeps the earlier place";
    log().Clear();
    EXPECT_EQ(SODatabaseManager::GetData<TestPetData>(7), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "[TestPetDatabase] : Get - Invalid id = 7"));
    log().Clear();
    // A query without a match returns null silently, whereas a lookup by an unknown id logs an
    // error.
    EXPECT_EQ(SODatabaseManager::Query<TestPetData>([](const TestPetData& p) { return p.title == "Cow"; }), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    // Of the ids 3 and 4 only 4 is above 3, so just "Dog" matches.
    EXPECT_EQ(SODatabaseManager::QueryMany<TestPetData>([](const TestPetData& p) { return p.id > 3; })->size(), 1u);
    EXPECT_EQ(db->ToString(), "[Database]: type = 'TestPetDatabase', itemCount = '2'");
}

TEST(CsvHelpersTest, LineAndRowSplitters) {
    using Tolvane::CSVReader;
    using Tolvane::DatabaseUtils;
    using V = std::vector<std::string>;
    // The expectations pin down odd details. A final comma adds no empty field, but a trailing
    // carriage return does. Doubled quotes inside a quoted field stay doubled, and a quote after a
    // leading space does not open a quoted field.
    const struct {
        const char* line;
        V fields;
    } lines[] = {
        {"a,,b", {"a", "", "b"}},           {"a,b,", {"a", "b"}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}}, {"\"say \"\"hi\"\"\"", {"say \"\"hi\"\""}},
        {"\"\",x", {"\"\"", "x"}},          {" \"q\",x", {" \"q\"", "x"}},
        {"\"open,x", {"\"open", "x"}},      {"a,b\r", {"a", "b", ""}},
    };
    for (const auto& c : lines) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.line;
    EXPECT_EQ(DatabaseUtils::SplitCsvRowSimple("a,,b"), (V{"a", "", "b"}));
    // This splitter trims the spaces around a field and turns each doubled quote into one, but
    // keeps the outer quotes.
    EXPECT_EQ(DatabaseUtils::SplitCsvRow("a, \"b \"\"x\"\"\" ,c"), (V{"a", "\"b \"x\"\"", "c"}));
    // Here single quotes work like double ones and the outer quotes are removed, while the
    // backslash before an inner quote stays. The final comma adds no field.
    EXPECT_EQ(DatabaseUtils::SplitCsvRowRegex(" a ,'b,c', \"d\\\"e\" ,f g,"), (V{"a", "b,c", "d\\\"e", "f g"}));
    EXPECT_EQ(DatabaseUtils::SplitCsvRowRegex("a,,b"), (V{"a", "", "b"}));

    // The grid is indexed by column first, then row: grid[0][1] is the first cell of the second
    // line. Each direction has one extra slot, and cells without text there are null.
    const auto grid = CSVReader::SplitCsvGrid("h1,h2\n\"x\"\"y\",z");
    ASSERT_EQ(grid.size(), 3u);    // widest line + 1
    ASSERT_EQ(grid[0].size(), 3u); // lines + 1
    EXPECT_EQ(grid[0][1], "x\"y");
    EXPECT_EQ(grid[2][0], std::nullopt);
    EXPECT_EQ(CSVReader::DebugText(grid), "h1|h2|\nx\"y|z|\n");
    // The component's grid is the databases' grid: a quoted line feed stays in its cell.
    const std::string table = "id,name\n1,\"two\nlines\",x\"y,z\"w\n2,,\"\"";
    const auto cells = CSVReader::SplitCsvGrid(table);
    const engine::CsvGrid databases = engine::CsvGrid::Parse(table);
    ASSERT_EQ(cells.size(), databases.columnCount() + 1);
    // The loops stop at the sizes of the databases' grid and so leave out the extra column and row
    // of the other one.
    for (std::size_t x = 0; x < databases.columnCount(); ++x) {
        ASSERT_EQ(cells[x].size(), databases.rowCount() + 1);
        for (std::size_t y = 0; y < databases.rowCount(); ++y) EXPECT_EQ(cells[x][y], databases.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(cells[1][1], "two\nlines");
    EXPECT_EQ(cells[2][1], "xy,zw");
}

TEST(CsvHelpersTest, TheScramblerIsItsOwnInverseOnSingleByteText) {
    using Tolvane::SimpleEncryptor;
    const std::string text = "id,name\n1,Apple";
    EXPECT_EQ(SimpleEncryptor::Decrypt(SimpleEncryptor::Encrypt(text)), text);
    // The length must not change, so scrambling replaces characters and adds none.
    EXPECT_EQ(SimpleEncryptor::Encrypt(text).size(), text.size());
}

} // namespace

// Stands outside the unnamed namespace; the name must equal the "type" written into the pet
// assets.
ENGINE_REGISTER_TYPE(TestPetData, "Tests.TestPetData", Tolvane::SOData)
