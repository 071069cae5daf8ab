// Scene-object helpers, layers and required components on live objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "foundation/scene/GameObjectUtils.h"
#include "foundation/scene/Layer.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using Tolvane::GameObjectUtils;
using Tolvane::Layer;
using Tolvane::LayerUtils;

namespace sceneobjects {

// Marker, Car and Trailer hold no data, so the tests tell them apart by type alone. Body adds two
// fields for the copy test, and Wheel derives from Body so that a lookup through a base class can
// be told from an exact match.
class Marker : public engine::Script {};
class Body : public engine::Script {
public:
    int hits = 3;
    std::string label = "body";
    // A copy is expected to carry both values named here. A new member that is not passed to v
    // stays unknown to whatever works through this visitor.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("hits", hits);
        v.Field("label", label);
    }
};
// Wheel inherits VisitFields, so a Wheel shows hits and label without code of its own.
class Wheel : public Body {};
class Car : public engine::Script {};
class Trailer : public engine::Script {};

} // namespace sceneobjects

// The registrations stand at global scope, hence the qualified names. The last argument follows
// the C++ base: Wheel names Body there, not Script.
ENGINE_REGISTER_TYPE(sceneobjects::Marker, "Tests.SceneMarker", engine::Script)
ENGINE_REGISTER_TYPE(sceneobjects::Body, "Tests.SceneBody", engine::Script)
ENGINE_REGISTER_TYPE(sceneobjects::Wheel, "Tests.SceneWheel", sceneobjects::Body)
ENGINE_REGISTER_TYPE(sceneobjects::Car, "Tests.SceneCar", engine::Script)
ENGINE_REGISTER_TYPE(sceneobjects::Trailer, "Tests.SceneTrailer", engine::Script)

