/*
 * Breaks each shape into single line calls. The coloured rectangle and box forms wrap the shared
 * line code in InColour, which borrows the one global gizmo colour for the length of the call.
 * DebugPlane goes through DebugLines and passes its colour with every line, so it leaves that
 * global state alone. InputSimulator is separate: it asks for its own destruction in Awake, and
 * its Update turns a button release into an event.
 */
#include "foundation/debug/GizmoUtils.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"

ENGINE_REGISTER_TYPE(Tolvane::InputSimulator, "Tolvane.InputSimulator", engine::Script)

namespace Tolvane {

using engine::Gizmos;
using engine::Vector2;
using engine::Vector3;

namespace {

// Runs draw in colour c and puts the previous gizmo colour back.
template <class Draw> void InColour(engine::Color c, const Draw& draw) {
    // The old colour has to be read before SetColor replaces it, or there would be nothing to put
    // back.
    engine::Color previous = Gizmos::color();
    Gizmos::SetColor(c);
    draw();
    Gizmos::SetColor(previous);
}

} // namespace

// The outline lies at z = 0. Corners (1, 2) and (4, 6) give the path (1, 2), (1, 6), (4, 6), (4,
// 2) and back to the start.
void GizmoUtils::Draw2DRect(Vector2 bottomLeft, Vector2 topRight) {
    Vector3 bl(bottomLeft.x, bottomLeft.y, 0);
    Vector3 tl(bottomLeft.x, topRight.y, 0);
    Vector3 tr(topRight.x, topRight.y, 0);
    Vector3 br(topRight.x, bottomLeft.y, 0);
    Gizmos::DrawLine(bl, tl);
    Gizmos::DrawLine(tl, tr);
    Gizmos::DrawLine(tr, br);
    Gizmos::DrawLine(br, bl);
}

void GizmoUtils::Draw2DRect(Vector2 bottomLeft, Vector2 topRight, engine::Color gizmoColour) {
    // The lambda may capture by reference because InColour runs it before returning. Without a
    // colour argument the call resolves to the plain overload, so this does not recurse.
    InColour(gizmoColour, [&] { Draw2DRect(bottomLeft, topRight); });
}

void GizmoUtils::Draw2DRect(Vector3 position, Vector2 size) {
    float z = position.z;
    // Half the size goes to each side: position (10, 5, 3) with size (4, 2) gives corners (8, 4,
    // 3) and (12, 6, 3).
    Vector3 min(position.x - size.x / 2, position.y - size.y / 2, z);
    Vector3 max(position.x + size.x / 2, position.y + size.y / 2, z);
    Vector3 minXmaxY(min.x, max.y, z);
    Vector3 maxXminY(max.x, min.y, z);
    Gizmos::DrawLine(maxXminY, min);
    Gizmos::DrawLine(min, minXmaxY);
    Gizmos::DrawLine(minXmaxY, max);
    Gizmos::DrawLine(max, maxXminY);
}

void GizmoUtils::Draw2DRect(Vector3 position, Vector2 size, engine::Color gizmoColour) {
    InColour(gizmoColour, [&] { Draw2DRect(position, size); });
}

// Draws twelve edges: four for each of the two x faces and four between them. Any two opposite
// corners will do, since nothing here depends on a being the smaller one.
void GizmoUtils::BoxEdges(Vector3 a, Vector3 b) {
    // The face at a.x, the face at b.x, then the four edges joining them.
    for (float x : {a.x, b.x}) {
        Gizmos::DrawLine({x, a.y, a.z}, {x, b.y, a.z});
        Gizmos::DrawLine({x, b.y, a.z}, {x, b.y, b.z});
        Gizmos::DrawLine({x, b.y, b.z}, {x, a.y, b.z});
        Gizmos::DrawLine({x, a.y, b.z}, {x, a.y, a.z});
    }
    Gizmos::DrawLine({a.x, a.y, a.z}, {b.x, a.y, a.z});
    Gizmos::DrawLine({a.x, b.y, a.z}, {b.x, b.y, a.z});
    Gizmos::DrawLine({a.x, b.y, b.z}, {b.x, b.y, b.z});
    Gizmos::DrawLine({a.x, a.y, b.z}, {b.x, a.y, b.z});
}

void GizmoUtils::DrawWorldSpaceBox(Vector3 minPosition, Vector3 maxPosition) {
    Gizmos::SetColor(engine::Color::blue());
    BoxEdges(minPosition, maxPosition);
}

void GizmoUtils::DrawWorldSpaceBox(Vector3 minPosition, Vector3 maxPosition, engine::Color gizmoColour) {
    InColour(gizmoColour, [&] { BoxEdges(minPosition, maxPosition); });
}

void GizmoUtils::DebugPlane(const engine::Plane& plane, engine::Color color, float size, float normalLength) {
    Vector3 n = plane.normal;
    Vector3 c = n * plane.distance;
    engine::DebugLines::DrawLine(c, c + n * normalLength, color);
    // The cross product with the Z axis vanishes for a normal of (0, 0, 1), so the Y axis stands
    // in there. That case gives v = (-1, 0, 0), a usable direction within the plane.
    bool alongZ = n.x == 0.0f && n.y == 0.0f && n.z == 1.0f;
    Vector3 v = Vector3::Cross(n, alongZ ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
    Vector3 a = v.normalized() * size;
    // A quarter turn about the normal yields the second in-plane direction, at right angles to a
    // and equally long.
    Vector3 b = engine::Quaternion::AngleAxis(90.0f, n) * a;
    // The first two lines are the diagonals and the next four the sides. With size 1 each side is
    // about 1.41 long.
    engine::DebugLines::DrawLine(c + a, c - a, color);
    engine::DebugLines::DrawLine(c + b, c - b, color);
    engine::DebugLines::DrawLine(c + a, c + b, color);
    engine::DebugLines::DrawLine(c + b, c - a, color);
    engine::DebugLines::DrawLine(c - a, c - b, color);
    engine::DebugLines::DrawLine(c - b, c + a, color);
}

void CustomEditorPromptUtility::DisplayTextPrompt(const std::string&, const std::string&, const std::string&,
                                                  const std::function<void(std::string)>&, const std::string&,
                                                  const std::function<void()>&) {}

void InputSimulator::Awake() { engine::Destroy(this); }

void InputSimulator::Update() {
    if (engine::Input::GetButtonUp(_buttonName)) pointerClick.Raise();
}

} // namespace Tolvane
