/*
 * Takes pictures into the data folder and hands them to the share screen. The full-screen path
 * runs as a routine that clears the old file, asks for a capture and polls the disk, while the
 * card path leaves the picture to ScreenshotCamera. Sharing is a separate later step that looks
 * the file up by name, so call it from the completion callback of the capture. Its two callbacks
 * sit in static fields until the share screen reports an outcome.
 */
#include "social/share/ScreenshotManager.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/ShareScreen.h"
#include "engine/render/Graphics.h"
#include "foundation/files/FileUtils.h"
#include "social/share/ScreenshotCamera.h"

ENGINE_REGISTER_TYPE(Tolvane::ScreenshotManager, "Tolvane.ScreenshotManager", engine::Script)

namespace Tolvane {

namespace {

// The error_code overload does not throw; a path that cannot be examined reads as absent, so the
// polling loop just tries again.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A name that yields no path becomes an empty string, which both capture entry points test before
// they touch the disk.
std::string DataPath(std::string_view name) {
    return FileUtils::PersistentDataPath(name, "ScreenshotManager").value_or(std::string());
}

} // namespace

std::string ScreenshotManager::filePathFullScreenshot() { return DataPath(FILENAME_FULL_SCREENSHOT); }
std::string ScreenshotManager::filePathCameraScreenshot() { return DataPath(FILENAME_CAMERA_SCREENSHOT); }

void ScreenshotManager::TakeFullScreenshot(std::string_view filename, std::function<void()> completeAction) {
    const std::string path = filename.empty() ? filePathFullScreenshot() : DataPath(filename);
    ScreenshotManager* self = instance();
    // Without a path or a live manager nothing starts, and completeAction is not run.
    if (path.empty() || !self) return;
    self->StartRoutine(self->TakeScreenshotRoutine(path, std::move(completeAction)));
}

// Both parameters are taken by value because the routine outlives the call that starts it.
engine::Routine ScreenshotManager::TakeScreenshotRoutine(std::string path, std::function<void()> completeAction) {
    // The old picture must go first, or the loop below would find it at once and report completion
    // before the new one is written.
    FileUtils::DeleteFile(path, false);
    engine::ScreenCapture::CaptureScreenshot(path);
    engine::Log::Info("ShareManager:TakeScreenshotCoroutine - screenshot is saved at: {0}", path);
    for (float waited = 0;; waited += ScreenshotCamera::FILE_POLL) {
        const bool existed = Exists(path);
        co_await engine::WaitForSecondsRealtime(ScreenshotCamera::FILE_POLL);
        // The check precedes the wait, so a file that is seen still gets one more 0.1 s poll
        // before the callback runs.
        if (existed) break;
        // After about 5 s without a file the routine ends here, skipping completeAction.
        if (waited >= ScreenshotCamera::FILE_WAIT_LIMIT) {
            engine::Log::Warning("ShareManager:TakeScreenshotCoroutine - no screenshot was written at {0}", path);
            co_return;
        }
    }
    if (completeAction) completeAction();
}

void ScreenshotManager::TakeCameraScreenshot(std::string_view title, std::string_view content,
                                             std::string_view playerName, std::function<void()> completeAction) {
    const std::string path = filePathCameraScreenshot();
    if (path.empty()) return;
    ScreenshotCamera::TakeScreenshot(title, content, playerName, path, std::move(completeAction));
}

void ScreenshotManager::TakeCameraScreenshot(std::function<void()> completeAction) {
    TakeCameraScreenshot("", "", "", std::move(completeAction));
}

// --- ShareManager ----------------------------------------------------------------------

void ShareManager::ShareImage(std::string_view filename, std::string_view title, std::string_view context,
                              std::string_view link, std::string_view hashTags, std::function<void()> onComplete,
                              std::function<void()> onCancel) {
    _completedAction = std::move(onComplete);
    _cancelledAction = std::move(onCancel);
    const std::optional<std::string> path = FileUtils::PersistentDataPath(filename, "ShareManager:Share");
    if (!path || !Exists(*path)) {
        engine::Log::Error("ShareManager:Share - There is no screenshot available at: {0}", path.value_or(std::string(filename)));
        return;
    }
    // The handler captures nothing and reads the static callbacks when the outcome arrives.
    engine::ShareScreen::Show({*path, std::string(title), std::string(context), std::string(link), std::string(hashTags)},
                              [](bool completed) { completed ? OnCompleted() : OnCancelled(); });
    engine::Log::Info("ShareManager:Show - Share completed for image at: {0}", *path);
}

void ShareManager::ShareText(std::string_view title, std::string_view context, std::string_view link,
                             std::string_view hashTags, std::function<void()>, std::function<void()>) {
    // The empty outcome handler keeps a text share from running callbacks stored by an earlier
    // picture share.
    engine::ShareScreen::Show({"", std::string(title), std::string(context), std::string(link), std::string(hashTags)}, {});
}

void ShareManager::OnCompleted() {
    if (_completedAction) _completedAction();
}

void ShareManager::OnCancelled() {
    if (_cancelledAction) _cancelledAction();
}

void ShareManager::ResetForTests() {
    _completedAction = nullptr;
    _cancelledAction = nullptr;
}

} // namespace Tolvane
