// The validator base: registered under its stored name, never placed itself, and a
// derived validator that overrides nothing allows the start and ignores both hooks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "ui/tutorial/TutorialValidator.h"

namespace {

using engine::LogLevel;

// Checks a component base class from two sides: by its stored name in the type registry, and by
// calling its methods on components attached to a live object. Both run on the fixture's engine,
// whose captured log shows what the start and complete hooks did.
class TutorialValidatorTest : public engine::testing::EngineFixture {};

class PlainValidator : public Tolvane::TutorialValidator {};

TEST_F(TutorialValidatorTest, BaseIsRegisteredButNotCreatable) {
    const engine::TypeInfo* base = engine::TypeRegistry::Find("Tolvane.TutorialValidator");
    // Asserted rather than expected, because the lines below dereference the pointer and a failed
    // lookup has to end the test here.
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isComponent());
    EXPECT_FALSE(base->canCreate()) << "only derived validators are placed";
    const engine::TypeInfo* demo = engine::TypeRegistry::Find("Tolvane.DemoTutorialValidator");
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->IsSubclassOf(*base));
    EXPECT_TRUE(demo->canCreate());
}

TEST_F(TutorialValidatorTest, DefaultsAllowTheStartAndDoNothingElse) {
    engine::GameObject* g = engine::GameObject::Create("Validators");
    auto* v = g->AddComponent<PlainValidator>();
    // The calls go through the base type, as they would from code that knows no derived class.
    Tolvane::TutorialValidator& base = *v;
    EXPECT_TRUE(base.IsValidated());
    EXPECT_FALSE(base.IsCompletedForReturnPlayer());
    // Anything logged while the object and component were created is dropped, so the empty log
    // below speaks for the two hooks alone.
    log().Clear();
    base.OnTutorialStart();
    base.OnTutorialComplete();
    EXPECT_TRUE(log().entries().empty());
}

TEST_F(TutorialValidatorTest, DemoValidatorLogsItsStartAndEnd) {
    engine::GameObject* g = engine::GameObject::Create("Validators");
    Tolvane::TutorialValidator& v = *g->AddComponent<Tolvane::DemoTutorialValidator>();
    EXPECT_TRUE(v.IsValidated());
    EXPECT_FALSE(v.IsCompletedForReturnPlayer());
    v.OnTutorialStart();
    v.OnTutorialComplete();
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Demo tutorial started."));
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Demo tutorial completed."));
}

} // namespace
