// Asset JSON: references, asset references, template overrides, bound calls, record
// assets, and the bad-input cases that must log the file and field and load the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FieldProbe.h"
#include <limits>

namespace datatest {

enum class Mode { Off = 0, Slow = 1, Fast = 2 };
// Asset files spell a mode by one of the three names listed here: "Fast" in Settings.json loads as
// Mode::Fast, while "Turbo" in BadEnum.json is refused. A new enumerator has to be added to this
// list as well before files can name it.
ENGINE_ENUM(Mode, "DataTest.Mode", Off, Slow, Fast)

struct Stats {
    int hp = 1;
    std::string label;
    // The strings passed to Field are the JSON keys, and they also appear in error paths. A key
    // that is not visited, such as "xp" inside levels[0], is reported as 'levels[0].xp': unknown
    // field.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("hp", hp);
        v.Field("label", label);
    }
};

// A record asset, loaded from a file of its own and not attached to an object. The test files give
// values that differ from these defaults, so a field that was skipped on load shows up as a failed
// check.
class Settings : public engine::DataAsset {
public:
    bool debugMode = false;
    float speed = 1.0f;
    Mode mode = Mode::Off;
    std::vector<std::string> names;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("debugMode", debugMode);
        v.Field("speed", speed);
        v.Field("mode", mode);
        v.Field("names", names);
    }
};

// Files and logs know this class as "DataTest.Medal", the name it is registered under below.
// Scenes and templates here use that name or its short form "Medal", not the C++ class name.
class Coin : public engine::Script {
public:
    int value = 1;
    engine::Color tint;
    engine::Vector3 offset;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("value", value);
        v.Field("tint", tint);
        v.Field("offset", offset);
    }
};

// Has one field for each way a file can point at something: an object by id, a component by id, a
// template by asset path and a record by asset path. The bound calls, the nested struct and the
// list of structs cover the compound values.
class Menu : public engine::Script {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<Coin> coin;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<Settings> settings;
    engine::CallList onClick;
    Stats stats;
    std::vector<Stats> levels;
    // played and lastArg are left out of VisitFields, so no file can set them. They change when a
    // bound call reaches OnPlayClick or Say, which makes them proof that the call arrived.
    int played = 0;
    std::string lastArg;
    void OnPlayClick() { ++played; }
    // Receives the "arg" string of a bound call, "hi" in the scene test. OnPlayClick is the
    // counterpart that takes no argument.
    void Say(std::string text) { lastArg = std::move(text); }
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("panel", panel);
        v.Field("coin", coin);
        v.Field("prefab", prefab);
        v.Field("settings", settings);
        v.Field("onClick", onClick);
        v.Field("stats", stats);
        v.Field("levels", levels);
    }
};

// Declares no fields itself; whatever it visits comes from FieldProbe. The cycle test uses it to
// place an asset reference in a component field rather than in a template entry.
class Spawner : public test::FieldProbe {};

class Numbers : public engine::DataAsset {
public:
    int count = 4;
    std::int64_t big = 5;
    float speed = 2.0f;
    engine::Vector2 size{1.0f, 1.0f};
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("big", big);
        v.Field("speed", speed);
        v.Field("size", size);
    }
};

} // namespace datatest

// The string is the name used by files and error messages, and the last type is the registered
// base. Methods that a bound call may name are listed explicitly, as Menu does with ENGINE_METHOD;
// any other name, like "Nope" in the bad-input cases, is reported as not bound.
ENGINE_REGISTER_TYPE(datatest::Spawner, "DataTest.Spawner", engine::Script)
ENGINE_REGISTER_TYPE(datatest::Numbers, "DataTest.Numbers", engine::DataAsset)

ENGINE_REGISTER_TYPE(datatest::Settings, "DataTest.Settings", engine::DataAsset)
ENGINE_REGISTER_TYPE(datatest::Coin, "DataTest.Medal", engine::Script)
ENGINE_REGISTER_TYPE(datatest::Menu, "DataTest.Menu", engine::Script, ENGINE_METHOD(OnPlayClick), ENGINE_METHOD(Say))

