// Fuzz target: clip files (.anim) on any bytes. A clip the reader accepts must
// sample at any time without harm, and its length must be a usable number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/AnimationClip.h"

namespace {
engine::GameObject* target = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.assetsDir = std::filesystem::temp_directory_path() / "quillrun-fuzz-no-assets";
    (void)engine::Engine::Init(options);
    // The paths clips animate: the root and one child by the common names.
    target = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Body");
    child->transform()->SetParent(target->transform());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto clip = engine::AnimationClip::Parse(text, "Resources/Fuzz.anim");
    if (!clip) return 0;
    if (!std::isfinite(clip->length)) std::abort();
    for (float t : {0.0f, clip->length * 0.5f, clip->length, clip->length + 1.0f, -1.0f}) {
        clip->SampleAnimation(target, t);
    }
    return 0;
}
