#pragma once
// The UI module's frame work: screen canvases take the screen's size, dirty layouts
// are rebuilt, each canvas lists its graphics in draw order, and the canvases are
// drawn into one draw list after the cameras. Events are dispatched before Update
// (see EventSystem).
//
// A canvas is listed again only when something it shows changed: its subtree's
// version (Transform::subtreeVersion: placements, rects, activation, enable flags,
// components, order), its own placement, the groups above it, the world mapping, or
// one of the public fields scripts set directly (groups' alpha, masks', nested
// canvases' and graphics' own state: Graphic::HashDrawState), which are compared each
// time. A canvas whose listing and drawn state stand still hands out what it drew last.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/gui/DrawList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic's place in its canvas's draw order.
struct CanvasEntry {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;          // screen pixels
    Matrix4x4 toScreen; // local space to screen pixels
    bool draw = true;   // false for a mask graphic that is hidden
};

class UISystem {
public:
    static constexpr float DEFAULT_SCREEN_WIDTH = 1280.0f;
    static constexpr float DEFAULT_SCREEN_HEIGHT = 720.0f;

    // The screen in pixels that screen canvases span: the render backend's size, unless
    // one is set here (tests, tools); a size of zero goes back to the backend's.
    static void SetScreenSize(Vector2 size);
    static Vector2 screenSize();
    // World canvases are mapped to the screen by this (the camera module sets it; identity by default).
    static void SetWorldToScreen(const Matrix4x4& m);
    static const Matrix4x4& worldToScreen();

    // Sizes screen canvases, rebuilds dirty layouts and lists every canvas's graphics.
    static void UpdateCanvases();
    // The canvases that draw on their own, in draw order (bottom first).
    static std::vector<Canvas*> SortedCanvases();
    static const std::vector<CanvasEntry>& EntriesOf(const Canvas* canvas);
    // Updates the canvases and draws them all into `out` (cleared first); a canvas
    // unchanged since its last draw is copied from it.
    static void BuildDrawList(UIDrawList& out);
    // Canvases drawn afresh (not copied) since the process started, and forgetting
    // every kept listing and drawing (the next build lists and draws every canvas), for
    // tests and benchmarks.
    static std::uint64_t canvasesDrawn();
    // Canvases listed afresh (their graphics gathered) since the process started.
    static std::uint64_t canvasesGathered();
    static void ForgetDrawnCanvases();

    // The axis-aligned box of a rect's world corners mapped by `worldToScreen`.
    static Rect ScreenBounds(const class RectTransform& rect, const Matrix4x4& worldToScreen);
    // A screen point in the rect's local space (world canvases through worldToScreen).
    static Vector2 ScreenToLocal(const class RectTransform* rect, Vector2 screenPoint);
    static bool RectangleContainsScreenPoint(const class RectTransform* rect, Vector2 screenPoint);

    // Draws a list through the render backend (Graphics::backend()).
    static void DrawToBackend(const UIDrawList& list);
    // Replaces what draws the canvases each frame after the cameras (empty: the render backend).
    static void SetPresenter(std::function<void(const UIDrawList&)> presenter);
};

} // namespace engine
