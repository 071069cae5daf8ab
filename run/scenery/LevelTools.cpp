/*
 * Holds three separate helpers, of which the spline placer does the real work. PlaceObjects
 * collects the nodes' positions, CurvePoints turns them into a line of points, Spaced walks that
 * line in equal steps, and one copy is made per resulting position. The two middle steps are
 * static and work on plain vectors, so they need no scene. The path tool joins names up the parent
 * chain, and the walker only logs a warning.
 */
#include "run/scenery/LevelTools.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Clipboard.h"

ENGINE_REGISTER_TYPE(Spline::SplinePlacer, "Spline.SplinePlacer", engine::Script, ENGINE_METHOD(PlaceObjects))
ENGINE_REGISTER_TYPE(Quillrun::TransformPathObtainer, "TransformPathObtainer", engine::Script, ENGINE_METHOD(CopyPath))
ENGINE_REGISTER_TYPE(Tolvane::SimplePlayerController, "Tolvane.SimplePlayerController", engine::Script)

namespace Spline {

namespace {
// Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at the nodes; p0 and p3 only
// shape the bend. Halfway the four weights are -1/16, 9/16, 9/16 and -1/16.
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
} // namespace

std::vector<engine::Vector3> SplinePlacer::CurvePoints(const std::vector<engine::Vector3>& nodes, bool curved,
                                                       bool loop) {
    std::vector<engine::Vector3> out;
    const int n = static_cast<int>(nodes.size());
    if (n == 0) return out;
    // A loop has one segment more than an open line, the one back to the start. Three curved nodes
    // give 1 + 2 * 20 = 41 points when open and 1 + 3 * 20 = 61 when looped.
    const int segments = loop ? n : n - 1;
    auto at = [&](int i) {
        // The end segments ask for neighbours outside the list. A loop wraps them, so -1 becomes 2
        // with three nodes; the added n is needed because % keeps a negative sign. An open line
        // repeats its end node instead.
        if (loop) return nodes[static_cast<std::size_t>(((i % n) + n) % n)];
        return nodes[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    out.push_back(nodes[0]);
    for (int s = 0; s < segments; ++s) {
        if (!curved) {
            out.push_back(at(s + 1));
            continue;
        }
        for (int k = 1; k <= CURVE_RESOLUTION; ++k) {
            out.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2),
                                     static_cast<float>(k) / static_cast<float>(CURVE_RESOLUTION)));
        }
    }
    return out;
}

std::vector<engine::Vector3> SplinePlacer::Spaced(const std::vector<engine::Vector3>& points, float distance) {
    std::vector<engine::Vector3> out;
    if (points.empty() || distance <= 0) return out;
    out.push_back(points[0]);
    float carried = 0; // path length walked since the last position
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vector3 a = points[i - 1], b = points[i];
        const float length = (b - a).magnitude();
        // The first position in this segment lies at what remains of the current step. With a
        // distance of 4 and segments of 10 and 5, the first segment gets positions at 4 and 8 and
        // carries 2, so the second gets one at 2 and carries 3.
        float along = distance - carried;
        while (along <= length) {
            out.push_back(a + (b - a) * (along / length));
            along += distance;
        }
        carried = length - (along - distance);
    }
    return out;
}

void SplinePlacer::PlaceObjects() {
    engine::GameObject* original = objectToPlace.Get();
    if (!original) {
        engine::Log::Error("[SplinePlacer] - Unable to place objects, we were provided null objects to place.");
        return;
    }
    if (distanceBetweenObjects <= MIN_OBJECT_DISTANCE) {
        engine::Log::Error(
            "[SplinePlacer] - Unable to get Object positions, Object distances is less than or equal to min dist.");
        // The field itself is overwritten, so a spacing of 0.2 becomes 0.5 and stays so. Spaced
        // would return nothing for zero or less.
        distanceBetweenObjects = MIN_OBJECT_DISTANCE;
    }
    std::vector<engine::Vector3> at;
    // Nodes that are gone are dropped, and the curve then runs straight on to the next one that
    // exists.
    for (const auto& node : nodes) {
        if (engine::Transform* t = node.Get()) at.push_back(t->position());
    }
    if (at.empty()) return;
    engine::GameObject* holder = engine::GameObject::Create(original->name + " Spline");
    holder->transform()->SetPosition(at[0]);
    if (!engine::Application::isPlaying()) return;
    for (const engine::Vector3& p : Spaced(CurvePoints(at, curved, loopSpline), distanceBetweenObjects)) {
        engine::GameObject* copy = engine::Instantiate(original, holder->transform());
        copy->transform()->SetPosition(p);
    }
}

void SplinePlacer::OnEnable() {
    if (_placeOnEnable) PlaceObjects();
}

void SplinePlacer::VisitFields(engine::FieldVisitor& v) {
    v.Field("objectToPlace", objectToPlace);
    v.Field("nodes", nodes);
    v.Field("curved", curved);
    v.Field("loopSpline", loopSpline);
    v.Field("distanceBetweenObjects", distanceBetweenObjects);
    v.Field("_placeOnEnable", _placeOnEnable);
}

} // namespace Spline

namespace Quillrun {

void TransformPathObtainer::CopyTransformPath(engine::Transform* transform) {
    if (!transform) return;
    std::string path;
    for (engine::Transform* t = transform; t; t = t->parent()) {
        // Each round puts the parent's name in front: C, then B/C, then A/B/C. The empty test
        // keeps a slash off the end.
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    engine::Clipboard::SetText(path);
    engine::Log::Info("Copied '{0}' to clipboard", path);
}

} // namespace Quillrun

namespace Tolvane {

void SimplePlayerController::Start() {
    static bool said = false;
    if (said) return;
    said = true;
    engine::Log::Warning("SimplePlayerController needs a 3D character controller, which this game has not: it stays still");
}

} // namespace Tolvane
