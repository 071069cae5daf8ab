/*
 * Passes overlay lines to one shared sink: gizmo lines take the shared current colour, debug lines
 * bring their own, and with no sink set a line is dropped on the spot, not queued.
 */
#include "engine/render/Gizmos.h"

namespace engine {

namespace {

Color& CurrentColor() {
    static Color c = Color::white();
    return c;
}

Gizmos::Sink& CurrentSink() {
    static Gizmos::Sink s;
    return s;
}

} // namespace

Color Gizmos::color() { return CurrentColor(); }
void Gizmos::SetColor(Color c) { CurrentColor() = c; }
void Gizmos::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
const Gizmos::Sink& Gizmos::sink() { return CurrentSink(); }

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
    if (CurrentSink()) CurrentSink()({from, to, CurrentColor()});
}

void DebugLines::DrawLine(Vector3 from, Vector3 to, Color color) {
    if (Gizmos::sink()) Gizmos::sink()({from, to, color});
}

} // namespace engine
