/*
 * Recomputes a mesh's bounds and normals from its vertex and triangle lists, empties it and copies
 * it. Neither result follows later edits to the lists until it is recalculated.
 */
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    triangles.clear();
    boneWeights.clear();
    bounds = Bounds();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out: x values 5 and 7 give 5 to 7,
    // not 0 to 7.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    const int n = vertexCount();
    // One or two left-over indices at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // The cross product is twice as long as the triangle's area, so adding it unnormalised
        // lets larger triangles count for more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = v.normalized();
}

// Copies member by member, so a new member must be added here too.
std::unique_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_unique<Mesh>();
    copy->name = name;
    copy->vertices = vertices;
    copy->uv = uv;
    copy->colors = colors;
    copy->normals = normals;
    copy->triangles = triangles;
    copy->bindposes = bindposes;
    copy->boneWeights = boneWeights;
    copy->bounds = bounds;
    copy->readable_ = readable_;
    return copy;
}

} // namespace engine