namespace {

using engine::Ref;

using engine::GameObject;
using engine::LogLevel;

class AssetsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The root names its component type in full and the child uses the short name, so both
        // spellings are exercised. The tint has eight hex digits, and the last pair is alpha: 80
        // hex is 128, which the scene test checks as 128/255.
        WriteResource("Prefabs/Coin.json", R"({"root": {"name": "Coin",
            "components": [{"type": "DataTest.Medal", "fields": {"value": 1, "tint": "#FF000080"}}],
            "children": [{"name": "Sparkle", "components": [{"type": "Medal", "fields": {"value": 2}}]}]}})");
        WriteResource("DataTest.Settings.json", "{}");
        // Each value differs from the default in Settings: true against false, 2.5 against 1.0,
        // Fast against Off, and two names against an empty list.
        WriteResource("Settings.json", R"({"type": "DataTest.Settings",
            "fields": {"debugMode": true, "speed": 2.5, "mode": "Fast", "names": ["a", "b"]}})");
    }
};

TEST_F(AssetsTest, SceneResolvesReferencesAssetsOverridesAndBoundCalls) {
    // The menu names ids 3 and 10 before the objects that carry them appear in the text, so
    // references can be settled only after the whole file is built. An override path is relative
    // to the template's root: "" is the root itself and "Sparkle" is its child of that name.
    WriteScene("Main", R"({"objects": [
      {"id": 1, "name": "Menu", "layer": 5, "transform": {"position": [1, 2], "rotation": [0, 0, 90]},
       "components": [{"id": 2, "type": "DataTest.Menu", "fields": {
           "panel": {"ref": 3}, "coin": {"ref": 10}, "prefab": {"asset": "Prefabs/Coin"},
           "settings": {"asset": "Settings"},
           "onClick": [{"target": 2, "method": "OnPlayClick"}, {"target": 1, "method": "Say", "arg": "hi"}],
           "stats": {"hp": 3, "label": "x"}, "levels": [{"hp": 4}, {"hp": 5}]}}],
       "children": [{"id": 3, "name": "Panel", "active": false}]},
      {"template": "Prefabs/Coin", "id": 10, "name": "Gold", "transform": {"position": [4, 0, 0]},
       "overrides": [{"path": "", "type": "Medal", "fields": {"value": 5}},
                     {"path": "Sparkle", "type": "DataTest.Medal", "fields": {"offset": {"y": 2}}}]}
    ]})");
    LoadSceneNow("Main");
    // Checked before anything else, so that a field that failed to load is reported with its own
    // message and not as a puzzling wrong value further down.
    EXPECT_EQ(Errors(), "");
    auto* menu = engine::FindObjectOfType<datatest::Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject()->layer(), 5);
    // The file gives two numbers, [1, 2], and the missing z stays 0.
    EXPECT_EQ(menu->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_NEAR(menu->transform()->eulerAngles().z, 90.0f, 1e-3f);
    ASSERT_TRUE(menu->panel);
    EXPECT_EQ(menu->panel->name, "Panel");
    EXPECT_FALSE(menu->panel->activeSelf());
    ASSERT_TRUE(menu->coin) << "an object id used for a component field takes its component";
    // The root override replaces the template's 1 with 5. The tint is not in the override, so the
    // template's colour must still be there, alpha included.
    EXPECT_EQ(menu->coin->value, 5);
    EXPECT_EQ(menu->coin->gameObject()->name, "Gold");
    EXPECT_NEAR(menu->coin->tint.a, 128.0f / 255.0f, 1e-6f);
    auto* sparkle = menu->coin->transform()->Find("Sparkle")->GetComponent<datatest::Coin>();
    // The override for Sparkle names just the offset, so the template's value of 2 survives.
    // Within the offset only y is given, which leaves x and z at 0.
    EXPECT_EQ(sparkle->value, 2);
    EXPECT_EQ(sparkle->offset, engine::Vector3(0, 2, 0));
    ASSERT_TRUE(menu->prefab);
    EXPECT_TRUE(menu->prefab->isTemplate()) << "templates are not live";
    // The two found are Gold and its Sparkle child. The template behind them holds two more
    // components of the same type, so counting templates would give 4.
    EXPECT_EQ(engine::CountObjectsOfType<datatest::Coin>(true), 2) << "template objects are not found";
    ASSERT_TRUE(menu->settings);
    EXPECT_TRUE(menu->settings->debugMode);
    EXPECT_EQ(menu->settings->mode, datatest::Mode::Fast);
    EXPECT_EQ(menu->stats.hp, 3);
    ASSERT_EQ(menu->levels.size(), 2u);
    EXPECT_EQ(menu->levels[1].hp, 5);
    // Invoke returns the number of calls made. The first target is the component's own id 2; the
    // second is id 1, the object, whose Menu component then supplies Say.
    EXPECT_EQ(menu->onClick.Invoke(), 2);
    EXPECT_EQ(menu->played, 1);
    EXPECT_EQ(menu->lastArg, "hi");

    // Instantiating the template gives a live copy with Awake/OnEnable.
    GameObject* live = engine::Instantiate(menu->prefab);
    ASSERT_NE(live, nullptr);
    // The copy takes its name from the template's root, "Coin", with "(Clone)" added. "Gold" was a
    // name given to one placement in the scene and does not affect the template.
    EXPECT_EQ(live->name, "Coin(Clone)");
    EXPECT_TRUE(live->activeInHierarchy());
    // Asking for a component type on a template path gives the component on the template's root.
    // It is the same pointer as the one reached through the scene's reference, so both ways of
    // loading share one template.
    EXPECT_EQ(engine::Resources::Load<datatest::Coin>("Prefabs/Coin"), menu->prefab->GetComponent<datatest::Coin>());
}

