// Mesh edits: pivots, the line mesh (offset across the segment), whole-mesh and
// per-bone transforms, and misuse that must leave the mesh as it was.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "foundation/mesh/MeshUtils.h"
#include "tests/support/EngineFixture.h"

namespace meshtest {

using engine::Matrix4x4;
using engine::Vector3;
using Tolvane::MeshUtils;

// Compares axis by axis, so a failure shows which component is off. The default tolerance of 1e-4
// absorbs float rounding and is far below the 0.01 ribbon width tested further down.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Four corners whose bounds run from (1, 2, 3) to (5, 4, 7), so the size is (4, 2, 4). The box is
// off the origin and its y size differs from the others, so a missed offset or a swapped axis
// shows in the results. Bounds are not set here.
void FillBox(engine::Mesh& m) {
    m.vertices = {{1, 2, 3}, {5, 2, 3}, {5, 4, 3}, {1, 4, 7}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
}

TEST(MeshUtilsTest, PivotMovesTheChosenPointOfTheBoundsToTheOrigin) {
    struct Case {
        Vector3 pivot, expectedMin;
    };
    // The pivot is a fraction of the bounds on each axis, so the expected minimum is -pivot ×
    // size. For (1, 0, 0.5) and size (4, 2, 4) that is (-4, 0, -2).
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{0.5f, 0.5f, 0.5f}, {-2, -1, -2}},
                          Case{{1, 1, 1}, {-4, -2, -4}}, Case{{1, 0, 0.5f}, {-4, 0, -2}}}) {
        engine::Mesh m;
        FillBox(m);
        MeshUtils::SetPivot(&m, c.pivot);
        ExpectNear(m.bounds.min(), c.expectedMin);
        ExpectNear(m.bounds.size(), {4, 2, 4});
    }
}

TEST(MeshUtilsTest, LineMeshIsAThinRibbonAcrossTheSegment) {
    struct Case {
        Vector3 a, b, side;
    };
    // The side is the unit perpendicular got by turning the direction a quarter turn in the xy
    // plane: (3, 4, 0) / 5 turns into (-0.8, 0.6, 0). A segment along z has no direction in that
    // plane, so x is expected in its place.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{2, 0, 0}, {2, 1, 0}, {-1, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, {-0.8f, 0.6f, 0}},
        {{0, 0, 0}, {0, 0, 2}, {1, 0, 0}}, // along z: still a ribbon
    };
    for (const Case& c : cases) {
        auto m = MeshUtils::GenerateLineMesh(c.a, c.b);
        // An ASSERT, because the lines below index four vertices.
        ASSERT_EQ(m->vertices.size(), 4u);
        ExpectNear(m->vertices[0], c.a);
        ExpectNear(m->vertices[1], c.b);
        // Vertex 2 lies beside b and vertex 3 beside a, so the indices go round the outline. With
        // these two swapped, the triangles 0-1-2 and 0-2-3 would no longer tile the ribbon.
        ExpectNear(m->vertices[2], c.b + c.side * 0.01f);
        ExpectNear(m->vertices[3], c.a + c.side * 0.01f);
        EXPECT_EQ(m->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
        // Both triangles have area: length × width / 2 each.
        const float len = (c.b - c.a).magnitude();
        for (int t = 0; t < 2; ++t) {
            const Vector3 p0 = m->vertices[m->triangles[3 * t]], p1 = m->vertices[m->triangles[3 * t + 1]],
                          p2 = m->vertices[m->triangles[3 * t + 2]];
            // Half the length of the cross product is the area of a triangle. The (3, 4, 0)
            // segment has length 5, so each half must cover 5 × 0.01 / 2 = 0.025.
            EXPECT_NEAR(Vector3::Cross(p1 - p0, p2 - p0).magnitude() * 0.5f, len * 0.01f * 0.5f, 1e-5f);
        }
        EXPECT_EQ(m->normals.size(), 4u);
    }
}

TEST(MeshUtilsTest, MatrixMovesEveryVertexAndKeepsNormals) {
    engine::Mesh m;
    FillBox(m);
    std::vector<Vector3> list;
    // The list is passed in empty and holds one entry per vertex afterwards. Vertex 0 is also the
    // minimum corner of the box, so it and the bounds are both expected at (1, 3, 3).
    MeshUtils::ApplyTransformationMatrix(&m, Matrix4x4::Translate({0, 1, 0}), list);
    ExpectNear(m.vertices[0], {1, 3, 3});
    ExpectNear(m.bounds.min(), {1, 3, 3});
    EXPECT_EQ(list.size(), 4u);
    // A normal treated as a point would have become (0, 1, 1) under this translation.
    ExpectNear(m.normals[0], {0, 0, 1});
    EXPECT_TRUE(m.isReadable());
    EXPECT_THROW(MeshUtils::ApplyTransformationMatrix(nullptr, Matrix4x4::identity()), std::invalid_argument);
}