namespace sceneobjects {

class SceneObjectsTest : public engine::testing::EngineFixture {};

TEST_F(SceneObjectsTest, LayerIndexOutsideTheBoundIsRefusedAndTheOldIndexKept) {
    // The text stops before the number so that one prefix fits all three refused values: 32, -1
    // and 1000.
    ExpectErrorLog("Cannot set layer. Layer index '");
    // The rows share one Layer, so their order matters: 31 is stored, 32 and -1 leave it at 31, 0
    // replaces it, and 1000 leaves that 0. Moving a row changes the expected index of the rows
    // after it.
    struct Case {
        int value;
        int expected;
        bool refused;
    } cases[] = {{31, 31, false}, {32, 31, true}, {-1, 31, true}, {0, 0, false}, {1000, 0, true}};
    Layer layer;
    for (const Case& c : cases) {
        log().Clear();
        layer.SetLayerIndex(c.value);
        EXPECT_EQ(layer.layerIndex(), c.expected) << c.value;
        std::string message =
            "Cannot set layer. Layer index '" + std::to_string(c.value) + "' is out of bounds of Layer Array";
        EXPECT_EQ(log().Contains(LogLevel::Error, message), c.refused) << c.value;
    }
    Layer converted = 40; // conversions are not checked
    EXPECT_EQ(static_cast<int>(converted), 40);
    // The mask shifts by the low five bits of the index: 40 & 31 is 8, and 1 << 8 is 256.
    EXPECT_EQ(converted.mask(), 256u);
    EXPECT_EQ(Layer(3).mask(), 8u);
    // Layer 31 is the highest bit of a 32-bit mask, so the mask has to be compared as unsigned.
    EXPECT_EQ(Layer(31).mask(), 0x80000000u);
    EXPECT_EQ(Layer(5).GetLayerName(), "UI");
}

TEST_F(SceneObjectsTest, ContainsLayerUsesTheLowFiveBits) {
    struct Case {
        int index;
        bool expected;
    } cases[] = {{1, true}, {3, true}, {0, false}, {2, false}, {33, true}, {34, false}};
    // The mask 10 is binary 1010, which holds layers 1 and 3. Index 33 wraps to 1 and is found; 34
    // wraps to 2 and is not.
    for (const Case& c : cases) EXPECT_EQ(LayerUtils::ContainsLayer(10u, c.index), c.expected) << c.index;
}

TEST_F(SceneObjectsTest, LayersOverASubtreeSpareObjectsWithTheExcludedComponent) {
    ExpectErrorLog("[Engine] SetLayer: layer -1 on '");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    GameObject* grandchild = GameObject::Create("Grandchild");
    child->transform()->SetParent(parent->transform());
    grandchild->transform()->SetParent(child->transform());
    parent->AddComponent<Marker>();
    // Switched off so that the checks below also prove that the walk enters inactive objects.
    child->SetActive(false);
    LayerUtils::SetLayerRecursivelyExclude<Marker>(parent, 4);
    // Parent has the Marker and keeps layer 0, yet both objects below it change. The exclusion
    // spares a single object, not the subtree under it.
    EXPECT_EQ(parent->layer(), 0);
    EXPECT_EQ(child->layer(), 4);
    EXPECT_EQ(grandchild->layer(), 4);
    // This variant excludes nothing, so Parent changes too in spite of its Marker. "UI" resolves
    // to layer 5.
    LayerUtils::SetLayerRecursively(parent, "UI");
    EXPECT_EQ(parent->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
    // A name no layer has becomes -1, which objects refuse: every layer stays.
    LayerUtils::SetLayerRecursively(parent, "NoSuchLayer");
    EXPECT_EQ(parent->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
}

TEST_F(SceneObjectsTest, ChildrenFromResourcePathsAndParentPaths) {
    ExpectErrorLog("GameObjectHelper:GetResourcePrefab - Invalid path=Prefabs/Nothing");
    WriteResource("Prefabs/Coin.json", R"({"root": {"name": "Coin", "transform": {"position": [1, 2, 0]}}})");
    GameObject* parent = GameObject::Create("Shelf");
    parent->transform()->SetPosition({10, 0, 0});
    // The template's position (1, 2, 0) is read relative to Shelf at x = 10, which gives a world x
    // of 11. With true as the last argument the world x stays 1, so the local x becomes 1 - 10 =
    // -9.
    GameObject* coin = GameObjectUtils::AddChild(parent, "Prefabs/Coin");
    ASSERT_NE(coin, nullptr) << Errors();
    EXPECT_EQ(coin->transform()->parent(), parent->transform());
    EXPECT_NEAR(coin->transform()->position().x, 11.0f, 1e-4f); // placement taken as local
    GameObject* kept = GameObjectUtils::AddChild(parent, GameObjectUtils::GetResourcePrefab("Prefabs/Coin"), true);
    EXPECT_EQ(kept->transform()->parent(), parent->transform());
    EXPECT_NEAR(kept->transform()->position().x, 1.0f, 1e-4f); // the template's world placement kept
    EXPECT_NEAR(kept->transform()->localPosition().x, -9.0f, 1e-4f);

    EXPECT_EQ(GameObjectUtils::AddChild(parent, "Prefabs/Nothing"), nullptr);
    // Exactly one error: the path lookup reports the missing prefab, and adding the null result
    // logs no second one.
    EXPECT_EQ(log().Count(LogLevel::Error), 1) << Errors();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "GameObjectHelper:GetResourcePrefab - Invalid path=Prefabs/Nothing"));

    log().Clear();
    // An unknown parent path does not stop the creation. The object is made at the top level and a
    // warning is logged, so a non-null result does not prove that the parent was found.
    GameObject* loose = GameObjectUtils::AddChildToPath("Missing/Place", "Prefabs/Coin");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_TRUE(
        log().Contains(LogLevel::Warning, "GameObjectHelper:AddChildToPath - Invalid parent path=Missing/Place"));

    log().Clear();
    // An empty path asks for the top level on purpose, so unlike an unknown path it logs nothing
    // at all.
    GameObject* top = GameObjectUtils::AddChildToPath("", "Prefabs/Coin");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(log().entries().empty());
    parent->SetActive(false);
    GameObject* placed = GameObjectUtils::AddChildToPath("Shelf", "Prefabs/Coin");
    EXPECT_EQ(placed->transform()->parent(), parent->transform()); // found though inactive
}

TEST_F(SceneObjectsTest, DestroyWhilePlayingWaitsForTheEndOfTheFrame) {
    // Held through a Ref because the last check has to ask about the object after it is gone,
    // which a raw pointer cannot do.
    engine::Ref<GameObject> go(GameObject::Create("Doomed"));
    GameObjectUtils::Destroy(go.Get());
    EXPECT_TRUE(go);
    Step();
    EXPECT_FALSE(go);
}

TEST_F(SceneObjectsTest, CopyComponentTakesTheRunTimeTypeAndItsFields) {
    GameObject* source = GameObject::Create("Source");
    auto* wheel = source->AddComponent<Wheel>();
    wheel->hits = 9;
    wheel->label = "front";
    GameObject* target = GameObject::Create("Target");
    // The template argument only sets the type of the result. The component that gets added has
    // the run-time type of the source, here Wheel.
    Body* copy = GameObjectUtils::CopyComponent<Body>(wheel, target);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<Wheel*>(copy), nullptr);
    EXPECT_EQ(copy->hits, 9);
    EXPECT_EQ(copy->label, "front");
    // A null result therefore does not mean that target is unchanged.
    EXPECT_EQ(GameObjectUtils::CopyComponent<Marker>(wheel, target), nullptr); // added, but not a Marker
    auto* existing = target->AddComponent<Body>();
    // Given a component instead of an object, the call writes into that component and returns it.
    // A Wheel can fill a plain Body because both fields belong to Body.
    EXPECT_EQ(GameObjectUtils::CopyComponent<Body>(wheel, existing), existing);
    EXPECT_EQ(existing->label, "front");
}

