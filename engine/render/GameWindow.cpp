/*
 * Opens the SDL window, installs its renderer as the graphics backend, and turns SDL events into
 * engine input. PumpEvents drains the event queue through Handle, which converts positions to
 * screen pixels with the origin at the bottom left, and then brings the cursor in line.
 * ApplyDisplaySettings compares the requested settings with those last applied and acts on the
 * differences. The window must outlive the backend, whose renderer is bound to it.
 */
#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"

namespace engine {

namespace {

// The three ranges are mapped by offset, so KeyCode must keep its letters, digits and function
// keys in consecutive runs: SDLK_c becomes A plus 2. Keys not listed become None.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape; // a phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// SDL counts left, middle, right, while the engine counts left, right, middle, so the numbers
// cannot simply be shifted by one. Other buttons give -1, which Handle drops.
int MouseButton(std::uint8_t b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options) {
    // Touches and mouse are told apart here: SDL must not copy one into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[Window] SDL could not start the display: {0}", SDL_GetError());
        return nullptr;
    }
    // From here an early return destroys this object, and its destructor undoes the subsystem
    // start and whatever was opened. The return above comes before there is anything to undo.
    std::unique_ptr<GameWindow> w(new GameWindow());
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        Log::Error("[Window] The window could not be opened: {0}", SDL_GetError());
        return nullptr;
    }
    auto backend = SdlBackend::CreateForWindow(w->window_);
    if (!backend) return nullptr;
    Log::Info("[Window] {0}x{1} window ({2})", backend->width(), backend->height(), backend->name());
    // The backend has to be installed before vsync() and ApplyDisplaySettings() below, since both
    // reach the renderer through Graphics.
    Graphics::SetBackend(std::move(backend));
    Screen::SetFullScreenMode(FullScreenMode::Windowed);
    // SDL sends SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    w->vsyncOn_ = w->vsync();
    w->ApplyDisplaySettings();
    return w;
}

// Seconds each frame should take. A positive target wins even with vertical sync on: 30 gives
// about 0.033. Without a target, 0 means that sync already sets the pace, and with sync off the
// refresh rate is used, at least 1 to avoid dividing by zero.
double GameWindow::FrameInterval(int targetFrameRate, bool vsyncOn, int refreshRate) {
    if (targetFrameRate > 0) return 1.0 / targetFrameRate;
    if (vsyncOn) return 0.0;
    return 1.0 / std::max(1, refreshRate);
}

// Each side is limited on its own, so the proportions may change: 1080 by 1920 on a usable area of
// 1920 by 1040 becomes 1080 by 1040. Limits below 1 count as 1, which keeps the clamp's bounds in
// order.
void GameWindow::FitToDisplay(int& width, int& height, int maxWidth, int maxHeight) {
    width = std::clamp(width, 1, std::max(1, maxWidth));
    height = std::clamp(height, 1, std::max(1, maxHeight));
}

void GameWindow::ApplyDisplaySettings() {
    targetFrameRate_ = DisplaySettings::targetFrameRate();
    if (const int count = DisplaySettings::vSyncCount(); count != vsyncApplied_) {
        // Stored before the attempt, so a refused switch is warned about once and not retried
        // until the count changes.
        vsyncApplied_ = count;
        if (const auto* backend = dynamic_cast<const SdlBackend*>(Graphics::backend())) {
            // SDL waits for one blank at most; any count above zero turns waiting on.
            if (SDL_RenderSetVSync(backend->sdlRenderer(), count > 0 ? 1 : 0) != 0)
                Log::Warning("[Window] Vertical sync could not be switched: {0}", SDL_GetError());
        }
        // Read back from the renderer, because the request may have been refused.
        vsyncOn_ = vsync();
    }
    // Requests are compared by their running number and not by size, so asking for the same size
    // again still resizes a window that has changed meanwhile.
    if (const std::uint64_t requests = DisplaySettings::resolutionRequests(); requests != resolutionRequestsSeen_) {
        resolutionRequestsSeen_ = requests;
        int width = DisplaySettings::requestedWidth(), height = DisplaySettings::requestedHeight();
        if (width <= 0 || height <= 0) return;
        // A desktop keeps the game in a window; full screen is a phone's way.
        SDL_SetWindowFullscreen(window_, 0);
        // If the display cannot be queried, the requested size serves as its own limit and passes
        // unchanged.
        SDL_Rect usable{0, 0, width, height};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{0, 0, width, height};
        FitToDisplay(width, height, usable.w, usable.h);
        SDL_SetWindowSize(window_, width, height);
        Log::Info("[Window] Resized to {0}x{1}", width, height);
    }
}

