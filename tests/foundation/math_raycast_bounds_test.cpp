// Plane patches, ray-plane hits and the box helpers.
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "foundation/math/BoundsUtils.h"
#include "foundation/math/RayCastUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Bounds;
using engine::Ray;
using engine::Vector3;
using Tolvane::BoundsUtils;
using Tolvane::LineIntersectionHit;
using Tolvane::RaycastPlane;
using Tolvane::RayCastUtils;

void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The square of side 2 around the origin in the z = 0 plane, corners in patch order.
const Vector3 BR{1, -1, 0}, BL{-1, -1, 0}, TL{-1, 1, 0}, TR{1, 1, 0};

TEST(RaycastPlaneTest, SquareHasItsCentreAndDirections) {
    const RaycastPlane square(BR, BL, TL, TR);
    ExpectVec(square.center, {0, 0, 0});
    ExpectVec(square.normalVector, {0, 0, -1});
    ExpectVec(square.upVector, {0, 1, 0});
    ExpectVec(square.rightVector, {1, 0, 0});
    const RaycastPlane fromThree(BR, BL, TR);
    ASSERT_EQ(fromThree.vertices.size(), 4u);
    ExpectVec(fromThree.vertices[2], TL);
    ExpectVec(fromThree.normalVector, square.normalVector);

    const RaycastPlane empty;
    ExpectVec(empty.center, {0, 0, 0});
    ExpectVec(empty.normalVector, {0, 0, 0});
    ExpectVec(empty.upVector, {0, 0, 0});
}

TEST(RaycastPlaneTest, EdgesCountAsInsideAndOnlyUpdateVerticesRecomputes) {
    const RaycastPlane square(BR, BL, TL, TR);
    struct Case {
        Vector3 p;
        bool inside;
    };
    for (Case c : {Case{{0, 0, 0}, true}, Case{{1, 1, 0}, true}, Case{{-1, 0, 0}, true}, Case{{0.5f, -0.9f, 0}, true},
                   Case{{1.01f, 0, 0}, false}, Case{{0, -1.01f, 0}, false}}) {
        EXPECT_EQ(square.IsPointWithinPlane(c.p), c.inside) << c.p.x << "," << c.p.y;
    }

    RaycastPlane moved = square;
    moved.UpdateVertices(BR + Vector3(0, 0, 3), BL + Vector3(0, 0, 3), TL + Vector3(0, 0, 3), TR + Vector3(0, 0, 3));
    ExpectVec(moved.center, {0, 0, 3});
    RaycastPlane assigned = square;
    assigned.vertices = {BL, BR, TR, TL}; // mirrored: would flip the normal if recomputed
    ExpectVec(assigned.normalVector, {0, 0, -1});
    ExpectVec(assigned.center, {0, 0, 0});

    RaycastPlane broken = square;
    broken.vertices.resize(3);
    EXPECT_TRUE(broken.IsPointWithinPlane({0, -0.5f, 0})); // the first triangle needs no fourth corner
    EXPECT_THROW((void)broken.IsPointWithinPlane({0.9f, 0.9f, 0}), std::out_of_range);
}

