// quillrun: boots the game on the authored assets and runs its frame loop, in a
// window (the default) or headless.
#include <SDL.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "economy/sdk/SdkPresenters.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/InstanceLock.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "run/world/DistanceManager.h"
#include "services/state/StateManager.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<double> fixedDt;
    std::string scene;
    std::filesystem::path assetsDir = QUILLRUN_ASSETS_DIR;
    std::optional<std::filesystem::path> screenshot;
    int width = 480;
    int height = 800;
    std::optional<int> seed;
};

constexpr int MAX_WINDOW_SIDE = 8192;

std::atomic<bool> interrupted{false};

void Usage(std::FILE* to) {
    std::fprintf(to, "usage: quillrun [options]\n"
                     "  --headless         run the game loop without a window\n"
                     "  --frames N         stop after N frames (default: run until closed or interrupted)\n"
                     "  --data-dir DIR     folder of the preference store and save file\n"
                     "                     (default $XDG_DATA_HOME/quillrun, else ~/.local/share/quillrun)\n"
                     "  --fixed-dt S       advance a manual clock by S seconds per frame (default 1/60 when headless)\n"
                     "  --scene NAME       open this scene of the build list instead of the first one\n"
                     "  --assets DIR       the assets folder (build.json, Scenes/, Resources/)\n"
                     "  --screenshot FILE  save the last frame drawn as PNG (or JPG by extension)\n"
                     "  --width N          window width in pixels (default 480)\n"
                     "  --height N         window height in pixels (default 800)\n"
                     "  --seed N           the world's seed, 0 to 2147483647: the same seed plays the same world\n"
                     "                     (default: a new one at every launch)\n"
                     "  --help             show this text\n"
                     "Every option taking a value also accepts the form --option=VALUE.\n");
}

