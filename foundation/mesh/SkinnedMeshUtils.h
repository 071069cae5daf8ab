#pragma once
// Edits of skinned meshes and their skeletons: bone weights shown as vertex colours,
// the skeleton put back into its bind pose, the root above a skeleton and a bone's
// path below it, whether a bone carries any vertex, removing a bone, and bind poses
// recomputed from the bones' current placement.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Tolvane {

class SkinnedMeshUtils {
public:
    // One colour per skin weight record: (weight0, weight1, weight2, weight3) as RGBA.
    static std::vector<engine::Color> BoneWeightsToColour(const engine::Mesh& mesh);
    // A copy whose vertex colours show its weights; the mesh passed in is unchanged.
    static std::unique_ptr<engine::Mesh> TransferBoneWeightsToVertColour(const engine::Mesh& mesh);
    // Poses every bone from the bind poses alone.
    static void ResetToBindPose(engine::SkinnedMeshRenderer* renderer) { ResetSkinnedMeshToBindPose(renderer); }
    static void ResetSkinnedMeshToBindPose(engine::SkinnedMeshRenderer* renderer);
    // The first transform above the first bone that is not itself a bone; null when
    // there is none (no renderer, no bones, or the bones reach the top).
    static engine::Transform* GetRootBone(const engine::SkinnedMeshRenderer* renderer);
    // Names below the root down to the bone joined by "/"; empty outside the root.
    static std::string GetRelativeBonePath(const engine::SkinnedMeshRenderer* renderer, const engine::Transform* bone);
    static bool IsBoneWeighted(const engine::SkinnedMeshRenderer* renderer, const engine::Transform* bone);
    // Takes the bone out of the bone array, the bind poses and every weight record; the
    // vertices it carried keep their other bones' weights, scaled to sum to 1.
    static void RemoveSkinnedBone(engine::SkinnedMeshRenderer* renderer, const engine::Transform* skinnedBone);
    // Bind pose i = bone i's world-to-local matrix × the root's local-to-world matrix.
    static void EnforceBindPose(engine::SkinnedMeshRenderer* renderer, const engine::Transform* skinnedBone);

    // The weight record after removing bone `index` (exposed for tests and tools):
    // the removed bone's slots are dropped, the rest keep their weights scaled to sum
    // to 1 and move to the front, indices above `index` move down by one. A vertex
    // that only the removed bone carried goes whole to fallbackBone (already renumbered).
    static engine::BoneWeight RemoveBoneFromWeight(const engine::BoneWeight& weight, int index, int fallbackBone);
};

} // namespace Tolvane
