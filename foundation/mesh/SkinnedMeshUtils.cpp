/*
 * Skeleton and skin edits rest on one correspondence: entry i of the renderer's bone array, bind
 * pose i and bone index i in the weight records all mean the same bone. Removing a bone therefore
 * changes all three together and renumbers the higher indices. Resetting reads the bind poses to
 * place the transforms, and enforcing goes the other way, from the transforms to the bind poses.
 * Both the path lookup and the enforcing step measure from the transform that GetRootBone finds.
 * Mesh edits are made on the shared mesh itself, except for the vertex colour view, which works on
 * a clone.
 */
#include "foundation/mesh/SkinnedMeshUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace Tolvane {

namespace {

// The relative term is always smaller than a itself, so the tiny absolute limit decides. Only zero
// and the very smallest denormals pass; a weight of 1e-6 still counts as a weight.
bool ApproximatelyZero(float w) {
    const float a = std::fabs(w);
    return a < std::max(1e-6f * a, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// Returns the first match, so a transform listed twice is known by its lower index. -1 means it is
// not listed.
int IndexOf(const engine::SkinnedMeshRenderer& r, const engine::Transform* bone) {
    for (std::size_t i = 0; i < r.bones.size(); ++i) {
        if (r.bones[i].Get() == bone) return static_cast<int>(i);
    }
    return -1;
}

bool IsBone(const engine::SkinnedMeshRenderer& r, const engine::Transform* t) { return t && IndexOf(r, t) >= 0; }

// The guard the bone edits share: a renderer, a shared mesh and a listed bone.
int GuardedIndex(const engine::SkinnedMeshRenderer* r, const engine::Transform* bone) {
    if (!r || !r->sharedMesh || !bone) return -1;
    return IndexOf(*r, bone);
}

// Length of a matrix column. For an affine matrix the fourth row adds 0 to the first three
// columns, which leaves the scale along that axis.
float Length(const engine::Matrix4x4& m, int column) {
    float sum = 0.0f;
    for (int row = 0; row < 4; ++row) sum += m(row, column) * m(row, column);
    return std::sqrt(sum);
}

} // namespace

std::vector<engine::Color> SkinnedMeshUtils::BoneWeightsToColour(const engine::Mesh& mesh) {
    std::vector<engine::Color> out;
    out.reserve(mesh.boneWeights.size());
    for (const engine::BoneWeight& w : mesh.boneWeights) out.emplace_back(w.weight0, w.weight1, w.weight2, w.weight3);
    return out;
}

std::unique_ptr<engine::Mesh> SkinnedMeshUtils::TransferBoneWeightsToVertColour(const engine::Mesh& mesh) {
    std::unique_ptr<engine::Mesh> copy = mesh.Clone();
    copy->colors = BoneWeightsToColour(*copy);
    return copy;
}

void SkinnedMeshUtils::ResetSkinnedMeshToBindPose(engine::SkinnedMeshRenderer* renderer) {
    if (!renderer || !renderer->sharedMesh) return;
    const std::vector<engine::Matrix4x4>& poses = renderer->sharedMesh->bindposes;
    // Every bone reads the pose at its own index, so a shorter pose array has to be refused before
    // any transform is moved. Surplus poses are ignored.
    if (renderer->bones.size() > poses.size()) {
        throw std::invalid_argument("SkinnedMeshUtils: more bones than bind poses");
    }
    // Bone -> its bind pose; a bone listed twice keeps its first.
    std::vector<std::pair<engine::Transform*, engine::Matrix4x4>> map;
    // The result points into map and is invalidated when map grows. The filling loop only tests it
    // for null; the pointer is kept only once map is complete.
    auto find = [&](const engine::Transform* t) -> const engine::Matrix4x4* {
        for (const auto& [bone, pose] : map) {
            if (bone == t) return &pose;
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < renderer->bones.size(); ++i) {
        engine::Transform* bone = renderer->bones[i].Get();
        if (bone && !find(bone)) map.emplace_back(bone, poses[i]);
    }
    for (const auto& [bone, pose] : map) {
        const engine::Matrix4x4* parent = find(bone->parent());
        // A bind pose takes mesh space to bone space, so this product equals the parent's pose
        // times the inverse of the bone's own, which is the bone relative to its parent. With
        // poses that move y by -1 for the parent and -3 for the child, the child gets local y = 2.
        // Current transforms are not read, so the order of bones does not matter. A bone whose
        // parent is not listed gets its placement in mesh space as its local one.
        const engine::Matrix4x4 local = parent ? (pose * parent->inverse()).inverse() : pose.inverse();
        bone->SetLocalPosition(local.MultiplyPoint(engine::Vector3()));
        // Column 2 is the bone's forward axis and column 1 its up axis; their lengths are the
        // scale, which is set separately below.
        bone->SetLocalRotation(
            engine::Quaternion::LookRotation(engine::Vector3(local(0, 2), local(1, 2), local(2, 2)),
                                             engine::Vector3(local(0, 1), local(1, 1), local(2, 1))));
        bone->SetLocalScale(engine::Vector3(Length(local, 0), Length(local, 1), Length(local, 2)));
    }
}

// Climbs from the first bone only, so with several separate bone chains the answer depends on
// which bone is listed first. A missing first bone gives null.
engine::Transform* SkinnedMeshUtils::GetRootBone(const engine::SkinnedMeshRenderer* renderer) {
    if (!renderer || renderer->bones.empty()) return nullptr;
    engine::Transform* current = renderer->bones.front().Get();
    while (current && IsBone(*renderer, current)) current = current->parent();
    return current;
}

std::string SkinnedMeshUtils::GetRelativeBonePath(const engine::SkinnedMeshRenderer* renderer,
                                                  const engine::Transform* bone) {
    const engine::Transform* root = GetRootBone(renderer);
    if (!root || !bone || bone == root || !bone->IsChildOf(root)) return std::string();
    std::string path = bone->gameObject()->name;
    // Walks upwards and puts each name in front, so the path reads from the top down, and the
    // root's own name is left out.
    for (const engine::Transform* t = bone->parent(); t && t != root; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

// One slot in one record is enough. Slots are compared by index and weight together, because an
// unused slot may still name this bone with weight 0.
bool SkinnedMeshUtils::IsBoneWeighted(const engine::SkinnedMeshRenderer* renderer, const engine::Transform* bone) {
    const int index = GuardedIndex(renderer, bone);
    if (index < 0) return false;
    for (const engine::BoneWeight& w : renderer->sharedMesh->boneWeights) {
        if ((w.boneIndex0 == index && !ApproximatelyZero(w.weight0)) ||
            (w.boneIndex1 == index && !ApproximatelyZero(w.weight1)) ||
            (w.boneIndex2 == index && !ApproximatelyZero(w.weight2)) ||
            (w.boneIndex3 == index && !ApproximatelyZero(w.weight3))) {
            return true;
        }
    }
    return false;
}

// Removing bone 2 from weights 0.5, 0.3, 0.2 on bones 2, 5, 1 keeps 0.3 and 0.2, whose sum is 0.5,
// and gives 0.6 on bone 4 and 0.4 on bone 1. Records that never used the bone are renumbered and
// scaled in the same way.
engine::BoneWeight SkinnedMeshUtils::RemoveBoneFromWeight(const engine::BoneWeight& w, int index, int fallbackBone) {
    const float weights[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    const int bones[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    float keptWeights[4] = {0, 0, 0, 0};
    int keptBones[4] = {0, 0, 0, 0};
    int kept = 0;
    float sum = 0.0f;
    bool carried = false;
    for (int i = 0; i < 4; ++i) {
        if (ApproximatelyZero(weights[i])) continue;
        if (bones[i] == index) {
            carried = true;
            continue;
        }
        keptBones[kept] = bones[i] > index ? bones[i] - 1 : bones[i];
        keptWeights[kept] = weights[i];
        sum += weights[i];
        ++kept;
    }
    engine::BoneWeight out;
    if (!carried && kept == 0) {
        return out; // no weights at all: nothing to keep
    }
    // Reached when the removed bone held all the weight, or when the kept weights have no positive
    // sum to divide by. A negative fallbackBone means no bone is left, which yields bone 0 with
    // weight 0.
    if (kept == 0 || !(sum > 0.0f)) {
        out.boneIndex0 = std::max(0, fallbackBone);
        out.weight0 = fallbackBone >= 0 ? 1.0f : 0.0f;
        return out;
    }
    float* ow[4] = {&out.weight0, &out.weight1, &out.weight2, &out.weight3};
    int* ob[4] = {&out.boneIndex0, &out.boneIndex1, &out.boneIndex2, &out.boneIndex3};
    for (int i = 0; i < kept; ++i) {
        *ow[i] = keptWeights[i] / sum;
        *ob[i] = keptBones[i];
    }
    return out;
}

void SkinnedMeshUtils::RemoveSkinnedBone(engine::SkinnedMeshRenderer* renderer, const engine::Transform* skinnedBone) {
    const int index = GuardedIndex(renderer, skinnedBone);
    if (index < 0) return;
    engine::Mesh& mesh = *renderer->sharedMesh;
    // Vertices only the removed bone carried go to its nearest ancestor that stays a
    // bone, else to the first remaining bone.
    int fallback = -1;
    for (const engine::Transform* t = skinnedBone->parent(); t && fallback < 0; t = t->parent()) {
        const int i = IndexOf(*renderer, t);
        // Indices here are still the old ones, while the fallback is written into finished
        // records, so it is lowered in advance: removing bone 3 with an ancestor at 5 gives 4.
        if (i >= 0 && i != index) fallback = i > index ? i - 1 : i;
    }
    // Index 0 is meant after the removal, so it is valid only if another bone remains.
    if (fallback < 0 && renderer->bones.size() > 1) fallback = 0;

    std::vector<engine::Matrix4x4> poses = mesh.bindposes;
    if (static_cast<std::size_t>(index) < poses.size()) poses.erase(poses.begin() + index);
    std::vector<engine::BoneWeight> weights;
    weights.reserve(mesh.boneWeights.size());
    for (const engine::BoneWeight& w : mesh.boneWeights) weights.push_back(RemoveBoneFromWeight(w, index, fallback));
    mesh.bindposes = std::move(poses);
    mesh.boneWeights = std::move(weights);
    renderer->bones.erase(renderer->bones.begin() + index);
    // Must follow the erase, because the climb to the root tests each transform against the
    // current bone list.
    renderer->rootBone = GetRootBone(renderer);
}

// skinnedBone only decides whether the call goes ahead; the poses of all listed bones are
// recomputed. A bone placed exactly like the root gets the identity. Without a root, poses are
// taken relative to world space.
void SkinnedMeshUtils::EnforceBindPose(engine::SkinnedMeshRenderer* renderer, const engine::Transform* skinnedBone) {
    if (GuardedIndex(renderer, skinnedBone) < 0) return;
    const engine::Transform* root = GetRootBone(renderer);
    const engine::Matrix4x4 rootToWorld = root ? root->localToWorldMatrix() : engine::Matrix4x4::identity();
    std::vector<engine::Matrix4x4> poses = renderer->sharedMesh->bindposes;
    for (std::size_t i = 0; i < poses.size() && i < renderer->bones.size(); ++i) {
        // A missing bone keeps the bind pose it had.
        if (const engine::Transform* bone = renderer->bones[i].Get())
            poses[i] = bone->worldToLocalMatrix() * rootToWorld;
    }
    renderer->sharedMesh->bindposes = std::move(poses);
}

} // namespace Tolvane
