/*
 * Checks small scenery components against a live scene and physics world, with one test per
 * component. A component is typically added to an inactive object, given its fields, then
 * activated, and Step runs the frames or physics time it needs before the result is read. Some
 * pure helpers (sorting order, height, force mode, spacing, curve points) are also called directly
 * with worked numbers. Several components read process-wide state, such as
 * PlayerController::instance, AlternateBuildingSprite::isFront, the current level and the random
 * generator, so the tests that depend on it set it first.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/platform/Clipboard.h"
#include "run/scenery/LevelTools.h"
#include "run/scenery/SceneryBehaviours.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class SceneryTest : public RunFixture {
protected:
    // The character: a body with a gravity scale of 8, as the run's.
    engine::Rigidbody2D* Character() {
        // The modifier and the joint tests need a character with a body; the instance is assigned
        // by hand here, after the body exists, so a component enabled later finds both.
        auto* player = Make<PlayerController>("Player");
        player->gameObject()->tag = "Player";
        auto* body = player->gameObject()->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(8);
        PlayerController::instance = player;
        return body;
    }
    // The object is switched off before the component is added, so work done on enabling waits
    // until the test has set the fields and calls SetActive(true). The position is set early too,
    // for components that read where they stand when enabled.
    template <class T> T* Inactive(const char* name, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
};

TEST_F(SceneryTest, ASortingGroupsOrderFollowsItsHeightRoundingHalvesToEven) {
    struct Case {
        float y;
        int order;
    };
    // Order is base minus height times factor: 30 - 123.4 = -93.4 gives -93. The ties are exact in
    // binary: 30 + 12.5 = 42.5 gives 42 and 30 - 37.5 = -7.5 gives -8, both the even neighbour.
    // Rounding halves up would give 43 and -7.
    for (const Case& c : {Case{1.234f, -93}, Case{-0.125f, 42}, Case{0, 30}, Case{0.375f, -8}}) {
        EXPECT_EQ(SortingGroupController::OrderFor(c.y, 30, 100), c.order) << c.y;
    }
    // On an object: every frame while it moves; a still one is sorted once and lets go.
    for (bool everyFrame : {true, false}) {
        auto* c = Inactive<SortingGroupController>("Building", {0, 1.234f, 0});
        auto* group = c->gameObject()->AddComponent<engine::SortingGroup>();
        c->_runOnUpdate = everyFrame;
        // With _runOnUpdate off the component removes itself after its first sort, so the raw
        // pointer c must not be used after Step. The Ref can still be asked whether it is gone.
        engine::Ref<SortingGroupController> ref(c);
        c->gameObject()->SetActive(true);
        Step();
        EXPECT_EQ(group->sortingOrder, -93) << everyFrame;
        group->transform()->SetPosition({0, -0.125f, 0});
        Step();
        EXPECT_EQ(group->sortingOrder, everyFrame ? 42 : -93) << everyFrame;
        EXPECT_EQ(ref.IsNull(), !everyFrame);
    }
}

TEST_F(SceneryTest, AGravityModifierSetsTheCharactersGravityOncePerCrossingAndPutsItBack) {
    engine::Rigidbody2D* body = Character();
    auto* m = Inactive<GravityModifier>("LowGravity", {0, 10, 0});
    m->gravity = 2;
    m->limitHeight = true;
    m->_heightGravity = 4;
    m->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(body->gravityScale(), 2) << "enabled";
    // Heights of the modifier's object, one per frame, and the character's gravity after each;
    // a gravity set by someone else between crossings stays (each change is made once).
    struct Frame {
        float y;
        float setBefore; // < 0: nothing
        float gravity;
    };
    // The switch lies above 38 and below 38.5, and 38 itself still counts as low. At 45 the
    // outside value 6 survives because no crossing happens, and it survives at 39 as well; coming
    // down to 38 is a crossing and writes 2. The jump from 10 to 40 is another and writes 4.
    const Frame frames[] = {{20, -1, 2}, {38, -1, 2}, {38.5f, -1, 4}, {45, 6, 6}, {39, -1, 6},
                            {38, -1, 2}, {10, 5, 5}, {40, -1, 4}};
    for (const Frame& f : frames) {
        m->transform()->SetPosition({0, f.y, 0});
        // Written before Step, so the modifier's own update has a chance to overwrite it; a
        // modifier that set gravity each frame would fail the rows with 6 and 5.
        if (f.setBefore >= 0) body->SetGravityScale(f.setBefore);
        Step();
        EXPECT_FLOAT_EQ(body->gravityScale(), f.gravity) << "at y " << f.y;
    }
    // The last row left 4 on the body, so getting 8 shows that the value from before enabling was
    // kept, not the latest one or an outside change.
    m->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(body->gravityScale(), 8) << "disabled: the character's own";
    // Without a character: nothing to change, nothing breaks.
    engine::Destroy(body->gameObject());
    Step();
    m->gameObject()->SetActive(true);
    m->gameObject()->SetActive(false);
    Step();
}

TEST_F(SceneryTest, ShiftPositionOnEnableKeepsAxesWithoutRangeOnlyWhenAskedTo) {
    for (bool ignoreZeros : {true, false}) {
        auto* s = Inactive<ShiftPositionOnEnable>("Cloud", {5, 7, 9});
        s->_ignoreZeros = ignoreZeros;
        // Only y has a width. A 0 to 0 range on x and z either means leave alone (5 and 9 stay) or
        // is taken literally and moves them to 0. The result replaces the position: y lands within
        // -2 to 2, not around 7.
        s->_minRange = {0, -2, 0};
        s->_maxRange = {0, 2, 0};
        s->gameObject()->SetActive(true);
        const engine::Vector3 p = s->transform()->position();
        EXPECT_FLOAT_EQ(p.x, ignoreZeros ? 5 : 0);
        EXPECT_FLOAT_EQ(p.z, ignoreZeros ? 9 : 0);
        EXPECT_TRUE(p.y >= -2 && p.y <= 2) << p.y;
    }
    auto* add = Inactive<ShiftPositionOnEnable>("Drift", {5, 7, 9});
    add->_additive = true;
    // Equal ends leave the random draw one possible value, so the sum is exact: 5 + 1, 7 - 1, 9 +
    // 0.
    add->_minRange = add->_maxRange = {1, -1, 0};
    add->gameObject()->SetActive(true);
    EXPECT_EQ(add->transform()->position(), engine::Vector3(6, 6, 9));
}

TEST_F(SceneryTest, BuildingsAlternateBackAndFrontForTheWholeProcess) {
    // The flag is static and outlives each object, so it is reset here to make the sequence
    // independent of earlier tests.
    AlternateBuildingSprite::isFront = false;
    int orders[3];
    for (int i = 0; i < 3; ++i) {
        auto* b = Inactive<AlternateBuildingSprite>("Building");
        engine::GameObject* window = engine::GameObject::Create("Window");
        // The window and its renderer must be in place before the building is activated, since
        // that is when the order is shifted: 3 stays 3 for the first, becomes 13 for the second,
        // and is 3 again for the third.
        window->transform()->SetParent(b->transform());
        window->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
        b->gameObject()->SetActive(true);
        orders[i] = window->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }
    EXPECT_EQ(orders[0], 3);
    EXPECT_EQ(orders[1], 13);
    EXPECT_EQ(orders[2], 3);
}

TEST_F(SceneryTest, RandomYGivesALevelsFloorOneHeightAndLeavesTheWorldsDrawsAlone) {
    const float a = RandomY::HeightFor(3, 12, -30, -15);
    EXPECT_FLOAT_EQ(RandomY::HeightFor(3, 12, -30, -15), a);
    EXPECT_TRUE(a >= -30 && a <= -15) << a;
    EXPECT_NE(RandomY::HeightFor(4, 12, -30, -15), a) << "the next floor";
    engine::Random::InitState(7);
    const engine::Random::State before = engine::Random::state();
    // These two globals supply the same 3 and 12 passed to HeightFor above, and the component's
    // default range must match -30 to -15 for the heights to agree.
    LevelWorldLoader::officialLandCount = 3;
    LevelManager::SetCurrentLevel(12);
    auto* r = Inactive<RandomY>("Pillar", {40, 0, 0});
    r->gameObject()->SetActive(true);
    // 40 steps of 0.02 are 0.8 seconds, enough to pass the half-second delay.
    Step(40, 0.02);
    EXPECT_FLOAT_EQ(r->transform()->position().y, a) << "half a second after it starts";
    EXPECT_FLOAT_EQ(r->transform()->position().x, 40);
    // Equal states mean the height was found without disturbing the shared generator, so later
    // draws in the world do not depend on whether a pillar was present.
    EXPECT_EQ(engine::Random::state(), before);
}

TEST_F(SceneryTest, AddForceReachesTheFlatBodyAsForceOrImpulse) {
    struct Case {
        ForceMode mode;
        engine::ForceMode2D flat;
    };
    // The 2D modes have no mass-independent variants, so Acceleration and VelocityChange fall back
    // to the continuous and instant kinds, and the body's mass counts in all four.
    for (const Case& c : {Case{ForceMode::Force, engine::ForceMode2D::Force},
                          Case{ForceMode::Acceleration, engine::ForceMode2D::Force},
                          Case{ForceMode::Impulse, engine::ForceMode2D::Impulse},
                          Case{ForceMode::VelocityChange, engine::ForceMode2D::Impulse}}) {
        EXPECT_EQ(AddForce::ModeIn2D(c.mode), c.flat);
    }
    auto* push = Inactive<AddForce>("Crate");
    auto* body = push->gameObject()->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(0);
    // With mass 1 and no gravity an impulse equals the change in velocity, so (3, 4, 50) reads
    // back as (3, 4); the z part has no place in 2D.
    body->SetMass(1);
    push->_force = {3, 4, 50};
    push->_mode = ForceMode::Impulse;
    push->_interval = 1;
    push->gameObject()->SetActive(true);
    Step(2, 0.02);
    EXPECT_NEAR(body->velocity().x, 3, 1e-3);
    EXPECT_NEAR(body->velocity().y, 4, 1e-3);
    // The total is now 57 steps, 1.14 seconds: past the first interval of 1 but short of the
    // second, so exactly two pushes have landed and x is 3 + 3.
    Step(55, 0.02);
    EXPECT_NEAR(body->velocity().x, 6, 1e-3) << "again after its interval";
}

// A lantern hung on the character: it rides along where it was hung, and lets go
// when the character goes.
TEST_F(SceneryTest, ConnectToPlayerRBHangsItsObjectOnTheCharacter) {
    engine::Rigidbody2D* player = Character();
    player->SetGravityScale(0);
    // A kinematic body moves by its velocity alone, so the lantern's weight cannot drag the
    // character and its x is predictable: 50 steps of 0.02 at speed 10 cover 10 units.
    player->SetBodyType(engine::RigidbodyType2D::Kinematic);
    player->transform()->SetPosition({0, 5, 0});
    auto* connect = Inactive<ConnectToPlayerRB>("Lantern", {0, 3, 0});
    engine::GameObject* lantern = connect->gameObject();
    lantern->AddComponent<engine::Rigidbody2D>();
    lantern->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* joint = lantern->AddComponent<engine::HingeJoint2D>();
    // The lantern stands at y 3, so an anchor 2 above it falls on the character's centre at y 5.
    // That is why the connected anchor is later expected at the player's position.
    joint->SetAnchor({0, 2});
    lantern->SetActive(true);
    Step(1, 0.02);
    ASSERT_EQ(joint->connectedBody(), player);
    player->SetVelocity({10, 0});
    Step(50, 0.02);
    EXPECT_TRUE(joint->isInWorld());
    EXPECT_NEAR(player->position().x, 10, 0.1f);
    EXPECT_LT((joint->WorldAnchor() - joint->WorldConnectedAnchor()).magnitude(), 0.15f);
    EXPECT_NEAR((joint->WorldConnectedAnchor() - player->position()).magnitude(), 0, 0.01f) << "hung where it stood";
    EXPECT_GT(lantern->transform()->position().x, 5) << "it comes along";
    engine::Destroy(player->gameObject());
    Step(10, 0.02);
    EXPECT_FALSE(joint->isInWorld());
    EXPECT_EQ(joint->connectedBody(), nullptr);
    // Free: only gravity changes its speed.
    auto* own = lantern->GetComponent<engine::Rigidbody2D>();
    // The lantern may still be swinging when released, so the change in speed is compared, not the
    // speed: 30 steps of 0.02 give 0.6 seconds of gravity, with a tenth of that as tolerance.
    const float before = own->velocity().y;
    Step(30, 0.02);
    const float g = engine::Physics2D::gravity().y;
    EXPECT_NEAR(own->velocity().y - before, g * 0.6f, std::abs(g) * 0.06f) << "it falls free";
    // Without a character it joins nothing and breaks nothing.
    auto* loose = Inactive<ConnectToPlayerRB>("Loose");
    loose->gameObject()->AddComponent<engine::HingeJoint2D>();
    loose->gameObject()->SetActive(true);
    Step(2, 0.02);
    EXPECT_EQ(loose->GetComponent<engine::HingeJoint2D>()->connectedBody(), nullptr);
}

TEST_F(SceneryTest, ASplinePlacerSpacesCopiesAlongThePathCarryingTheRestAcrossCorners) {
    using Spline::SplinePlacer;
    const std::vector<engine::Vector3> corner = {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 2, 0}};
    const std::vector<engine::Vector3> spaced = SplinePlacer::Spaced(corner, 1);
    // The first leg leaves 0.5 after the copy at x 1, so the next copy sits 0.5 up the second leg.
    // The path is 3.5 long; copies fall at 0, 1, 2 and 3, and the end node gets none.
    const std::vector<engine::Vector3> expected = {{0, 0, 0}, {1, 0, 0}, {1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}};
    ASSERT_EQ(spaced.size(), expected.size());
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        EXPECT_NEAR((spaced[i] - expected[i]).magnitude(), 0, 1e-5) << i;
    }
    // Curved: 20 points a segment, through every node; straight: the nodes themselves.
    const std::vector<engine::Vector3> curve = SplinePlacer::CurvePoints(corner, true, false);
    // Two segments of 20 points plus the starting node make 41, which puts the middle node at
    // index 20 and the last at 40.
    ASSERT_EQ(curve.size(), 41u);
    EXPECT_NEAR((curve[20] - corner[1]).magnitude(), 0, 1e-5);
    EXPECT_NEAR((curve[40] - corner[2]).magnitude(), 0, 1e-5);
    EXPECT_EQ(SplinePlacer::CurvePoints(corner, false, true).size(), 4u) << "closed: back to the first node";

    // On a scene: copies under "<template> Spline"; the errors of a missing template and of a
    // distance too small (placement goes on at the least distance).
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    auto* placer = Inactive<SplinePlacer>("Placer");
    for (const engine::Vector3& p : corner) {
        engine::GameObject* node = engine::GameObject::Create("Node");
        node->transform()->SetPosition(p);
        placer->nodes.push_back(node->transform());
    }
    placer->nodes.insert(placer->nodes.begin() + 1, engine::Ref<engine::Transform>()); // a missing node is skipped
    // Straight legs keep the path exactly 3.5 long, which the count of copies below relies on.
    placer->curved = false;
    ExpectErrorLog("[SplinePlacer] - Unable to place objects, we were provided null objects to place.");
    placer->PlaceObjects();
    EXPECT_EQ(engine::GameObject::Find("Coin Spline"), nullptr);
    placer->objectToPlace = coin;
    // Below the minimum, so it is raised to 0.5 and written back to the field. Seven gaps fit in
    // 3.5, and with one copy at each end that makes 8.
    placer->distanceBetweenObjects = 0.2f;
    ExpectErrorLog("Object distances is less than or equal to min dist.");
    placer->PlaceObjects();
    engine::GameObject* holder = engine::GameObject::Find("Coin Spline");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->childCount(), 8) << "3.5 units of path every 0.5";
    EXPECT_FLOAT_EQ(placer->distanceBetweenObjects, 0.5f);
}

TEST_F(SceneryTest, AnObjectsPathGoesToTheClipboard) {
    engine::GameObject* root = engine::GameObject::Create("World");
    engine::GameObject* leaf = engine::GameObject::Create("Lamp");
    // The path is built from the parent chain, root first and joined by slashes, so the parent
    // must be set before CopyPath runs.
    leaf->transform()->SetParent(root->transform());
    leaf->AddComponent<TransformPathObtainer>()->CopyPath();
    EXPECT_EQ(engine::Clipboard::GetText(), "World/Lamp");
}

} // namespace
