#include "engine/platform/ActivityIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

int& Open() {
    static int open = 0;
    return open;
}

// Eight dots on a ring over a dark rounded backdrop; the bright dot goes round
// once a second (real time, so a paused game still shows it turning).
void Draw() {
    if (Open() <= 0) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float box = std::min(w, h) * 0.16f;
    const float cx = w * 0.5f;
    const float cy = h * 0.5f;
    Graphics::DrawRect(Rect(cx - box * 0.5f, cy - box * 0.5f, box, box), Color(0.0f, 0.0f, 0.0f, 0.55f));
    constexpr int DOTS = 8;
    const int lit = static_cast<int>(std::fmod(Time::realtimeSinceStartupAsDouble(), 1.0) * DOTS) % DOTS;
    const float radius = box * 0.3f;
    const float dot = box * 0.1f;
    for (int i = 0; i < DOTS; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / DOTS;
        const int behind = (lit - i + DOTS) % DOTS;
        const float alpha = 1.0f - 0.1f * static_cast<float>(behind);
        Graphics::DrawRect(Rect(cx + radius * std::sin(angle) - dot * 0.5f, cy - radius * std::cos(angle) - dot * 0.5f, dot, dot),
                           Color(1.0f, 1.0f, 1.0f, alpha));
    }
}

[[maybe_unused]] const bool hooked = [] {
    // Over every other overlay but before the clip recorder's capture: a clip shows
    // what the player saw.
    Engine::hooks().render.Add(RenderSlot::Overlays, 1e8, Draw, "ActivityIndicator").Detach();
    Engine::initialized().Subscribe([] { Open() = 0; }).Detach();
    return true;
}();

} // namespace

void ActivityIndicator::StartActivityIndicator() { ++Open(); }
void ActivityIndicator::StopActivityIndicator() {
    if (Open() > 0) --Open();
}
bool ActivityIndicator::isAnimating() { return Open() > 0; }
void ActivityIndicator::ResetForTests() { Open() = 0; }

} // namespace engine
