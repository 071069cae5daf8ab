#pragma once
// ScreenshotManager: names the share pictures in the data folder and takes the full
// screenshot ("ScreenshotFull.png") and the card ("Screenshot.png"), each ending in a
// completion callback once the file is there. A given file name must stay inside the
// data folder.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane {

class ScreenshotManager : public PersistentSingleton<ScreenshotManager> {
public:
    static constexpr std::string_view FILENAME_FULL_SCREENSHOT = "ScreenshotFull.png";
    static constexpr std::string_view FILENAME_CAMERA_SCREENSHOT = "Screenshot.png";

    static std::string filePathFullScreenshot();
    static std::string filePathCameraScreenshot();

    static void TakeFullScreenshot(std::function<void()> completeAction) { TakeFullScreenshot("", std::move(completeAction)); }
    static void TakeFullScreenshot(std::string_view filename, std::function<void()> completeAction);
    static void TakeCameraScreenshot(std::string_view title, std::string_view content, std::string_view playerName,
                                     std::function<void()> completeAction);
    // The card with empty texts, into the card file.
    static void TakeCameraScreenshot(std::function<void()> completeAction);

private:
    engine::Routine TakeScreenshotRoutine(std::string path, std::function<void()> completeAction);
};

// ShareManager: hands a picture of the data folder, or a text, to the share screen and
// passes its outcome to the callbacks of the last picture share.
class ShareManager {
public:
    static inline std::function<void()> _completedAction;
    static inline std::function<void()> _cancelledAction;

    static void ShareImage(std::string_view filename, std::string_view title, std::string_view context,
                           std::string_view link, std::string_view hashTags, std::function<void()> onComplete,
                           std::function<void()> onCancel);
    static void ShareText(std::string_view title, std::string_view context, std::string_view link,
                          std::string_view hashTags, std::function<void()> onComplete = {},
                          std::function<void()> onCancel = {});
    static void OnCompleted();
    static void OnCancelled();
    static void ResetForTests();
};

} // namespace Tolvane
