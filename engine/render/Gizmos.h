#pragma once
// Overlay lines for development: gizmo lines in the current gizmo colour and
// single-frame debug lines in their own colour. They reach whatever sink a debug
// tool installs; with no sink (the game's normal state) nothing is drawn.
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct OverlayLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class Gizmos {
public:
    using Sink = std::function<void(const OverlayLine&)>;
    static Color color();
    static void SetColor(Color c);
    static void DrawLine(Vector3 from, Vector3 to);
    // Receives gizmo and debug lines; an empty sink switches drawing off.
    static void SetSink(Sink sink);
    static const Sink& sink();
};

class DebugLines {
public:
    static void DrawLine(Vector3 from, Vector3 to, Color color);
};

} // namespace engine