TEST(MeshUtilsTest, TransformedBoundsKeepPositiveExtents) {
    // The constructor takes centre and full size, so the extents start as (1, 2, 0). Mirroring x
    // without taking absolute values would give an extent of -1.
    const engine::Bounds b(Vector3(1, 0, 0), Vector3(2, 4, 0));
    const engine::Bounds mirrored = MeshUtils::TransformBounds(b, Matrix4x4::Scale({-1, 1, 1}));
    ExpectNear(mirrored.center, {-1, 0, 0});
    ExpectNear(mirrored.extents, {1, 2, 0});
    // A quarter turn about z swaps the x and y extents: (1, 2, 0) becomes (2, 1, 0).
    const engine::Bounds turned = MeshUtils::TransformBounds(b, Matrix4x4::Rotate(engine::Quaternion::Euler(0, 0, 90)));
    ExpectNear(turned.extents, {2, 1, 0});
}

class PerBoneTest : public engine::testing::EngineFixture {
protected:
    // The renderer points at the caller's mesh, so the tests read the edited vertices straight
    // from their own local variable, which has to outlive the renderer's use of it.
    engine::SkinnedMeshRenderer* Skinned(engine::Mesh& mesh) {
        auto* r = engine::GameObject::Create("Skin")->AddComponent<engine::SkinnedMeshRenderer>();
        r->sharedMesh = &mesh;
        r->localBounds = engine::Bounds(Vector3(), Vector3(2, 2, 2));
        return r;
    }
};

TEST_F(PerBoneTest, MatrixActsInTheSpaceOfTheCarryingBone) {
    engine::Mesh mesh;
    mesh.vertices = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh.bindposes = {Matrix4x4::Translate({0, -5, 0}), Matrix4x4::Scale({2, 2, 2})};
    engine::BoneWeight one, blend, none;
    one.weight0 = 1.0f;
    one.boneIndex0 = 0;
    blend.weight0 = blend.weight1 = 0.5f;
    blend.boneIndex0 = 0;
    blend.boneIndex1 = 1;
    mesh.boneWeights = {one, blend, none};
    auto* r = Skinned(mesh);
    // With the identity, each bone's own round trip inverse(B) × B cancels out. Averaging such
    // round trips would leave vertex 1 at (0, 1, 0) as well, so the demand for a shift above 0.1
    // pins down that the blending happens earlier.
    MeshUtils::ApplyTransformationMatrixPerBone(r, Matrix4x4::identity());
    ExpectNear(mesh.vertices[0], {1, 0, 0});                            // a single bone: unchanged
    EXPECT_GT((mesh.vertices[1] - Vector3(0, 1, 0)).magnitude(), 0.1f); // blended bind poses move it
    ExpectNear(mesh.vertices[2], {0, 0, 0});                            // no weights: the origin
    // A translation in bone 0's space: inverse(B) × T × B × p moves it by the translation.
    mesh.vertices = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh.boneWeights = {one, one, one};
    // Vertex 0 goes from (1, 0, 0) to (1, -5, 0) by the bind pose, to (1, -5, 3) by the
    // translation and back to (1, 0, 3) by the inverse. The vertices were refilled first because
    // the previous call edited them in place.
    MeshUtils::ApplyTransformationMatrixPerBone(r, Matrix4x4::Translate({0, 0, 3}));
    ExpectNear(mesh.vertices[0], {1, 0, 3});
    ExpectNear(r->localBounds.center, {0, 0, 3});
}

TEST_F(PerBoneTest, MisuseThrowsAndLeavesTheMeshUnchanged) {
    engine::Mesh mesh;
    mesh.vertices = {{1, 0, 0}, {2, 0, 0}};
    mesh.bindposes = {Matrix4x4::identity()};
    engine::BoneWeight good, bad;
    good.weight0 = 1;
    bad.weight0 = 1;
    bad.boneIndex0 = 3; // outside the bind poses
    // The valid vertex comes first on purpose: code that wrote vertices while still checking
    // indices would have moved it to (2, 1, 1) before throwing.
    mesh.boneWeights = {good, bad};
    auto* r = Skinned(mesh);
    EXPECT_THROW(MeshUtils::ApplyTransformationMatrixPerBone(r, Matrix4x4::Translate({1, 1, 1})), std::out_of_range);
    ExpectNear(mesh.vertices[0], {1, 0, 0});
    // Two vertices with no weights at all are a bad argument, not a bad index, hence the other
    // exception type.
    mesh.boneWeights.clear();
    EXPECT_THROW(MeshUtils::ApplyTransformationMatrixPerBone(r, Matrix4x4::identity()), std::invalid_argument);
    EXPECT_THROW(MeshUtils::ApplyTransformationMatrixPerBone(nullptr, Matrix4x4::identity()), std::invalid_argument);
    r->sharedMesh = nullptr;
    EXPECT_THROW(MeshUtils::ApplyTransformationMatrixPerBone(r, Matrix4x4::identity()), std::invalid_argument);
}

} // namespace meshtest