TEST_F(AssetsTest, RecordAssetsLoadOnceByPathAndMissingOnesGiveNull) {
    ExpectErrorLog("[Resources] '../outside' is not a resources path");
    auto* settings = engine::Resources::Load<datatest::Settings>("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->speed, 2.5f);
    EXPECT_EQ(settings->names, (std::vector<std::string>{"a", "b"}));
    // Both loads give the same pointer, so a change made to a loaded record is seen by everyone
    // who loads that path.
    EXPECT_EQ(engine::Resources::Load<datatest::Settings>("Settings"), settings) << "cached";
    // Three ways to get null: no such file, a record of another type, and a path that climbs out
    // of the resources folder. The last is the one for which this test declares an error.
    EXPECT_EQ(engine::Resources::Load<datatest::Settings>("NoSuchSettings"), nullptr);
    EXPECT_EQ(engine::Resources::Load<datatest::Coin>("Settings"), nullptr) << "wrong type gives null";
    EXPECT_EQ(engine::Resources::Load<datatest::Settings>("../outside"), nullptr);
    // A copy of a record has the same values.
    auto copy = engine::TypeRegistry::Clone(*settings);
    // The cast shows that the copy kept its concrete type. The copy object still owns the record,
    // so s2 is valid only as long as that lives.
    auto* s2 = dynamic_cast<datatest::Settings*>(copy.get());
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->names, settings->names);
    EXPECT_EQ(s2->mode, datatest::Mode::Fast);
    // Dumps name fields by name.
    const auto dump = engine::AssetLoader::DumpFields(*settings);
    EXPECT_EQ(dump["speed"].get<float>(), 2.5f);
    // An enum is dumped as its number, 2 for Fast, although the asset file spelled it by name.
    EXPECT_EQ(dump["mode"].get<int>(), 2);
}

struct BadCase {
    const char* label;
    // Null means that the case writes no scene and loads the BadEnum record from Resources
    // instead.
    const char* scene;
    const char* expected; // substring of the error
};

