#pragma once
// The render system: owns the backend, draws every enabled camera once a frame (by
// depth), then the screen-space passes (canvases, overlays), writes requested
// screen captures, and presents. Also the screen-space drawing calls that canvases
// and overlays use (pixels, origin bottom left).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;
class Texture2D;

class Graphics {
public:
    // Replaces the backend (null puts back a NullBackend of 480 × 800).
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend* backend();

    // One frame: cameras, screen passes, captures, present. The engine's render hook
    // calls it; tests may call it directly.
    static void RenderFrame();

    // Screen-space passes after the cameras, in this order. Subscribe and keep the token.
    static Event<>& canvasPass();
    static Event<>& overlayPass();

    // --- screen-space drawing (during a pass) ------------------------------------
    static void DrawRect(Rect screenRect, Color color);
    static void DrawTexture(Rect screenRect, const Texture* texture, Color tint = Color::white(),
                            Rect uv = Rect(0, 0, 1, 1));
    // One line of text with its baseline box's bottom-left corner at position.
    static void DrawText(std::string_view text, Vector2 position, int pixelSize, Color color);

    // Frames drawn so far (tests).
    static int frameCount();
};

// Captures of the whole screen, taken at the end of the frame after everything drew.
class ScreenCapture {
public:
    // PNG or JPG by extension, written at the end of this frame. Logged on failure.
    static void CaptureScreenshot(std::string path);
    // The screen as a texture, handed over at the end of this frame.
    static void CaptureScreenshotAsTexture(std::function<void(std::unique_ptr<Texture2D>)> done);
    // Reads the screen now (after RenderFrame); null when the backend cannot read.
    static std::unique_ptr<Texture2D> ReadScreen();
};

} // namespace engine
