#pragma once
// The render system: owns the backend and takes part in the frame's render slots:
// first it starts the frame (the screen cleared black, particles advanced), each
// live camera then draws in the camera slot by depth, canvases and overlays follow
// in their slots (their owners add them), and last it settles which renderers were
// seen (visibility hooks). At the end of the frame, after end-of-frame routines, it
// writes requested screen captures and presents. Also the screen-space drawing
// calls canvases and overlays use (pixels, origin bottom left).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Texture;
class Texture2D;
class Transform;

class Graphics {
public:
    // Replaces the backend (null puts back a NullBackend of 480 × 800).
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend* backend();

    // Draws one camera's view (its render slot calls this). With onlyUnder, only the
    // renderers of that subtree are drawn (off-screen renders of one object).
    static void DrawCamera(Camera& camera, const Transform* onlyUnder = nullptr);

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
    // PNG or JPG by extension, written at the end of this frame (ImageCodec::WriteFile's
    // rules for the target). Logged on failure; saved, when given, hears whether it was written.
    static void CaptureScreenshot(std::string path, std::function<void(bool)> saved = {});
    // The screen as a texture, handed over at the end of this frame.
    static void CaptureScreenshotAsTexture(std::function<void(std::unique_ptr<Texture2D>)> done);
    // Reads the screen as drawn so far; null when the backend cannot read.
    static std::unique_ptr<Texture2D> ReadScreen();
};

} // namespace engine
