// Generic ancestry and attribute lookups over a described type model: a list
// family, a generic interface and cages of animals.
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "foundation/reflection/ReflectionUtils.h"
#include "tests/support/EngineFixture.h"

using Tolvane::ReflectionUtils;
using Tolvane::TypeDescription;
using Tolvane::TypeModel;

namespace reflectiontest {

// Two engine scripts, one derived from the other, used to test the import of registered types into
// the type model.
class Probe : public engine::Script {};
class ChildProbe : public Probe {};

} // namespace reflectiontest

// The registered name splits at its last dot: the test below expects "Tests.Reflection" as the
// namespace and the rest as the name.
ENGINE_REGISTER_TYPE(reflectiontest::Probe, "Tests.Reflection.Probe", engine::Script)
ENGINE_REGISTER_TYPE(reflectiontest::ChildProbe, "Tests.Reflection.ChildProbe", reflectiontest::Probe)

namespace reflectiontest {

// Builds the same small family of types for each test. The type model is global, so it is cleared
// before and after, and the pointers below are assigned anew every time. A description stores
// pointers to its base, interfaces and arguments, so those have to be added before the types that
// refer to them.
class ReflectionUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeModel::Clear();
        object = Add({.name = "Object", .nameSpace = "System"});
        TypeDescription* t = Add({.name = "T", .beforeFieldInit = false});
        // An open definition lists a placeholder such as T as its argument and has no
        // genericDefinition of its own. Closed types point back to it through that field.
        enumerableDef = Add({.name = "IEnumerable`1", .isInterface = true, .genericArguments = {t}});
        listDef = Add({.name = "List`1", .baseType = object, .interfaces = {enumerableDef}, .genericArguments = {t}});
        intType = Add({.name = "Int32", .nameSpace = "System", .baseType = object});
        animal = Add({.name = "Animal", .baseType = object});
        dog = Add({.name = "Dog", .baseType = animal});
        plant = Add({.name = "Plant", .baseType = object});
        enumerableOfInt = Closed(enumerableDef, intType, true);
        // Written out in full because Closed sets no interfaces, and this list needs its closed
        // interface for the lookup through a base.
        listOfInt = Add({.name = "List`1",
                         .baseType = object,
                         .interfaces = {enumerableOfInt},
                         .genericDefinition = listDef,
                         .genericArguments = {intType}});
        listOfAnimal = Closed(listDef, animal, false);
        // Lists no interface itself, so IEnumerable`1 over Int32 can be reached only through its
        // base. Bag below is the opposite: it names the interface directly and has only Object as
        // base.
        intList = Add({.name = "IntList", .baseType = listOfInt});
        bag = Add({.name = "Bag", .baseType = object, .interfaces = {enumerableOfInt}});
        TypeDescription* u = Add({.name = "U", .beforeFieldInit = false});
        cageDef = Add({.name = "Cage`1", .baseType = object, .genericArguments = {u}});
        cageOfAnimal = Closed(cageDef, animal, false);
        cageOfDog = Closed(cageDef, dog, false);
        cageOfPlant = Closed(cageDef, plant, false);
        dogCage = Add({.name = "DogCage", .baseType = cageOfDog});
    }
    void TearDown() override { TypeModel::Clear(); }

    static TypeDescription* Add(TypeDescription d) { return TypeModel::Add(std::move(d)); }
    // Closes a generic definition over one argument. The closed type takes the definition's name,
    // so only genericDefinition and the argument tell such types apart. An interface gets no base,
    // and other types get object, which must already be set.
    TypeDescription* Closed(TypeDescription* def, TypeDescription* arg, bool isInterface) {
        return Add({.name = def->name,
                    .baseType = isInterface ? nullptr : object,
                    .isInterface = isInterface,
                    .genericDefinition = def,
                    .genericArguments = {arg}});
    }

    TypeDescription *object, *enumerableDef, *listDef, *intType, *animal, *dog, *plant, *enumerableOfInt, *listOfInt,
        *listOfAnimal, *intList, *bag, *cageDef, *cageOfAnimal, *cageOfDog, *cageOfPlant, *dogCage;
};

