/*
 * Turns a press into a shared picture: it gathers the localized title and the saved best distance,
 * has the card taken, and opens the share screen from the card's completion callback. The _taking
 * flag and its time stamp span that asynchronous gap.
 */
#include "social/share/ShareCardButton.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "social/clips/MegacoolShareButton.h"
#include "social/profile/MyInfo.h"
#include "social/share/ScreenshotCamera.h"
#include "social/share/ScreenshotManager.h"

ENGINE_REGISTER_TYPE(Tolvane::ShareCardButton, "Tolvane.ShareCardButton", engine::Script, ENGINE_METHOD(OnClick))

namespace Tolvane {

void ShareCardButton::OnClick() {
    // One card at a time: a second press while the card is made does nothing, unless
    // the card's bounded waits ran out without it.
    const float now = engine::Time::unscaledTime();
    // With a 5 s limit the lock lasts 2 * 5 + 1 = 11 s, in unscaled time so that pausing the game
    // cannot stretch it.
    if (_taking && now - _takenAt < 2 * ScreenshotCamera::FILE_WAIT_LIMIT + 1) return;
    _taking = true;
    _takenAt = now;
    const std::string title = LocalizeUtils::Get(TermCategory::Social, engine::AppInfo::productName());
    const std::string best = std::to_string(GameSave::GetInt("Highscore", 0)) + " m";
    ScreenshotManager::TakeCameraScreenshot(
        title, best, MyInfo::playerName(), [self = engine::Ref<ShareCardButton>(this), title, best] {
            // The button may be gone by now; the card is shared all the same.
            if (ShareCardButton* button = self.Get()) button->_taking = false;
            ShareManager::ShareImage(ScreenshotManager::FILENAME_CAMERA_SCREENSHOT, title, best, "", "#quillrun",
                                     [] { ShareAI::SetPngShared(); }, {});
        });
}

} // namespace Tolvane
