#pragma once
// Edits of run-time meshes' vertex positions: moving the pivot to a point of the
// bounds, a thin two-triangle line mesh, transforming every vertex by a matrix, and
// transforming a skinned mesh's vertices in the space of the bones that carry them.
// Misuse (a missing mesh or renderer, a bone index outside the bind poses, vertices
// without skin weights) throws; the mesh is then left unchanged.
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Tolvane {

class MeshUtils {
public:
    // (0, 0, 0) is the bounds' minimum corner, (1, 1, 1) the maximum: that point becomes the origin.
    static void SetMeshPivot(engine::Mesh* mesh, engine::Vector3 normalizedPivotPos);
    static void SetPivot(engine::Mesh* mesh, engine::Vector3 normalizedPivotPos) {
        SetMeshPivot(mesh, normalizedPivotPos);
    }
    // A ribbon 0.01 wide from point1 to point2, offset to the left of the segment in the
    // x-y plane (along +x for a segment along z); the caller owns it.
    static std::unique_ptr<engine::Mesh> GenerateLineMesh(engine::Vector3 point1, engine::Vector3 point2);
    static constexpr float LINE_MESH_WIDTH = 0.01f;
    // Every vertex through the matrix as a point (with the division by w).
    static void ApplyTransformationMatrix(engine::Mesh* mesh, const engine::Matrix4x4& transformMatrix);
    static void ApplyTransformationMatrix(engine::Mesh* mesh, const engine::Matrix4x4& transformMatrix,
                                          std::vector<engine::Vector3>& vertList);
    // The matrix applied in bone space to the shared mesh's vertices, and to the local bounds.
    static void ApplyTransformationMatrixPerBone(engine::SkinnedMeshRenderer* renderer,
                                                 const engine::Matrix4x4& transformMatrix);

    // A box carried through a matrix: the box around the moved box (extents stay positive).
    static engine::Bounds TransformBounds(const engine::Bounds& bounds, const engine::Matrix4x4& matrix);

private:
    static engine::Vector3 CalculateVertexBindpose(const std::vector<engine::Matrix4x4>& bindposes,
                                                   const engine::BoneWeight& weight, engine::Vector3 vertOPos);
    static engine::Vector3 CalculateInverseVertexBindpose(const std::vector<engine::Matrix4x4>& bindposes,
                                                          const engine::BoneWeight& weight, engine::Vector3 vertWPos);
};

} // namespace Tolvane
