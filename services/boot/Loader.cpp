/*
 * Runs the boot as one routine started from Start: load the main scene, fill the bar, then swap
 * scenes. Boot writes progress_ and ShowProgress copies it to the slider and the text, either of
 * which may be unassigned.
 */
#include "services/boot/Loader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Loader, "Loader", engine::Script)

namespace {
constexpr const char* MAIN_SCENE = "Main";
constexpr const char* LOADER_SCENE = "Loader";
} // namespace

std::string Loader::PercentageText(float progress) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
    // 0.125 becomes 12.5 and shows "12%", while 0.375 becomes 37.5 and shows "38%".
    return engine::Format("{0}%", static_cast<std::int64_t>(percent));
}

void Loader::Start() { StartRoutine(Boot()); }

void Loader::ShowProgress() {
    if (engine::Slider* slider = _progressSlider.Get()) slider->SetNormalizedValue(progress_);
    if (engine::Text* text = _percentageText.Get()) text->text = PercentageText(progress_);
}

engine::Routine Loader::Boot() {
    engine::Time::SetTimeScale(1.0f);
    co_await engine::WaitForSeconds(0.2f);

    // Additive loading keeps the loader scene, and so the bar, in place while the main scene comes
    // in.
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(MAIN_SCENE, engine::LoadSceneMode::Additive);
    progress_ = 0.0f;
    if (!load) co_return;
    while (!load->isDone()) {
        // Taking the maximum keeps the bar from moving backwards.
        progress_ = std::max(progress_, load->progress());
        // From 0.9 on the bar shows as full, though the loop still waits for isDone.
        if (progress_ >= 0.9f) progress_ = 1.0f;
        ShowProgress();
        co_await engine::NextFrame();
    }

    // One frame for the SDK's login; not read again after it.
    if (!isSdkLoggedIn || !isSdkLoggedIn()) co_await engine::NextFrame();

    // The main scene becomes active before the loader scene is unloaded.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(MAIN_SCENE));
    engine::Scene* loader = engine::SceneManager::GetSceneByName(LOADER_SCENE);
    if (!loader) co_return;
    std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(loader->buildIndex());
    while (unload && !unload->isDone()) co_await engine::NextFrame();
}
