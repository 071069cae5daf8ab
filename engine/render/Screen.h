#pragma once
// The screen the game draws on: its size in pixels (from the render backend),
// orientation, full-screen mode and frame-rate wish. Coordinates on it have their
// origin at the bottom left.
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};
enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

class Screen {
public:
    static int width();
    static int height();
    static float dpi() { return 160.0f; }
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static FullScreenMode fullScreenMode();
    static void SetFullScreenMode(FullScreenMode mode);
    static bool fullScreen() { return fullScreenMode() != FullScreenMode::Windowed; }
    static Rect safeArea() { return Rect(0, 0, static_cast<float>(width()), static_cast<float>(height())); }
};

} // namespace engine
