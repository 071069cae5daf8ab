#pragma once
// The game's window: an SDL2 window with a renderer backend (vsync), whose events
// become engine input (the mouse is also the primary touch), whose minimising and
// restoring pause and resume the engine, and whose close asks the engine to quit.
// Window pixels have their origin at the top left; input gets them flipped to the
// bottom-left screen coordinates. The display requests of DisplaySettings (vsync, a
// window size, a target frame rate) are applied here once per frame.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlBackend;

struct WindowOptions {
    std::string title = "Quillrun";
    int width = 480;
    int height = 800;
    bool resizable = true;
};

class GameWindow {
public:
    // Opens the window and makes it the render backend. Null when there is no display (logged).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles every waiting event. False once the window was asked to close.
    bool PumpEvents();
    // Applies the cursor's lock and visibility wishes to the window.
    void ApplyCursor();
    bool closeRequested() const { return closeRequested_; }
    // Frames per second of the display (60 when it does not say).
    int refreshRate() const;
    // True when presenting waits for the display; otherwise the caller paces itself.
    bool vsync() const;
    SDL_Window* sdlWindow() const { return window_; }

    // Applies the display requests that changed since the last call: the vsync count
    // and a requested resolution (windowed, fitted to the display).
    void ApplyDisplaySettings();
    // Seconds the frame loop should spend per frame; 0 when presenting paces it.
    double frameInterval() const { return FrameInterval(targetFrameRate_, vsyncOn_, refreshRate()); }

    // A positive target frame rate paces at that rate; otherwise vsync paces, or the
    // display's rate when presents do not wait.
    static double FrameInterval(int targetFrameRate, bool vsyncOn, int refreshRate);
    // A requested size clamped into the display's usable area (each side at least 1).
    static void FitToDisplay(int& width, int& height, int maxWidth, int maxHeight);

private:
    GameWindow() = default;
    void Handle(const SDL_Event& e);
    // Window coordinates to screen pixels (origin bottom left, renderer output size).
    void ToScreen(float wx, float wy, float& sx, float& sy) const;
    int FingerId(long long sdlFinger);

    SDL_Window* window_ = nullptr;
    SDL_Cursor* cursor_ = nullptr; // the custom image, when one is set
    int cursorVersion_ = 0;
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool vsyncOn_ = false;
    int vsyncApplied_ = -1; // the vsync count last applied; -1 before the first
    int targetFrameRate_ = -1;
    std::uint64_t resolutionRequestsSeen_ = 0;
    long long fingers_[10] = {};
    bool fingerUsed_[10] = {};
};

} // namespace engine
