/*
 * Looks up databases by record type and checks which records each one loads and counts. The
 * manager keeps its databases between calls, so the fixture clears it before and after each test,
 * and the test writes settings and records before its first lookup.
 */
#include <gtest/gtest.h>

#include "progression/equippables/EquippableDatabases.h"
#include "tests/support/EngineFixture.h"

namespace {

using Tolvane::SODatabaseManager;

class EquippableDatabasesTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SODatabaseManager::ResetForTests();
    }
    void TearDown() override {
        SODatabaseManager::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(EquippableDatabasesTest, EachKindIsFoundByItsRecordTypeAndCounted) {
    WriteResource("SODatabaseSettings.json", R"({"type": "Tolvane.SODatabaseSettings", "fields": {
        "databaseNames": ["CharacterDatabase", "PetDatabase", "InkPetDatabase", "MountDatabase"]}})");
    WriteResource("Characters/Bob.json", R"({"type": "CharacterData", "fields": {"id": 1}})");
    WriteResource("Characters/Kim.json", R"({"type": "CharacterData", "fields": {"id": 2}})");
    // A record with load false is left out, so three character files give a count of 2.
    WriteResource("Characters/Old.json", R"({"type": "CharacterData", "fields": {"id": 3, "load": false}})");
    WriteResource("Pets/Cat.json", R"({"type": "PetData", "fields": {"id": 1}})");
    auto* characters = dynamic_cast<Tolvane::CharacterDatabase*>(SODatabaseManager::GetDatabase<CharacterData>());
    ASSERT_NE(characters, nullptr) << Errors();
    EXPECT_EQ(Tolvane::CharacterDatabase::totalCount, 2);
    // Cat and Bob share id 1, so only the record type asked for can tell them apart.
    EXPECT_EQ(SODatabaseManager::GetData<PetData>(1)->name, "Cat");
    EXPECT_EQ(SODatabaseManager::GetData<CharacterData>(1)->name, "Bob") << "a character is not taken for a pet";
    auto* mounts = dynamic_cast<Tolvane::MountDatabase*>(SODatabaseManager::GetDatabase<MountData>());
    ASSERT_NE(mounts, nullptr);
    // Mounts are named in the settings but have no files: an empty database, not an error.
    EXPECT_EQ(Tolvane::MountDatabase::totalCount, 0);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "")) << Errors();
}

} // namespace
