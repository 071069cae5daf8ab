// quillrun: boots the game on the authored assets and runs its frame loop.
// The window is not built yet, so every run uses the headless loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<double> fixedDt;
    std::string scene;
    std::filesystem::path assetsDir = QUILLRUN_ASSETS_DIR;
};

std::atomic<bool> interrupted{false};

void Usage() {
    std::fprintf(stderr, "usage: quillrun [--headless] [--frames N] [--data-dir DIR] [--fixed-dt S] [--scene NAME] "
                         "[--assets DIR]\n");
}

// Parses the flags; nullopt (after a message) for bad input.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quillrun: %s needs a value\n", argv[i]);
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        try {
            if (arg == "--headless") {
                o.headless = true;
            } else if (arg == "--frames") {
                auto v = value();
                if (!v) return std::nullopt;
                o.frames = std::stoll(*v);
                if (*o.frames < 0) throw std::invalid_argument("negative");
            } else if (arg == "--data-dir") {
                auto v = value();
                if (!v) return std::nullopt;
                o.dataDir = *v;
            } else if (arg == "--fixed-dt") {
                auto v = value();
                if (!v) return std::nullopt;
                o.fixedDt = std::stod(*v);
                if (!(*o.fixedDt > 0.0 && *o.fixedDt <= 10.0)) throw std::invalid_argument("range");
            } else if (arg == "--scene") {
                auto v = value();
                if (!v) return std::nullopt;
                o.scene = *v;
            } else if (arg == "--assets") {
                auto v = value();
                if (!v) return std::nullopt;
                o.assetsDir = *v;
            } else if (arg == "--help" || arg == "-h") {
                Usage();
                std::exit(0);
            } else {
                std::fprintf(stderr, "quillrun: unknown option %s\n", argv[i]);
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "quillrun: bad value for %s\n", argv[i - 1]);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        Usage();
        return 2;
    }
    const Options& options = *parsed;
    if (!options.headless) engine::Log::Info("[quillrun] No window yet: running the headless loop.");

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
    engineOptions.dataDir = options.dataDir.value_or(engine::DataFolder::Default());
    if (!engine::Engine::Init(engineOptions)) return 1;
    // Headless runs stay silent; a window run falls back to silence when no device opens.
    if (!options.headless) engine::SoundManager::OpenDevice();
    const bool loaded =
        options.scene.empty() ? engine::Engine::LoadFirstScene() : engine::Engine::LoadScene(options.scene);
    if (!loaded) {
        engine::Log::Error("[quillrun] Could not open the first scene.");
        engine::Engine::Shutdown();
        return 1;
    }

    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });

    long long frame = 0;
    auto next = std::chrono::steady_clock::now();
    while (!interrupted && !engine::Engine::isQuitRequested() && (!options.frames || frame < *options.frames)) {
        if (manual) manual->Advance(frameTime);
        engine::Engine::Step();
        ++frame;
        if (!options.frames) {
            // An open-ended run paces itself instead of spinning a core.
            next += std::chrono::microseconds(static_cast<long long>(frameTime * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    std::string sceneList;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        if (!sceneList.empty()) sceneList += ", ";
        sceneList += engine::SceneManager::GetSceneAt(i)->name;
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    engine::Log::Info("[quillrun] Stopped after {0} frames; active scene \"{1}\"; loaded: {2}", frame,
                      active ? active->name : std::string(), sceneList);
    engine::Engine::Shutdown();
    return 0;
}