TEST_F(AssetsTest, BadInputLogsFileAndFieldAndLoadsTheRest) {
    // These texts stop partway through the message, as with 'Turb for 'Turbo', so they match the
    // start of a logged line. The table below checks the fuller wording for each case.
    ExpectErrorLog("[Assets] Resources/BadEnum.json: DataTest.Settings field 'mode': 'Turb");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Medal field 'valu': unknown fiel");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Medal field 'value': expected an");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Menu field 'coin': reference 1");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Menu field 'levels[0].xp': unkn");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Menu field 'onClick[0].method':");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Menu field 'panel': dangling re");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' DataTest.Menu field 'prefab': missing as");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' field 'components[0].type': unknown type");
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'M' field 'transform.position': expected a l");
    // Comes from the scene written after the loop, not from a row of the table.
    ExpectErrorLog("[Assets] Scenes/Bad.json: 'X' field 'components[0].type': unknown type");
    ExpectErrorLog("[Assets] Scenes/Bad.json: field 'objects[0].template': missing templat");
    ExpectErrorLog("[Assets] Scenes/Bad.json: malformed JSON:");
    // Goes with the malformed JSON row. In the other scene rows the file parses, and the mistake
    // costs just the field, component or template entry it sits in.
    ExpectErrorLog("[SceneManager] Scene 'Bad' could not be read; it stays empty");
    // Each row has a single mistake, and the expected text spells out the path to it. For the list
    // entry {"hp": 1, "xp": 2} that path is levels[0].xp: the field, the index, then the key.
    const BadCase cases[] = {
        {"missing asset",
         R"({"objects": [{"name": "M", "components": [{"type": "DataTest.Menu", "fields": {"prefab": {"asset": "Prefabs/Nope"}}}]}]})",
         "Scenes/Bad.json: 'M' DataTest.Menu field 'prefab': missing asset 'Prefabs/Nope'"},
        {"missing template", R"({"objects": [{"template": "Prefabs/Gone"}, {"name": "M"}]})",
         "Scenes/Bad.json: field 'objects[0].template': missing template asset 'Prefabs/Gone'"},
        {"unknown type", R"({"objects": [{"name": "M", "components": [{"type": "DataTest.Nope"}]}]})",
         "Scenes/Bad.json: 'M' field 'components[0].type': unknown type 'DataTest.Nope'"},
        {"unknown field",
         R"({"objects": [{"name": "M", "components": [{"type": "DataTest.Medal", "fields": {"valu": 3}}]}]})",
         "Scenes/Bad.json: 'M' DataTest.Medal field 'valu': unknown field"},
        {"nested unknown field",
         R"({"objects": [{"name": "M", "components": [{"type": "DataTest.Menu", "fields": {"levels": [{"hp": 1, "xp": 2}]}}]}]})",
         "'M' DataTest.Menu field 'levels[0].xp': unknown field"},
        {"wrong value type",
         R"({"objects": [{"name": "M", "components": [{"type": "DataTest.Medal", "fields": {"value": "lots"}}]}]})",
         "'M' DataTest.Medal field 'value': expected an integer, found a string"},
        {"wrong vector", R"({"objects": [{"name": "M", "transform": {"position": [1, "x"]}}]})",
         "'M' field 'transform.position': expected a list of numbers"},
        {"dangling reference",
         R"({"objects": [{"name": "M", "components": [{"type": "DataTest.Menu", "fields": {"panel": {"ref": 99}}}]}]})",
         "'M' DataTest.Menu field 'panel': dangling reference 99"},
        {"reference of the wrong type",
         R"({"objects": [{"id": 1, "name": "M", "components": [{"type": "DataTest.Menu", "fields": {"coin": {"ref": 1}}}]}]})",
         "field 'coin': reference 1 ('M') is not a DataTest.Medal"},
        {"unbound method",
         R"({"objects": [{"id": 1, "name": "M", "components": [{"type": "DataTest.Menu", "fields": {"onClick": [{"target": 1, "method": "Nope"}]}}]}]})",
         "field 'onClick[0].method': 'M' has no bound method 'Nope'"},
        {"bad enum name", nullptr, "Resources/BadEnum.json: DataTest.Settings field 'mode': 'Turbo' is not a member"},
        {"malformed JSON", R"({"objects": [ {"name": )", "Scenes/Bad.json: malformed JSON"},
    };
    // The mode is bad and the speed is good. A speed of 3 differs from the default of 1, so
    // finding it proves that one refused field does not discard its neighbours.
    WriteResource("BadEnum.json", R"({"type": "DataTest.Settings", "fields": {"mode": "Turbo", "speed": 3}})");
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, an error left by an earlier row could satisfy the check of a later one.
        log().Clear();
        if (c.scene) {
            // Every scene row overwrites the same file, so the test relies on a scene being read
            // afresh at each load.
            WriteScene("Bad", c.scene);
            engine::SceneManager::LoadSceneNow("Bad");
        } else {
            // Records are cached by path, so a second row with a null scene would get this same
            // record back with no new error in the cleared log. Such a row would need a resource
            // path of its own.
            auto* s = engine::Resources::Load<datatest::Settings>("BadEnum");
            ASSERT_NE(s, nullptr) << "the rest of the record loads";
            EXPECT_FLOAT_EQ(s->speed, 3.0f);
        }
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.expected)) << "got:\n" << Errors();
    }
    // After bad content the rest still loads: the last good object of a scene is there.
    WriteScene("Bad", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}, {"name": "Y"}]})");
    engine::SceneManager::LoadSceneNow("Bad");
    // X is kept even though its one component has an unknown type, and Y, which follows it, loads
    // too.
    EXPECT_NE(GameObject::Find("X"), nullptr);
    EXPECT_NE(GameObject::Find("Y"), nullptr);
}

