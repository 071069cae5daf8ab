// Skeleton edits: weights as colours, the root and bone paths, weighted bones,
// removing a bone (other bones keep their shares, scaled to sum to 1), bind poses
// from the bones' placement, and resetting a skeleton to its bind pose.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/mesh/SkinnedMeshUtils.h"
#include "tests/support/EngineFixture.h"

namespace skintest {

using engine::BoneWeight;
using engine::Matrix4x4;
using engine::Transform;
using engine::Vector3;
using Tolvane::SkinnedMeshUtils;

BoneWeight W(std::array<int, 4> bones, std::array<float, 4> weights) {
    BoneWeight w;
    w.boneIndex0 = bones[0], w.boneIndex1 = bones[1], w.boneIndex2 = bones[2], w.boneIndex3 = bones[3];
    w.weight0 = weights[0], w.weight1 = weights[1], w.weight2 = weights[2], w.weight3 = weights[3];
    return w;
}

void ExpectWeight(const BoneWeight& w, std::array<int, 4> bones, std::array<float, 4> weights) {
    EXPECT_EQ(w.boneIndex0, bones[0]);
    EXPECT_EQ(w.boneIndex1, bones[1]);
    EXPECT_EQ(w.boneIndex2, bones[2]);
    EXPECT_EQ(w.boneIndex3, bones[3]);
    EXPECT_NEAR(w.weight0, weights[0], 1e-5f);
    EXPECT_NEAR(w.weight1, weights[1], 1e-5f);
    EXPECT_NEAR(w.weight2, weights[2], 1e-5f);
    EXPECT_NEAR(w.weight3, weights[3], 1e-5f);
}

TEST(SkinnedWeightTest, RemovingABoneKeepsTheOthersSharesScaledToOne) {
    // Bone 2 goes: bone 0 and bone 3 (now 2) keep their shares 0.5 : 0.2.
    ExpectWeight(SkinnedMeshUtils::RemoveBoneFromWeight(W({0, 2, 3, 0}, {0.5f, 0.3f, 0.2f, 0}), 2, 0), {0, 2, 0, 0},
                 {0.5f / 0.7f, 0.2f / 0.7f, 0, 0});
    // Bones above the removed one move down; slots move to the front.
    ExpectWeight(SkinnedMeshUtils::RemoveBoneFromWeight(W({2, 4, 0, 0}, {0.6f, 0.4f, 0, 0}), 2, 0), {3, 0, 0, 0},
                 {1, 0, 0, 0});
    // Removing bone 0 ignores empty slots that name it.
    ExpectWeight(SkinnedMeshUtils::RemoveBoneFromWeight(W({3, 5, 0, 0}, {0.5f, 0.5f, 0, 0}), 0, 1), {2, 4, 0, 0},
                 {0.5f, 0.5f, 0, 0});
    // A record without the bone stays, renumbered.
    ExpectWeight(SkinnedMeshUtils::RemoveBoneFromWeight(W({1, 4, 0, 0}, {0.25f, 0.75f, 0, 0}), 2, 0), {1, 3, 0, 0},
                 {0.25f, 0.75f, 0, 0});
    // Carried by the removed bone alone: goes whole to the fallback bone.
    ExpectWeight(SkinnedMeshUtils::RemoveBoneFromWeight(W({2, 0, 0, 0}, {1, 0, 0, 0}), 2, 1), {1, 0, 0, 0},
                 {1, 0, 0, 0});
    // No weights at all stay none.
    ExpectWeight(SkinnedMeshUtils::RemoveBoneFromWeight(W({0, 0, 0, 0}, {0, 0, 0, 0}), 0, 0), {0, 0, 0, 0},
                 {0, 0, 0, 0});
}

class SkeletonTest : public engine::testing::EngineFixture {
protected:
    // R (not a bone) > B > A, with C beside B under R; bones A, B, C in that order.
    void SetUp() override {
        EngineFixture::SetUp();
        R = Make("R", nullptr, {0, 0, 0});
        B = Make("B", R, {0, 1, 0});
        A = Make("A", B, {0, 1, 0});
        C = Make("C", R, {1, 0, 0});
        renderer = engine::GameObject::Create("Skin")->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->bones = {A, B, C};
        mesh.bindposes = {Matrix4x4::identity(), Matrix4x4::identity(), Matrix4x4::identity()};
        mesh.vertices = {{0, 0, 0}, {0, 0, 0}};
        mesh.boneWeights = {W({0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}), W({2, 0, 0, 0}, {1, 0, 0, 0})};
        renderer->sharedMesh = &mesh;
    }
    Transform* Make(const char* name, Transform* parent, Vector3 local) {
        Transform* t = engine::GameObject::Create(name)->transform();
        if (parent) t->SetParent(parent, false);
        t->SetLocalPosition(local);
        return t;
    }
    Transform *R = nullptr, *A = nullptr, *B = nullptr, *C = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    engine::Mesh mesh;
};

TEST_F(SkeletonTest, RootAndRelativePaths) {
    EXPECT_EQ(SkinnedMeshUtils::GetRootBone(renderer), R);
    renderer->bones = {A};
    EXPECT_EQ(SkinnedMeshUtils::GetRootBone(renderer), B); // A alone: its parent
    renderer->bones = {A, B, C};
    EXPECT_EQ(SkinnedMeshUtils::GetRelativeBonePath(renderer, A), "B/A");
    EXPECT_EQ(SkinnedMeshUtils::GetRelativeBonePath(renderer, C), "C");
    Transform* outside = Make("Outside", nullptr, {});
    EXPECT_EQ(SkinnedMeshUtils::GetRelativeBonePath(renderer, outside), "");
    EXPECT_EQ(SkinnedMeshUtils::GetRelativeBonePath(renderer, R), "");
    // The bones reach the top of the hierarchy: no root.
    renderer->bones = {R, A};
    EXPECT_EQ(SkinnedMeshUtils::GetRootBone(renderer), nullptr);
    EXPECT_EQ(SkinnedMeshUtils::GetRootBone(nullptr), nullptr);
    renderer->bones.clear();
    EXPECT_EQ(SkinnedMeshUtils::GetRootBone(renderer), nullptr);
}

TEST_F(SkeletonTest, WeightedBonesAndColours) {
    EXPECT_TRUE(SkinnedMeshUtils::IsBoneWeighted(renderer, A));
    EXPECT_TRUE(SkinnedMeshUtils::IsBoneWeighted(renderer, C));
    mesh.boneWeights[0] = W({0, 1, 0, 0}, {1, 0, 0, 0}); // B listed but with weight 0
    EXPECT_FALSE(SkinnedMeshUtils::IsBoneWeighted(renderer, B));
    EXPECT_FALSE(SkinnedMeshUtils::IsBoneWeighted(renderer, R)); // not a bone
    EXPECT_FALSE(SkinnedMeshUtils::IsBoneWeighted(nullptr, A));
    const auto colours = SkinnedMeshUtils::BoneWeightsToColour(mesh);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1], engine::Color(1, 0, 0, 0));
    auto copy = SkinnedMeshUtils::TransferBoneWeightsToVertColour(mesh);
    EXPECT_EQ(copy->colors.size(), 2u);
    EXPECT_TRUE(mesh.colors.empty());
}

