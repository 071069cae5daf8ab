// Fuzz target: scene and template files on any bytes. The loader must build
// what it can, report the rest and never crash, hang or exhaust the stack,
// whatever the nesting, numbers or field types.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quillrun-fuzz-scene-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::EngineOptions options;
    options.assetsDir = std::filesystem::path(pattern) / "assets";
    options.dataDir = std::filesystem::path(pattern) / "data";
    std::filesystem::create_directories(options.assetsDir);
    (void)engine::Engine::Init(options); // no build list: logged, not needed here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // As a template: a tree of objects, kept until it goes out of scope.
    if (auto made = engine::AssetLoader::ParseTemplate(text, "Resources/Fuzz.json")) {
        if (!made->root()) std::abort();
    }
    // As a scene: its roots are built into a scene of their own, then dropped.
    auto scene = std::make_unique<engine::Scene>("Fuzz", -1, "Scenes/Fuzz.json");
    std::vector<engine::GameObject*> roots;
    (void)engine::AssetLoader::BuildScene(text, "Scenes/Fuzz.json", *scene, roots);
    if (roots.size() != static_cast<std::size_t>(scene->rootCount())) std::abort();
    return 0;
}