TEST_F(AssetsTest, MalformedResourceFilesAreLoggedAndGiveNull) {
    // This short start covers both errors below, since both files lie under Resources/.
    ExpectErrorLog("[Assets] Resources/");
    WriteResource("Broken.json", "{ not json");
    EXPECT_EQ(engine::Resources::LoadObject("Broken"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Resources/Broken.json: malformed JSON"));
    // Valid JSON, but with neither a root object nor a type name there is nothing to create, so
    // the result is null and not an empty record.
    WriteResource("Typeless.json", R"({"fields": {}})");
    EXPECT_EQ(engine::Resources::LoadObject("Typeless"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Resources/Typeless.json: field 'type': missing"));
    WriteResource("Data/Names.csv", "a,b\n1,2\n");
    // The path is given without its extension and finds Names.csv. The content arrives as plain
    // text, line feeds included, with no parsing of the columns.
    auto* text = engine::Resources::Load<engine::TextAsset>("Data/Names");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "a,b\n1,2\n");
}

// A template that places itself, directly or through another, is an authoring error: it
// is logged and the load fails instead of recursing without end.
TEST_F(AssetsTest, TemplateThatRefersToItselfIsLoggedNotRecursed) {
    ExpectErrorLog("[Assets] Resources/Prefabs/B.json: 'B' DataTest.Spawner field 'spawn':");
    ExpectErrorLog("[Assets] Resources/Prefabs/Loop.json: field 'Loop.children[0].template");
    ExpectErrorLog("[Resources] 'Prefabs/A' refers to itself while it loads (directly or t");
    ExpectErrorLog("[Resources] 'Prefabs/Loop' refers to itself while it loads (directly o");
    // The direct case: the file's own child places the file that is still being loaded.
    WriteResource("Prefabs/Loop.json", R"({"root": {"name": "Loop", "children": [{"template": "Prefabs/Loop"}]}})");
    // The indirect case: A places B as a template, and B's component refers back to A through an
    // asset field. A is still loading at that point, so the error is reported against B's field
    // 'spawn'.
    WriteResource("Prefabs/A.json", R"({"root": {"name": "A", "children": [{"template": "Prefabs/B"}]}})");
    WriteResource("Prefabs/B.json", R"({"root": {"name": "B", "components": [
        {"type": "DataTest.Spawner", "fields": {"spawn": {"asset": "Prefabs/A"}}}]}})");

    engine::Object* loop = engine::Resources::LoadObject("Prefabs/Loop");
    ASSERT_NE(loop, nullptr); // the rest of the file still loads
    EXPECT_NE(Errors().find("Prefabs/Loop"), std::string::npos) << Errors();

    engine::Object* a = engine::Resources::LoadObject("Prefabs/A");
    // Only the reference that closes the circle is dropped. A itself is still built and returned,
    // and the check at the end expects this same pointer from a second load.
    ASSERT_NE(a, nullptr);
    EXPECT_NE(Errors().find("Prefabs/A"), std::string::npos) << Errors();
    // Loaded once the cycle is broken, the asset resolves normally afterwards.
    EXPECT_EQ(engine::Resources::LoadObject("Prefabs/A"), a);
}

// Numbers outside what a field can hold are logged with the field and leave its value as
// it was; they never wrap around or overflow into something else.
TEST_F(AssetsTest, OutOfRangeNumbersInAssetsAreLoggedAndIgnored) {
    ExpectErrorLog("[Assets] Resources/Numbers");
    struct Case {
        const char* fields;
        const char* field;
    };
    // The first two values are 2^64 - 1, too large for a signed 64-bit field and so for an int as
    // well. 9223372036854775808 is 2^63, one more than the largest std::int64_t. 1e300 and -1e39
    // are valid doubles, but a float ends near 3.4e38 in either direction. The vector is tried
    // both as a list and as an object.
    const Case cases[] = {
        {R"({"count": 18446744073709551615})", "count"},
        {R"({"big": 18446744073709551615})", "big"},
        {R"({"big": 9223372036854775808})", "big"},
        {R"({"speed": 1e300})", "speed"},
        {R"({"size": [1e300, 2]})", "size"},
        {R"({"size": {"x": -1e39}})", "size"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        log().Clear();
        // Each case gets a path of its own, Numbers0 to Numbers5. With one shared path the cache
        // would return the first record again and the later files would not be read.
        const std::string path = "Numbers" + std::to_string(n++);
        WriteResource(path + ".json", std::string(R"({"type": "DataTest.Numbers", "fields": )") + c.fields + "}");
        auto* numbers = engine::Resources::Load<datatest::Numbers>(path);
        ASSERT_NE(numbers, nullptr);
        // All the fields are checked in every case, so a bad number that ended up in a
        // neighbouring field would be caught too.
        EXPECT_EQ(numbers->count, 4);
        EXPECT_EQ(numbers->big, 5);
        EXPECT_FLOAT_EQ(numbers->speed, 2.0f);
        EXPECT_FLOAT_EQ(numbers->size.x, 1.0f);
        // The closing quote is part of the searched text, so a bad component of the vector must be
        // reported as 'size' and not as 'size.x' or 'size[0]'.
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, std::string("field '") + c.field + "'")) << Errors();
    }
}

} // namespace