TEST_F(ReflectionUtilsTest, GenericAncestryThroughBasesAndInterfaces) {
    // Covers both directions of the argument rule. DogCage has the base Cage over Dog, and Dog
    // derives from Animal, so Cage over Animal counts as an ancestor. Cage over Animal is not a
    // subclass of Cage over Dog. An open definition matches whatever the argument is.
    struct Case {
        const char* what;
        const TypeDescription* child;
        const TypeDescription* parent;
        bool expected;
    } cases[] = {
        {"never its own subclass", intList, intList, false},
        {"nor a generic its own", listOfInt, listOfInt, false},
        {"open definition of the base", intList, listDef, true},
        {"the closed base itself", intList, listOfInt, true},
        {"the base closed over another argument", intList, listOfAnimal, false},
        {"open generic interface", bag, enumerableDef, true},
        {"closed generic interface", bag, enumerableOfInt, true},
        {"interface reached through the base", intList, enumerableOfInt, true},
        {"derived argument accepted", dogCage, cageOfAnimal, true},
        {"unrelated argument refused", dogCage, cageOfPlant, false},
        {"base argument is not derived", cageOfAnimal, cageOfDog, false},
        {"plain inheritance", dog, animal, true},
        {"no relation", plant, animal, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReflectionUtils::IsSubClassOfGeneric(c.child, c.parent), c.expected) << c.what;
}

TEST_F(ReflectionUtilsTest, AttributesAreFoundOnSubclassesAndThroughInheritance) {
    TypeDescription* attribute = Add({.name = "Attribute", .baseType = object});
    TypeDescription* tableAttribute = Add({.name = "TableAttribute", .baseType = attribute});
    TypeDescription* unused = Add({.name = "UnusedAttribute", .baseType = attribute});
    // Added before Record but expected after it in the result, because the plugin module comes
    // later than the game's own types.
    TypeDescription* other = Add({.name = "Elsewhere", .module = "Plugins", .baseType = object});
    TypeDescription* record = Add({.name = "Record", .baseType = object, .attributes = {tableAttribute}});
    TypeDescription* derived = Add({.name = "DerivedRecord", .baseType = record});
    // Set through the returned pointer after the type was added, so the lookup has to read the
    // stored description at the time of the call.
    other->attributes = {attribute};
    // Record matches because its TableAttribute derives from Attribute. DerivedRecord lists no
    // attribute and matches through its base.
    auto found = ReflectionUtils::GetAllClassesWithAttribute(*attribute);
    // Modules in load order: the game's types first, then the plugin module's.
    EXPECT_EQ(found, (std::vector<const TypeDescription*>{record, derived, other}));
    // The narrower search leaves out Elsewhere, which carries only the base attribute.
    EXPECT_EQ(ReflectionUtils::GetAllClassesWithAttribute(*tableAttribute),
              (std::vector<const TypeDescription*>{record, derived}));
    EXPECT_TRUE(ReflectionUtils::GetAllClassesWithAttribute(*unused).empty());
}

TEST_F(ReflectionUtilsTest, RegisteredEngineTypesComeInWithTheirBases) {
    // The derived type is asked for first, in a model that SetUp has just cleared, so its base has
    // to come in with it. The later request for Probe must then give the same description that the
    // child already points to.
    TypeDescription* child = TypeModel::Of<ChildProbe>();
    TypeDescription* probe = TypeModel::Of<Probe>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name, "ChildProbe");
    EXPECT_EQ(child->nameSpace, "Tests.Reflection");
    EXPECT_EQ(child->baseType, probe);
    EXPECT_EQ(TypeModel::Of<ChildProbe>(), child); // imported once
    // Imported types go through the same ancestry check as the described ones, and again in one
    // direction only.
    EXPECT_TRUE(ReflectionUtils::IsSubClassOfGeneric(child, probe));
    EXPECT_FALSE(ReflectionUtils::IsSubClassOfGeneric(probe, child));
}

} // namespace reflectiontest