// A whole decimal number of digits only: no sign, exponent, hex prefix or trailing text.
std::optional<long long> WholeNumber(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Digits with at most one decimal point ("0.5", "2", ".25"), nothing else.
std::optional<double> Decimal(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    if (text.find('.') != text.rfind('.') || text == ".") return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

bool Bad(std::string_view flag, std::string_view value, const char* why) {
    std::fprintf(stderr, "quillrun: %.*s '%.*s': %s\n", static_cast<int>(flag.size()), flag.data(),
                 static_cast<int>(value.size()), value.data(), why);
    return false;
}

bool ApplyValue(Options& o, std::string_view flag, const std::string& v) {
    if (flag == "--frames") {
        const auto n = WholeNumber(v);
        if (!n) return Bad(flag, v, "needs a whole number of frames");
        o.frames = *n;
    } else if (flag == "--width" || flag == "--height") {
        const auto n = WholeNumber(v);
        if (!n || *n < 1 || *n > MAX_WINDOW_SIDE) return Bad(flag, v, "needs a whole number of pixels from 1 to 8192");
        (flag == "--width" ? o.width : o.height) = static_cast<int>(*n);
    } else if (flag == "--seed") {
        const auto n = WholeNumber(v);
        if (!n || *n > 2147483647) return Bad(flag, v, "needs a whole number from 0 to 2147483647");
        o.seed = static_cast<int>(*n);
    } else if (flag == "--fixed-dt") {
        const auto s = Decimal(v);
        if (!s || !(*s > 0.0 && *s <= 10.0))
            return Bad(flag, v, "needs seconds as a decimal number above 0, at most 10");
        o.fixedDt = *s;
    } else if (v.empty()) {
        return Bad(flag, v, "needs a value that is not empty");
    } else if (flag == "--data-dir") {
        o.dataDir = v;
    } else if (flag == "--scene") {
        o.scene = v;
    } else if (flag == "--assets") {
        o.assetsDir = v;
    } else if (flag == "--screenshot") {
        o.screenshot = v;
    }
    return true;
}

bool TakesValue(std::string_view flag) {
    for (std::string_view f :
         {"--frames", "--data-dir", "--fixed-dt", "--scene", "--assets", "--screenshot", "--width", "--height",
          "--seed"}) {
        if (flag == f) return true;
    }
    return false;
}

enum class ParseResult { Run, Help, Error };

ParseResult Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = std::string(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        if (arg == "--help" || arg == "-h") return ParseResult::Help;
        if (arg == "--headless") {
            if (inlineValue) {
                std::fprintf(stderr, "quillrun: --headless takes no value\n");
                return ParseResult::Error;
            }
            o.headless = true;
            continue;
        }
        if (!TakesValue(arg)) {
            std::fprintf(stderr, "quillrun: unknown option %s\n", argv[i]);
            return ParseResult::Error;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            std::fprintf(stderr, "quillrun: %.*s needs a value\n", static_cast<int>(arg.size()), arg.data());
            return ParseResult::Error;
        }
        if (!ApplyValue(o, arg, value)) return ParseResult::Error;
    }
    return ParseResult::Run;
}

// A headless run ends with an error as soon as a scene of the build could not be
// read: what it would run on is not the game.
bool SceneUnreadable(const Options& options) {
    const auto& unreadable = engine::SceneManager::unreadableScenes();
    if (!options.headless || unreadable.empty()) return false;
    engine::Log::Error("[quillrun] The scene \"{0}\" of the build cannot be read; stopping.", unreadable.front());
    return true;
}

std::string BuildSceneList() {
    std::string list;
    for (const auto& info : engine::SceneManager::buildScenes()) {
        if (!list.empty()) list += ", ";
        list += info.name;
    }
    return list;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    switch (Parse(argc, argv, options)) {
    case ParseResult::Help: Usage(stdout); return 0;
    case ParseResult::Error: Usage(stderr); return 2;
    case ParseResult::Run: break;
    }

    // One game per data folder, before anything reads its stores. A folder that
    // cannot be made is reported by the engine's start below.
    const std::filesystem::path dataDir = options.dataDir.value_or(engine::DataFolder::Default());
    if (engine::DataFolder::Set(dataDir)) {
        std::string why;
        if (!engine::InstanceLock::Acquire(dataDir, why)) {
            engine::Log::Error("[quillrun] {0}; one data folder serves one game at a time", why);
            return 1;
        }
    }

    // The window comes first so that scenes see the real screen size when they wake.
    std::unique_ptr<engine::GameWindow> window;
    if (!options.headless) {
        engine::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        window = engine::GameWindow::Open(windowOptions);
        if (!window) {
            engine::Log::Error("[quillrun] No window could be opened (is there a display?); try --headless.");
            return 1;
        }
    } else if (options.screenshot) {
        // Headless frames draw nothing on the screen until the one saved, which draws into
        // a software surface of the window's size (drawing every frame in software costs
        // seconds); pictures rendered into textures before it are drawn, as screens keep them.
        if (auto offscreen = engine::OffscreenOnlyBackend::Create(options.width, options.height)) {
            engine::Graphics::SetBackend(std::move(offscreen));
        } else {
            engine::Graphics::SetBackend(std::make_unique<engine::NullBackend>(options.width, options.height));
        }
    }

    // Headless runs step a manual clock by a fixed frame time unless told to use real time.
    std::shared_ptr<engine::ManualClock> manual;
    std::shared_ptr<engine::IClock> clock;
    const double frameTime = options.fixedDt.value_or(1.0 / 60.0);
    if (options.fixedDt || options.headless) {
        manual = std::make_shared<engine::ManualClock>();
        clock = manual;
    } else {
        clock = std::make_shared<engine::SystemClock>();
    }

    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.clock = clock;
    engineOptions.dataDir = dataDir;
    auto stop = [&](int code) {
        engine::Engine::Shutdown();
        window.reset();
        engine::Graphics::SetBackend(nullptr);
        SDL_Quit(); // also closes the system connections SDL opened for the display
        return code;
    };
    if (!engine::Engine::Init(engineOptions)) {
        engine::Log::Error("[quillrun] The engine could not start.");
        return stop(1);
    }
    // The world is a function of its seed: one given, or a new one every launch.
    const int seed = options.seed.value_or(engine::SeededRandom::EntropySeed() & 0x7fffffff);
    engine::Random::InitState(seed);
    engine::Log::Info("[quillrun] World seed {0}", seed);
    // Headless runs stay silent; a window run falls back to silence when no device opens.
    if (!options.headless) engine::SoundManager::OpenDevice();
    // In a window the SDK stand-in shows its videos, store and interstitials; headless runs
    // script it or leave videos open.
    if (!options.headless) Tolvane::SdkPresenters::InstallForWindow();
    if (!options.scene.empty() && engine::SceneManager::BuildIndexOf(options.scene) < 0) {
        engine::Log::Error("[quillrun] No scene \"{0}\" in the build; the scenes are: {1}", options.scene,
                           BuildSceneList());
        return stop(2);
    }
    const bool loaded =
        options.scene.empty() ? engine::Engine::LoadFirstScene() : engine::Engine::OpenScene(options.scene);
    if (SceneUnreadable(options)) return stop(1);
    if (!loaded) {
        engine::Log::Error("[quillrun] Could not open the first scene.");
        return stop(1);
    }

    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });

    bool shotSaved = false;
    auto requestShot = [&] {
        if (!options.screenshot) return;
        if (!window) {
            if (auto software = engine::SdlBackend::CreateSoftware(options.width, options.height)) {
                engine::Graphics::SetBackend(std::move(software));
            }
        }
        engine::ScreenCapture::CaptureScreenshot(options.screenshot->string(),
                                                 [&shotSaved](bool saved) { shotSaved = saved; });
    };
    long long frame = 0;
    bool shotTaken = false;
    auto next = std::chrono::steady_clock::now();
    while (!interrupted && !engine::Engine::isQuitRequested() && (!options.frames || frame < *options.frames)) {
        if (window && !window->PumpEvents()) break;
        if (window && engine::Engine::isPaused()) {
            // Minimised: nothing to show; wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (manual) manual->Advance(frameTime);
        if (options.frames && frame + 1 == *options.frames) {
            requestShot();
            shotTaken = true;
        }
        engine::Engine::Step();
        ++frame;
        if (SceneUnreadable(options)) return stop(1);
        // The window applies what the frame asked of the display (vsync, size, frame
        // rate) and says how long a frame should take: a target frame rate, or the
        // display's rate when presents do not wait for it. An open-ended headless run
        // paces itself by its frame time instead of spinning a core.
        if (window) window->ApplyDisplaySettings();
        const double interval = window ? window->frameInterval() : (options.frames ? 0.0 : frameTime);
        if (interval > 0.0) {
            next += std::chrono::microseconds(static_cast<long long>(interval * 1e6));
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now; // fell behind: do not rush to catch up
            std::this_thread::sleep_until(next);
        }
    }
    if (options.screenshot && !shotTaken) {
        // Closed or interrupted: draw once more to capture what was on screen.
        if (manual) manual->Advance(frameTime);
        requestShot();
        engine::Engine::Step();
        ++frame;
    }
    if (options.screenshot) {
        if (!shotSaved) {
            engine::Log::Error("[quillrun] Could not save the last frame to {0}", options.screenshot->string());
            return stop(1);
        }
        engine::Log::Info("[quillrun] Saved the last frame to {0}", options.screenshot->string());
    }
    std::string sceneList;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        if (!sceneList.empty()) sceneList += ", ";
        sceneList += engine::SceneManager::GetSceneAt(i)->name;
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    engine::Log::Info("[quillrun] Stopped after {0} frames; active scene \"{1}\"; loaded: {2}", frame,
                      active ? active->name : std::string(), sceneList);
    engine::Log::Info("[quillrun] App state {0}; run distance {1}",
                      engine::EnumName(Tolvane::StateManagement::StateManager::Get()),
                      Quillrun::DistanceManager::inGameDistance);
    return stop(0);
}
