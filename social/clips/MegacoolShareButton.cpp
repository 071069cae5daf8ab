/*
 * Runs the share button's dialogs around the controller's Share call, and keeps two counters that
 * weigh clip against picture sharing. A press either shows the one-time hint, whose confirm
 * presses again, or shares and notes the time. The service's completion events then check that
 * time to decide on a thank-you. The counters are separate from the button and are cached in
 * memory over the preference store.
 */
#include "social/clips/MegacoolShareButton.h"

#include <memory>
#include <optional>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/ClipRecorder.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/random/RandomUtils.h"
#include "services/localization/LocalizeUtils.h"
#include "social/clips/MegacoolController.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::MegacoolShareButton, "Tolvane.MegacoolShareButton", engine::Script,
                     ENGINE_METHOD(OnShareClick), ENGINE_METHOD(OnHintClick))

namespace Tolvane {

namespace {

constexpr std::string_view TITLE_HINT = "Refer A Friend";
constexpr std::string_view TITLE_THANKS = "Share Succeed";
constexpr std::string_view TEXT_THANKS =
    "Awesome! Now make sure your friends who never installed {0} open the game, so you both get {1} coins.";

std::string ProductName() { return LocalizeUtils::Get(TermCategory::Social, engine::AppInfo::productName()); }

} // namespace

void MegacoolShareButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("_showShareHints", _showShareHints);
}

void MegacoolShareButton::Awake() {
    if (!_showShareHints) return;
    // Both events lead to the same check, and their callbacks hold a plain this, so OnDestroy has
    // to clear the tokens before the button is gone.
    _shareTokens += engine::ClipRecorder::shareCompleted.Subscribe([this] { CheckShowShareSucceedHint(); });
    _shareTokens += engine::ClipRecorder::sharePossiblyCompleted.Subscribe([this] { CheckShowShareSucceedHint(); });
}

void MegacoolShareButton::OnDestroy() { _shareTokens.Clear(); }

void MegacoolShareButton::ShowHint(bool shareOnConfirm) {
    auto message = std::make_shared<UI::Message>();
    message->title = LocalizeUtils::Get(TermCategory::Social, TITLE_HINT);
    message->content = LocalizeUtils::GetFormat(TermCategory::Social, TEXT_SHARE_REWARD_HINT,
                                                MegacoolController::SenderReward(), ProductName());
    if (shareOnConfirm) {
        // The dialog can outlast the button, so the callback holds a Ref and does nothing if the
        // button no longer exists.
        message->confirmCallback = [self = engine::Ref<MegacoolShareButton>(this)] {
            if (MegacoolShareButton* button = self.Get()) button->OnShareClick();
        };
    }
    message->Show();
}

void MegacoolShareButton::OnShareClick() {
    if (_showShareHints && engine::PlayerPrefs::GetInt(PREFS_SHARE_HINT_SHOWN, 0) != 1) {
        ShowHint(true);
        // Stored when the hint is shown, not when it is confirmed, so a dismissed hint does not
        // come back. The confirm calls OnShareClick again and relies on this value to get through
        // to the share.
        engine::PlayerPrefs::SetInt(PREFS_SHARE_HINT_SHOWN, 1);
        return;
    }
    MegacoolController::Share();
    _lastShareTime = engine::Time::unscaledTime();
}

void MegacoolShareButton::OnHintClick() { ShowHint(false); }

void MegacoolShareButton::CheckShowShareSucceedHint() {
    const float now = engine::Time::unscaledTime();
    // Unscaled time keeps the window independent of a paused or slowed game. After a press at 100,
    // a completion at 159 is thanked and one at 160 is not.
    if (now - _lastShareTime >= THANKS_WINDOW) return;
    auto message = std::make_shared<UI::Message>();
    message->title = LocalizeUtils::Get(TermCategory::Social, TITLE_THANKS);
    // Here the product name fills {0} and the coins {1}; ShowHint passes them the other way round.
    message->content =
        LocalizeUtils::GetFormat(TermCategory::Social, TEXT_THANKS, ProductName(), MegacoolController::SenderReward());
    message->Show();
    // Moves the press out of the window so that a second completion event is not thanked too: at
    // 130 this stores 69, and 130 - 69 = 61 is past the limit of 60.
    _lastShareTime = now - (THANKS_WINDOW + 1);
}

// --- ShareAI ---------------------------------------------------------------------------

namespace {
// Empty means not loaded yet, which a plain 0 could not express because 0 may be a stored value.
std::optional<int> gifFactor;
std::optional<int> pngFactor;

void Load() {
    if (!gifFactor) gifFactor = engine::PlayerPrefs::GetInt(ShareAI::PREFS_GIF_SHARE_FACTOR, 6);
    if (!pngFactor) pngFactor = engine::PlayerPrefs::GetInt(ShareAI::PREFS_PNG_SHARE_FACTOR, 4);
}
} // namespace

int ShareAI::gifShareFactor() {
    Load();
    return *gifFactor;
}

int ShareAI::pngShareFactor() {
    Load();
    return *pngFactor;
}

bool ShareAI::shouldShowGifShare() {
    Load();
    const float total = static_cast<float>(*gifFactor + *pngFactor);
    // The starting factors 6 and 4 give 6 / 10 = 0.6. A total of zero or less takes 0.5, which
    // avoids a division by zero.
    const float threshold = total > 0 ? static_cast<float>(*gifFactor) / total : 0.5f;
    return RandomUtils::Range(0.0f, 1.0f) > threshold;
}

void ShareAI::SetGifShared() {
    Load();
    // The cached factor is raised within the write, so memory and store stay equal: 6 becomes 7 in
    // both.
    engine::PlayerPrefs::SetInt(PREFS_GIF_SHARE_FACTOR, ++*gifFactor);
}

void ShareAI::SetPngShared() {
    Load();
    engine::PlayerPrefs::SetInt(PREFS_PNG_SHARE_FACTOR, ++*pngFactor);
}

void ShareAI::ResetForTests() {
    // Empties only the cache; the next Load reads the stored factors again.
    gifFactor.reset();
    pngFactor.reset();
}

} // namespace Tolvane
