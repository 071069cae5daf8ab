#pragma once
// Tools for building and checking levels: copies of a template placed along a curve,
// an object's path copied to the clipboard, and a keyboard walker for test scenes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Spline {

// Places copies of `objectToPlace` every `distanceBetweenObjects` along a Catmull-Rom
// curve through `nodes` (straight lines between them when not `curved`).
class SplinePlacer : public engine::Script {
public:
    static constexpr int CURVE_RESOLUTION = 20;
    static constexpr float MIN_OBJECT_DISTANCE = 0.5f;
    engine::Ref<engine::GameObject> objectToPlace;
    std::vector<engine::Ref<engine::Transform>> nodes;
    bool curved = true;
    bool loopSpline = false;
    float distanceBetweenObjects = 1;
    bool _placeOnEnable = false;

    // The curve's points through the nodes that exist, in order.
    static std::vector<engine::Vector3> CurvePoints(const std::vector<engine::Vector3>& nodes, bool curved, bool loop);
    // Positions every `distance` of path length from the first point, the remainder
    // carried across corners.
    static std::vector<engine::Vector3> Spaced(const std::vector<engine::Vector3>& points, float distance);
    // Creates the holder "<template> Spline" at the first node and, while playing, one copy per position.
    void PlaceObjects();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

} // namespace Spline

namespace Quillrun {

class TransformPathObtainer : public engine::Script {
public:
    // Copies the object's path from the root ("A/B/C") to the clipboard.
    static void CopyTransformPath(engine::Transform* transform);
    void CopyPath() { CopyTransformPath(transform()); }
};

} // namespace Quillrun

namespace Tolvane {

// A walker for test scenes that needs a solid character controller, which the flat world
// does not have: registered so such scenes load, and inert (it says so once per process).
class SimplePlayerController : public engine::Script {
public:
    float _speed = 6;
    float _jumpSpeed = 8;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_speed", _speed);
        v.Field("_jumpSpeed", _jumpSpeed);
    }

protected:
    void Start() override;
};

} // namespace Tolvane
