/*
 * Each edit rewrites the vertex array of a run-time mesh and then brings its bounds back in line,
 * since bounds do not follow a vertex change by themselves. Null meshes are turned away by Need
 * before anything is written. The skinned edit blends each vertex into bone space through
 * ForWeights, applies the matrix there, and blends it back with the inverse bind poses. It
 * collects results in a separate array, because a bad bone index is only discovered while the
 * vertices are being walked.
 */
#include "foundation/mesh/MeshUtils.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Tolvane {

namespace {

engine::Mesh& Need(engine::Mesh* mesh) {
    if (!mesh) throw std::invalid_argument("MeshUtils: no mesh");
    return *mesh;
}

// Calls f(bone index, weight) for each slot with a weight above 0; an index outside
// the bind poses is misuse.
template <class F> void ForWeights(const engine::BoneWeight& w, std::size_t boneCount, F&& f) {
    const float weights[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    const int bones[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    for (int i = 0; i < 4; ++i) {
        // Written as a negated comparison so that a NaN weight is skipped too. The index of a
        // skipped slot is not checked, so unused slots may hold any number.
        if (!(weights[i] > 0.0f)) continue;
        if (bones[i] < 0 || static_cast<std::size_t>(bones[i]) >= boneCount) {
            throw std::out_of_range("MeshUtils: bone index " + std::to_string(bones[i]) + " outside " +
                                    std::to_string(boneCount) + " bind poses");
        }
        f(static_cast<std::size_t>(bones[i]), weights[i]);
    }
}

} // namespace

// The centre moves as a point, while each new half-size is the sum of the old ones weighted by the
// absolute matrix entries of that row. Absolute values keep terms of opposite sign from
// cancelling. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3). Translation affects
// only the centre.
engine::Bounds MeshUtils::TransformBounds(const engine::Bounds& b, const engine::Matrix4x4& m) {
    const engine::Vector3 c = m.MultiplyPoint3x4(b.center);
    engine::Vector3 e;
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        for (int col = 0; col < 3; ++col) {
            const float ext = col == 0 ? b.extents.x : col == 1 ? b.extents.y : b.extents.z;
            sum += std::fabs(m(row, col)) * std::fabs(ext);
        }
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = sum;
    }
    engine::Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

void MeshUtils::SetMeshPivot(engine::Mesh* mesh, engine::Vector3 p) {
    engine::Mesh& m = Need(mesh);
    // The pivot is measured from the box, so the box has to match the current vertices first.
    m.RecalculateBounds();
    const engine::Vector3 lo = m.bounds.min(), size = m.bounds.size();
    // With a minimum of (-1, 0, 2), a size of (2, 4, 2) and p = (0.5, 0, 0.5), the pivot is (0, 0,
    // 3), the middle of the bottom face. p is not clamped, so values outside 0 to 1 put the pivot
    // outside the box.
    const engine::Vector3 pivot(lo.x + size.x * p.x, lo.y + size.y * p.y, lo.z + size.z * p.z);
    std::vector<engine::Vector3> vertices = m.vertices;
    for (engine::Vector3& v : vertices) v = v - pivot;
    m.vertices = std::move(vertices);
    m.RecalculateBounds();
}

std::unique_ptr<engine::Mesh> MeshUtils::GenerateLineMesh(engine::Vector3 point1, engine::Vector3 point2) {
    // The offset is perpendicular to the segment, so the two triangles have area.
    const engine::Vector3 along = (point2 - point1).normalized();
    engine::Vector3 side(-along.y, along.x, 0.0f);
    // Dropping z shortens the vector: a direction of (0.6, 0, 0.8) gives (0, 0.6, 0). Without this
    // second normalization the ribbon would get thinner as the segment tilts towards z.
    side = side.normalized();
    if (side.sqrMagnitude() == 0.0f) side = engine::Vector3::right(); // along z, or a zero-length segment
    const engine::Vector3 offset = side * LINE_MESH_WIDTH;
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->vertices = {point1, point2, point2 + offset, point1 + offset};
    // Both triangles share the diagonal from point1 to point2 + offset and wind the same way, so
    // their normals agree.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

void MeshUtils::ApplyTransformationMatrix(engine::Mesh* mesh, const engine::Matrix4x4& transformMatrix) {
    std::vector<engine::Vector3> list;
    ApplyTransformationMatrix(mesh, transformMatrix, list);
}

// vertList is an output and a reusable buffer: its old contents are replaced, and on return it
// holds the transformed vertices. Passing the same vector to repeated calls can save allocations.
void MeshUtils::ApplyTransformationMatrix(engine::Mesh* mesh, const engine::Matrix4x4& m,
                                          std::vector<engine::Vector3>& vertList) {
    engine::Mesh& target = Need(mesh);
    vertList = target.vertices;
    for (std::size_t i = 0; i < target.vertices.size(); ++i) vertList[i] = m.MultiplyPoint(vertList[i]);
    target.vertices = vertList;
    target.UploadMeshData(false);
    target.RecalculateBounds();
}

// Weighted sum of the point as seen from each bone that carries it. Weights are used as stored,
// not rescaled, so they need to sum to 1 for a true average.
engine::Vector3 MeshUtils::CalculateVertexBindpose(const std::vector<engine::Matrix4x4>& bindposes,
                                                   const engine::BoneWeight& weight, engine::Vector3 p) {
    engine::Vector3 sum;
    ForWeights(weight, bindposes.size(),
               [&](std::size_t bone, float w) { sum += bindposes[bone].MultiplyPoint3x4(p) * w; });
    return sum;
}

engine::Vector3 MeshUtils::CalculateInverseVertexBindpose(const std::vector<engine::Matrix4x4>& bindposes,
                                                          const engine::BoneWeight& weight, engine::Vector3 p) {
    engine::Vector3 sum;
    ForWeights(weight, bindposes.size(),
               [&](std::size_t bone, float w) { sum += bindposes[bone].inverse().MultiplyPoint3x4(p) * w; });
    return sum;
}

void MeshUtils::ApplyTransformationMatrixPerBone(engine::SkinnedMeshRenderer* renderer, const engine::Matrix4x4& m) {
    if (!renderer) throw std::invalid_argument("MeshUtils: no skinned mesh renderer");
    engine::Mesh& mesh = Need(renderer->sharedMesh.Get());
    // The loop below reads one weight record per vertex by index; surplus records do no harm.
    if (mesh.boneWeights.size() < mesh.vertices.size()) {
        throw std::invalid_argument("MeshUtils: the mesh has vertices without skin weights");
    }
    const std::vector<engine::Matrix4x4> bindposes = mesh.bindposes;
    std::vector<engine::Vector3> out = mesh.vertices;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The matrix acts about the bone's origin, not the mesh's. For one bone with a bind pose
        // that moves by (0, -1, 0), a scale of 2 takes vertex (0, 2, 0) to (0, 1, 0) in bone
        // space, then (0, 2, 0), and back to (0, 3, 0).
        const engine::Vector3 q = CalculateVertexBindpose(bindposes, mesh.boneWeights[i], mesh.vertices[i]);
        out[i] = CalculateInverseVertexBindpose(bindposes, mesh.boneWeights[i], m.MultiplyPoint3x4(q));
    }
    // Stored only after every vertex worked, so a failure leaves the mesh as it was.
    mesh.vertices = std::move(out);
    mesh.UploadMeshData(false);
    mesh.RecalculateBounds();
    renderer->localBounds = TransformBounds(renderer->localBounds, m);
}

} // namespace Tolvane