GameWindow::~GameWindow() {
    // The backend's renderer belongs to this window: drop it first.
    Graphics::SetBackend(nullptr);
    // The cursor and window go before the video subsystem that they depend on is shut down.
    if (cursor_) SDL_FreeCursor(cursor_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int GameWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it is unknown; that and a failed query fall back to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// Asks the renderer what it really does instead of trusting the setting. False when there is no
// SDL backend or the query fails.
bool GameWindow::vsync() const {
    const auto* backend = dynamic_cast<const SdlBackend*>(Graphics::backend());
    SDL_RendererInfo info;
    return backend && SDL_GetRendererInfo(backend->sdlRenderer(), &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// Window units can differ from pixels and count y downwards. In a window of 400 by 300 with a
// screen of 800 by 600, the point (100, 50) becomes (200, 500). The window size is kept at 1 or
// more for the division.
void GameWindow::ToScreen(float wx, float wy, float& sx, float& sy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int pw = Screen::width(), ph = Screen::height();
    sx = wx * static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
    sy = static_cast<float>(ph) - wy * static_cast<float>(ph) / static_cast<float>(std::max(1, wh));
}

// Gives an SDL finger a small id from 1 to 10 that stays the same while it is down. All slots are
// searched for a known finger before a free one is taken; otherwise a finger in slot 3 would get a
// second id once slot 1 is freed. With ten fingers held, another gets -1.
int GameWindow::FingerId(long long sdlFinger) {
    // Touch ids start after the mouse's finger 0.
    for (int i = 0; i < 10; ++i) {
        if (fingerUsed_[i] && fingers_[i] == sdlFinger) return i + 1;
    }
    for (int i = 0; i < 10; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = sdlFinger;
            return i + 1;
        }
    }
    return -1;
}

bool GameWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Runs once after the whole queue is drained, so cursor changes are applied even when no event
    // came.
    ApplyCursor();
    return !closeRequested_;
}

void GameWindow::Handle(const SDL_Event& e) {
    float x = 0, y = 0;
    switch (e.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
            minimized_ = true;
            // Held keys and buttons are let go before pausing, since their releases may never
            // reach a minimised window. The minimized_ flag keeps pause and resume paired: a shown
            // event without an earlier minimise does not resume.
            Input::ReleaseAll();
            Engine::Pause(true);
        } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                   minimized_) {
            minimized_ = false;
            Engine::Pause(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Input::ReleaseAll();
        }
        break;
    case SDL_KEYDOWN:
        // The system's auto-repeat is dropped so that holding a key counts as one press; repeated
        // characters still arrive as text.
        if (!e.key.repeat) Input::InjectKeyDown(FromSdl(e.key.keysym.sym));
        break;
    case SDL_KEYUP: Input::InjectKeyUp(FromSdl(e.key.keysym.sym)); break;
    case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
    case SDL_MOUSEMOTION:
        ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
        Input::InjectMouseMove({x, y});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const int b = MouseButton(e.button.button); b >= 0) {
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, {x, y});
        }
        break;
    case SDL_MOUSEWHEEL: Input::InjectMouseWheel({e.wheel.preciseX, e.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are normalised to the window.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh), x, y);
        const int id = FingerId(static_cast<long long>(e.tfinger.fingerId));
        if (id < 0) break;
        const TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                 : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                              : TouchPhase::Ended;
        Input::InjectTouch(id, phase, {x, y});
        // The slot is freed only after the end of the touch has been passed on under its id. Ids
        // start at 1, hence the minus one.
        if (phase == TouchPhase::Ended) fingerUsed_[id - 1] = false;
        break;
    }
    default: break;
    }
}

void GameWindow::ApplyCursor() {
    const bool relative = Cursor::lockState() == CursorLockMode::Locked;
    // Relative mode is switched only when it differs from what is wanted, as this runs on each
    // pump.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != relative) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window_, Cursor::lockState() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    if (cursorVersion_ != Cursor::imageVersion()) {
        cursorVersion_ = Cursor::imageVersion();
        SDL_Cursor* previous = cursor_;
        cursor_ = nullptr;
        if (const Texture2D* image = Cursor::texture(); image && image->width() > 0 && image->height() > 0) {
            // Cursor images run top to bottom; the hot spot counts from the top left.
            const int w = image->width(), h = image->height();
            std::vector<Color32> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y) {
                // The engine's pixel rows start at the bottom, so they are flipped: in an image 32
                // high, row 0 is read from row 31.
                for (int x = 0; x < w; ++x) rows[static_cast<std::size_t>(y) * w + x] = image->GetPixel32(x, h - 1 - y);
            }
            // The surface borrows the memory of rows and does not copy it, so rows must live until
            // the surface is freed. The cursor made from it keeps its own copy.
            if (SDL_Surface* surface =
                    SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
                const Vector2 hot = Cursor::hotspot();
                cursor_ = SDL_CreateColorCursor(surface, std::clamp(static_cast<int>(hot.x), 0, w - 1),
                                                std::clamp(static_cast<int>(hot.y), 0, h - 1));
                SDL_FreeSurface(surface);
            }
        }
        // Without a usable image, or if creating the cursor failed, the system's default is shown.
        // The previous cursor is freed only after its replacement is set, so the one in use is
        // never freed.
        SDL_SetCursor(cursor_ ? cursor_ : SDL_GetDefaultCursor());
        if (previous) SDL_FreeCursor(previous);
    }
    const int shown = SDL_ShowCursor(SDL_QUERY);
    if ((shown == SDL_ENABLE) != Cursor::visible()) SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace engine