TEST(RayCastUtilsTest, PlaneNormalOfCornersAndOfALine) {
    ExpectVec(RayCastUtils::GetPlaneNormalFromVertexes(BR, BL, TL), {0, 0, -1});
    ExpectVec(RayCastUtils::GetPlaneNormalFromVertexes({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), {0, 0, 0});
}

TEST(RayCastUtilsTest, HitsFromEitherSideLiftThePointTowardTheOrigin) {
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float distance, dot;
        Vector3 point;
    };
    const Case cases[] = {
        // Travelling against the normal (0, 0, -1) from z = -5: the near side is z < 0.
        {"from the normal's side", {0, 0, -5}, {0, 0, 2}, 5, -1, {0, 0, -0.001f}},
        // From z = +5 the near side is z > 0: the point is lifted that way.
        {"from the far side", {0, 0, 5}, {0, 0, -1}, 5, 1, {0, 0, 0.001f}},
        {"slanted", {0.5f, 0.5f, -2}, {0, 0, 1}, 2, -1, {0.5f, 0.5f, -0.001f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineIntersectionHit hit;
        ASSERT_TRUE(RayCastUtils::RaycastRayPlaneIntersection(c.origin, c.direction, BR, BL, TL, TR, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_NEAR(hit.dotProduct, c.dot, 1e-5f);
        ExpectVec(hit.point, c.point);
        ExpectVec(hit.normal, {0, 0, -1});
        ExpectVec(hit.ray.direction, c.direction.normalized());
        // Cast again from the reported point toward where it came from: no hit on the same patch.
        LineIntersectionHit back;
        EXPECT_FALSE(RayCastUtils::RaycastRayPlaneIntersection(Ray(hit.point, -c.direction),
                                                               RaycastPlane(BR, BL, TL, TR), back));
    }
}

TEST(RayCastUtilsTest, MissesLeaveTheNullHit) {
    struct Case {
        const char* what;
        Vector3 origin, direction;
    };
    const Case cases[] = {
        {"along the plane", {0, 0, -1}, {1, 0, 0.00001f}},
        {"plane behind", {0, 0, -5}, {0, 0, -1}},
        {"origin on the plane", {0, 0, 0}, {0, 0, 1}},
        {"outside the patch", {3, 0, -5}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineIntersectionHit hit;
        hit.distance = 7;
        EXPECT_FALSE(RayCastUtils::RaycastRayPlaneIntersection(c.origin, c.direction, BR, BL, TL, TR, hit));
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.dotProduct, 0.0f);
        ExpectVec(hit.point, {});
        ExpectVec(hit.ray.direction, {});
    }
    LineIntersectionHit hit;
    hit.distance = 7;
    EXPECT_FALSE(RayCastUtils::RaycastRayPlaneIntersection(Ray({0, 0, -5}, {0, 0, 1}), nullptr, hit));
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST(RayCastUtilsTest, CollisionCentroidIsThePointAtTheHitDistance) {
    struct {
        float distance;
    } hit{4};
    ExpectVec(RayCastUtils::GetCollisionCentroid(hit, Ray({1, 2, 3}, {0, 0, 10})), {1, 2, 7});
}

// A stand-in renderer: bounds and an enabled switch are all the union reads.
struct FakeRenderer {
    Bounds box;
    bool on = true;
    Bounds bounds() const { return box; }
    bool enabled() const { return on; }
};

TEST(BoundsUtilsTest, RendererUnionSkipsZeroBoxesInAnyOrderAndDisabledRenderers) {
    FakeRenderer zero{Bounds(), true};
    FakeRenderer right{Bounds({10, 0, 0}, {2, 2, 2}), true};
    FakeRenderer left{Bounds({-4, 1, 0}, {2, 2, 2}), true};
    FakeRenderer off{Bounds({50, 50, 0}, {2, 2, 2}), false};
    for (const auto& list : {std::vector<FakeRenderer*>{&zero, &right}, std::vector<FakeRenderer*>{&right, &zero}}) {
        const Bounds b = BoundsUtils::GetBounds(list);
        ExpectVec(b.min(), {9, -1, -1});
        ExpectVec(b.max(), {11, 1, 1});
    }
    const Bounds both = BoundsUtils::GetBounds(std::vector<FakeRenderer*>{&off, &left, &zero, &right});
    ExpectVec(both.min(), {-5, -1, -1});
    ExpectVec(both.max(), {11, 2, 1});
    const Bounds withOff = BoundsUtils::GetBounds(std::vector<FakeRenderer*>{&left, &off}, true);
    ExpectVec(withOff.max(), {51, 51, 1});
    EXPECT_EQ(BoundsUtils::GetBounds(std::vector<FakeRenderer*>{&off}), Bounds());
    EXPECT_EQ(BoundsUtils::GetBounds(std::vector<FakeRenderer*>{}), Bounds());
}

TEST(BoundsUtilsTest, EncapsulationNeedsBothCorners) {
    const Bounds outer({0, 0, 0}, {10, 10, 10});
    struct Case {
        Bounds inner;
        bool inside;
    };
    for (Case c : {Case{Bounds({1, 1, 1}, {2, 2, 2}), true}, Case{outer, true},
                   Case{Bounds({4.5f, 0, 0}, {2, 2, 2}), false}, Case{Bounds({0, -4.5f, 0}, {2, 2, 2}), false},
                   Case{Bounds({0, 0, 4.5f}, {2, 2, 2}), false}, Case{Bounds({0, 0, 0}, {12, 1, 1}), false}}) {
        EXPECT_EQ(BoundsUtils::BoundsIsEncapsulated(outer, c.inner), c.inside) << c.inner.center.x;
    }
}

TEST(BoundsUtilsTest, TransformedBoxesKeepPositiveExtentsThatHoldTheTurnedBox) {
    const Bounds box({1, 0, 0}, {2, 4, 6});
    const Bounds turned =
        BoundsUtils::TransformBounds(box, engine::Matrix4x4::Rotate(engine::Quaternion::Euler(0, 0, 90)));
    ExpectVec(turned.center, {0, 1, 0});
    ExpectVec(turned.extents, {2, 1, 3});

    // A 45 degree turn: the box must still hold every turned corner.
    const engine::Matrix4x4 m = engine::Matrix4x4::TRS({5, 0, 0}, engine::Quaternion::Euler(0, 0, 45), {2, 1, 1});
    const Bounds out = BoundsUtils::TransformBounds(box, m);
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                const Vector3 corner = m.MultiplyPoint(box.center + Vector3::Scale(box.extents, {x, y, z}));
                const Vector3 lo = out.min() - Vector3(1e-4f, 1e-4f, 1e-4f),
                              hi = out.max() + Vector3(1e-4f, 1e-4f, 1e-4f);
                EXPECT_TRUE(corner.x >= lo.x && corner.x <= hi.x && corner.y >= lo.y && corner.y <= hi.y &&
                            corner.z >= lo.z && corner.z <= hi.z);
            }
        }
    }
    EXPECT_GE(out.extents.x, 0.0f);
    // A mirroring matrix keeps the extents positive too.
    ExpectVec(BoundsUtils::TransformBounds(box, engine::Matrix4x4::Scale({-1, 1, -2})).extents, {1, 2, 6});
}

class HierarchyBoundsTest : public engine::testing::EngineFixture {};

TEST_F(HierarchyBoundsTest, UnionOfActiveEnabledCollidersWithShape) {
    using namespace engine;
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({2, 3, 0});
    root->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(root->transform(), false);
    wheel->transform()->SetLocalPosition({10, 0, 0});
    wheel->AddComponent<CircleCollider2D>()->SetRadius(1);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform(), false);
    hidden->transform()->SetLocalPosition({-50, 0, 0});
    hidden->AddComponent<BoxCollider2D>();
    hidden->SetActive(false);
    GameObject* off = GameObject::Create("Off");
    off->transform()->SetParent(root->transform(), false);
    off->transform()->SetLocalPosition({0, 80, 0});
    off->AddComponent<BoxCollider2D>()->SetEnabled(false);
    GameObject* flat = GameObject::Create("Flat"); // no area: reports the zero box
    flat->transform()->SetParent(root->transform(), false);
    flat->transform()->SetLocalPosition({0, -20, 0});
    flat->AddComponent<BoxCollider2D>()->SetSize({0, 0});

    const Bounds b = BoundsUtils::GetColliderBounds(root);
    ExpectVec(b.min(), {1, 2, 0}, 1e-3f);
    ExpectVec(b.max(), {13, 4, 0}, 1e-3f);
    EXPECT_EQ(BoundsUtils::GetColliderBounds(static_cast<const GameObject*>(nullptr)), Bounds());
    // Given as a list, a disabled collider is still left out.
    const Bounds listed = BoundsUtils::GetColliderBounds(
        std::vector<Collider2D*>{off->GetComponent<Collider2D>(), wheel->GetComponent<Collider2D>()});
    ExpectVec(listed.center, {12, 3, 0}, 1e-3f);
}

TEST_F(HierarchyBoundsTest, RendererUnionOfAnObjectAndItsDescendants) {
    using namespace engine;
    auto texture = std::make_unique<Texture2D>(200, 100);
    auto sprite = Sprite::Create(texture.get(), Rect(0, 0, 200, 100)); // 2 x 1 units
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({10, 0, 0});
    root->AddComponent<SpriteRenderer>()->sprite = sprite.get();
    auto child = [&](const char* name, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(root->transform(), false);
        g->transform()->SetLocalPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = sprite.get();
        return g;
    };
    child("Right", {4, 0, 0});
    child("Hidden", {0, 40, 0})->SetActive(false);
    child("Off", {0, -40, 0})->GetComponent<SpriteRenderer>()->SetEnabled(false);
    // Drawing nothing at the world origin: an all-zero box that must not stretch the union.
    GameObject* empty = GameObject::Create("Empty");
    empty->transform()->SetParent(root->transform(), true);
    empty->AddComponent<SpriteRenderer>();

    const Bounds b = BoundsUtils::GetBounds(root);
    ExpectVec(b.min(), {9, -0.5f, 0}, 1e-4f);
    ExpectVec(b.max(), {15, 0.5f, 0}, 1e-4f);
    const Bounds all = BoundsUtils::GetBounds(root, true);
    ExpectVec(all.min(), {9, -40.5f, 0}, 1e-4f);
    ExpectVec(all.max(), {15, 40.5f, 0}, 1e-4f);
    EXPECT_EQ(BoundsUtils::GetBounds(static_cast<const GameObject*>(nullptr)), Bounds());
}

} // namespace