TEST_F(SceneObjectsTest, OnlyTheFirstNamedRequirementBlocksADestroy) {
    GameObjectUtils::DeclareRequired<Car, Body, Trailer>();
    GameObject* go = GameObject::Create("Vehicle");
    go->AddComponent<Car>();
    go->AddComponent<Wheel>();
    EXPECT_TRUE(GameObjectUtils::Requires(typeid(Car), typeid(Body)));
    EXPECT_TRUE(GameObjectUtils::Requires(typeid(Car), typeid(Wheel))); // Body is a base of Wheel
    EXPECT_FALSE(GameObjectUtils::Requires(typeid(Car), typeid(Trailer)));
    // Car needs a Body and the Wheel fills that need, so it must stay. Trailer is named second and
    // does not count, and nothing on the object requires Car, so those two may go.
    EXPECT_FALSE(GameObjectUtils::CanDestroy(go, typeid(Wheel)));
    EXPECT_TRUE(GameObjectUtils::CanDestroy(go, typeid(Trailer)));
    EXPECT_TRUE(GameObjectUtils::CanDestroy(go, typeid(Car)));
}

TEST_F(SceneObjectsTest, TurnOffAllMonoReachesInactiveDescendants) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    auto* own = parent->AddComponent<Marker>();
    auto* deep = child->AddComponent<Body>();
    auto* builtIn = child->AddComponent<engine::Animation>();
    child->SetActive(false);
    ComponentUtils::TurnOffAllMono(parent);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(deep->enabled());
    EXPECT_TRUE(builtIn->enabled()); // the engine's own scripts are not the game's
    // The new component goes on the object that owns deep, which is Child. The Marker on Parent is
    // not taken as a match, and the second call finds the one just added.
    auto* added = ComponentUtils::GetOrAddComponent<Marker>(deep);
    EXPECT_EQ(added, child->GetComponent<Marker>());
    EXPECT_EQ(ComponentUtils::GetOrAddComponent<Marker>(deep), added);
}

} // namespace sceneobjects
