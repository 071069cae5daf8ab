#pragma once
// Development overlays: rectangles and boxes as gizmo lines, a plane as debug
// lines; an editor prompt that does nothing in the game; and InputSimulator, a
// component that raises pointerClick when a named virtual button is released.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tolvane {

class GizmoUtils {
public:
    static void Draw2DRect(engine::Vector2 bottomLeft, engine::Vector2 topRight);
    static void Draw2DRect(engine::Vector2 bottomLeft, engine::Vector2 topRight, engine::Color gizmoColour);
    // Centred on position's x and y, at its depth.
    static void Draw2DRect(engine::Vector3 position, engine::Vector2 size);
    static void Draw2DRect(engine::Vector3 position, engine::Vector2 size, engine::Color gizmoColour);
    // The plain form leaves the gizmo colour blue; the coloured form restores it.
    static void DrawWorldSpaceBox(engine::Vector3 minPosition, engine::Vector3 maxPosition);
    static void DrawWorldSpaceBox(engine::Vector3 minPosition, engine::Vector3 maxPosition, engine::Color gizmoColour);
    // The normal from the plane's point, then a square of half-diagonal size with its diagonals.
    static void DebugPlane(const engine::Plane& plane, engine::Color color, float size, float normalLength);

private:
    static void BoxEdges(engine::Vector3 minPosition, engine::Vector3 maxPosition);
};

class CustomEditorPromptUtility {
public:
    // Editor tooling only: in the game neither callback is called.
    static void DisplayTextPrompt(const std::string& title, const std::string& message, const std::string& ok,
                                  const std::function<void(std::string)>& onSubmit, const std::string& cancel = {},
                                  const std::function<void()>& onCancel = {});
};

class InputSimulator : public engine::Script {
public:
    std::string _buttonName = "Attack";
    engine::Event<> pointerClick;

    void VisitFields(engine::FieldVisitor& v) { v.Field("_buttonName", _buttonName); }
    // Removes itself as soon as it is created.
    void Awake() override;
    void Update() override;
};

} // namespace Tolvane
