#pragma once
// The game's window: an SDL2 window with a renderer backend (vsync), whose events
// become engine input (the mouse is also the primary touch), whose minimising and
// restoring pause and resume the engine, and whose close asks the engine to quit.
// Window pixels have their origin at the top left; input gets them flipped to the
// bottom-left screen coordinates.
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
    long long fingers_[10] = {};
    bool fingerUsed_[10] = {};
};

} // namespace engine
