#pragma once
// A mesh built at run time: vertex positions, UVs, colours, normals and triangles,
// plus the skinning data (bind poses, four bone weights per vertex) that skinned
// meshes carry. Meshes stay readable in memory; drawing re-reads them each frame.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Up to four bones move one vertex; indices point into the bind-pose list.
struct BoneWeight {
    float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
};

class Mesh final : public Object {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<int> triangles; // three vertex indices each
    std::vector<Matrix4x4> bindposes;
    std::vector<BoneWeight> boneWeights;
    Bounds bounds; // model space; RecalculateBounds keeps it current

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    bool isReadable() const { return readable_; }

    void Clear();
    void RecalculateBounds();
    // Per-vertex normals: the area-weighted sum of the adjoining triangles' normals.
    void RecalculateNormals();
    // The mesh is always drawn from memory; this only records the readable wish.
    void UploadMeshData(bool markNoLongerReadable) { readable_ = !markNoLongerReadable; }
    // A deep copy (owned by the caller).
    std::unique_ptr<Mesh> Clone() const;

private:
    bool readable_ = true;
};

} // namespace engine