TEST_F(SkeletonTest, RemovingABoneShortensEverythingAndRecomputesTheRoot) {
    SkinnedMeshUtils::RemoveSkinnedBone(renderer, A);
    ASSERT_EQ(renderer->bones.size(), 2u);
    EXPECT_EQ(renderer->bones[0].Get(), B);
    EXPECT_EQ(mesh.bindposes.size(), 2u);
    // Vertex 0 was A and B half and half: now all B (index 0); vertex 1 was C (index 2, now 1).
    ExpectWeight(mesh.boneWeights[0], {0, 0, 0, 0}, {1, 0, 0, 0});
    ExpectWeight(mesh.boneWeights[1], {1, 0, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(renderer->rootBone.Get(), R);
    // A vertex that only C carried goes to C's nearest bone ancestor, else the first bone.
    SkinnedMeshUtils::RemoveSkinnedBone(renderer, C);
    ExpectWeight(mesh.boneWeights[1], {0, 0, 0, 0}, {1, 0, 0, 0});
    // Not a bone, or no mesh: nothing happens.
    SkinnedMeshUtils::RemoveSkinnedBone(renderer, R);
    EXPECT_EQ(renderer->bones.size(), 1u);
    renderer->sharedMesh = nullptr;
    SkinnedMeshUtils::RemoveSkinnedBone(renderer, B);
    EXPECT_EQ(renderer->bones.size(), 1u);
}

TEST_F(SkeletonTest, BindPosesComeFromTheInverseOfEachBonesWorldMatrix) {
    R->SetPosition({10, 0, 0});
    SkinnedMeshUtils::EnforceBindPose(renderer, A);
    // A bind pose takes a point from the root's space into the bone's: A sits 2 above R.
    const Vector3 inA = mesh.bindposes[0].MultiplyPoint3x4(Vector3(0, 2, 0));
    EXPECT_NEAR(inA.magnitude(), 0.0f, 1e-4f);
    for (std::size_t i = 0; i < 3; ++i) {
        const Matrix4x4 expected = renderer->bones[i]->worldToLocalMatrix() * R->localToWorldMatrix();
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(mesh.bindposes[i](r, c), expected(r, c), 1e-4f);
        }
    }
    // Reset: the bones go back to where the bind poses say, whatever they did since.
    A->SetLocalPosition({5, 5, 5});
    B->SetLocalScale({3, 3, 3});
    C->SetLocalPosition({-4, 0, 0});
    SkinnedMeshUtils::ResetToBindPose(renderer);
    EXPECT_NEAR((A->localPosition() - Vector3(0, 1, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((B->localScale() - Vector3(1, 1, 1)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((C->localPosition() - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-4f);
}

} // namespace skintest
