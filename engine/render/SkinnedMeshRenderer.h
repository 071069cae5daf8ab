#pragma once
// The data of a skinned mesh on an object: its bones (transforms, in the order of
// the shared mesh's bind poses; entries may be missing), the root bone, the shared
// mesh (bind poses and four bone weights per vertex) and a local bounds box. The
// engine keeps the model for tools and mesh edits; nothing draws it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine {

class SkinnedMeshRenderer final : public Behaviour {
public:
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    Ref<Mesh> sharedMesh; // owned elsewhere; edits are seen by every renderer sharing it
    Bounds localBounds;

    void VisitFields(FieldVisitor& v) {
        v.Field("bones", bones);
        v.Field("rootBone", rootBone);
        v.Field("sharedMesh", sharedMesh);
    }
};

} // namespace engine
