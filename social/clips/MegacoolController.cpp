/*
 * Turns events of the clip service into referral rewards, achievement progress and analytics, and
 * passes recording and sharing calls on to it. An opened share marks a reward as pending in static
 * fields and in the preference store; a dialog then pays it on confirm. The dialog comes at once
 * or after a short delay when _rewardAutomatically is set, otherwise when CheckShowMessage is
 * called. The state is static, so it outlives a single controller object, but the reward amounts
 * are read from the live controller.
 */
#include "social/clips/MegacoolController.h"

#include <memory>

#include "economy/CurrencyItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/ClipRecorder.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/achievements/AchievementManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "social/clips/MegacoolPreviewer.h"
#include "ui/Message.h"

// InvokeShowSentShareMessage is also passed as a string to Invoke and CancelInvoke in
// OnSenderOpened, so a rename has to cover both places.
ENGINE_REGISTER_TYPE(Tolvane::MegacoolController, "Tolvane.MegacoolController", engine::Script,
                     ENGINE_METHOD(OnStartRecordingClick), ENGINE_METHOD(InvokeShowSentShareMessage))

namespace Tolvane {

namespace {

constexpr std::string_view TITLE_REFERRAL = "Friends Referral Detected";
constexpr std::string_view TEXT_RECEIVER =
    "Thank you for downloading our game. You got {0} coins through Friends Referral!";
constexpr std::string_view TEXT_SENDER = "Thank you for referring your friends. Here's {0} coins for you!";
constexpr std::string_view SHARES_ACHIEVEMENT = "Shares";

// Gives null when there is no controller, which lets the static methods be called at such times;
// the reward getters then return 0.
MegacoolController* Live() {
    return MegacoolController::instanceExists() ? MegacoolController::instance() : nullptr;
}

void Pay(int amount, std::string_view source) {
    // Drops an empty payment, such as a second confirm of the sender dialog after the count went
    // back to zero.
    if (amount <= 0) return;
    CoinItem(amount).Obtain(source);
}

void ShowNotice(std::string content, std::function<void()> onConfirm) {
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Notice;
    message->title = LocalizeUtils::Get(TermCategory::Social, TITLE_REFERRAL);
    message->content = std::move(content);
    message->confirmCallback = std::move(onConfirm);
    message->Show();
}

} // namespace

void MegacoolController::VisitFields(engine::FieldVisitor& v) {
    v.Field("_rewardAutomatically", _rewardAutomatically);
    v.Field("_receivedReward", _receivedReward);
    v.Field("_senderReward", _senderReward);
}

int MegacoolController::ReceiverReward() {
    MegacoolController* self = Live();
    return self ? self->_receivedReward : 0;
}

int MegacoolController::SenderReward() {
    MegacoolController* self = Live();
    return self ? self->_senderReward : 0;
}

// Three pending referrals at 1000 coins each make 3000.
int MegacoolController::SenderTotalReward() { return Live() ? SenderReward() * senderRewardCount : 0; }

void MegacoolController::Start() {
    // _initialized is static, so a later controller in the same process neither subscribes the
    // handlers a second time nor starts the service again.
    if (!isInstance() || _initialized) return;
    _initialized = true;
    // The stored values are loaded before any handler is subscribed; loaded later, they could
    // overwrite a referral that was just counted.
    hasReceiverReward = engine::PlayerPrefs::GetInt(PREFS_HAS_RECEIVER_REWARD, 0) == 1;
    senderRewardCount = engine::PlayerPrefs::GetInt(PREFS_SENDER_REWARD_COUNT, 0);
    _serviceTokens += engine::ClipRecorder::receivedShareOpened.Subscribe(OnReceiverOpened);
    _serviceTokens += engine::ClipRecorder::sentShareOpened.Subscribe(OnSenderOpened);
    _serviceTokens += engine::ClipRecorder::shareCompleted.Subscribe([] { OnShareCompleted(false); });
    _serviceTokens += engine::ClipRecorder::sharePossiblyCompleted.Subscribe([] { OnShareCompleted(true); });
    // Started last, so that a share event raised during the start already finds its handlers.
    engine::ClipRecorder::Start();
}

void MegacoolController::OnReceiverOpened(const engine::ReferralShare* share) {
    // Only a share opened in a first session counts, so players who already had the game earn
    // nothing for either side.
    if (!share || !share->isFirstSession) return;
    // The pending flag is cleared on payment, so it cannot tell a paid install from one that never
    // had a reward. This separate flag can, and it refuses a second reward.
    if (engine::PlayerPrefs::GetInt(PREFS_RECEIVER_REWARD_PAID, 0) == 1) {
        engine::Log::Info("MegacoolController - the receiver reward of this install was paid already");
        return;
    }
    engine::Log::Info("MegacoolInitializer - Receiver reward, share data=" + share->data);
    hasReceiverReward = true;
    // Kept until paid, so a quit before the dialog's confirm loses nothing.
    engine::PlayerPrefs::SetInt(PREFS_HAS_RECEIVER_REWARD, 1);
    MegacoolController* self = Live();
    if (self && self->_rewardAutomatically) ShowReceivedShareMessage();
    GameAnalytics::ShareReceiverSucceed();
}

void MegacoolController::OnSenderOpened(const engine::ReferralShare* share) {
    if (!share || !share->isFirstSession) return;
    engine::Log::Info("MegacoolInitializer - Sender reward, share data=" + share->data);
    ++senderRewardCount;
    // Stored at once, so referrals that are counted but not yet confirmed survive a restart.
    engine::PlayerPrefs::SetInt(PREFS_SENDER_REWARD_COUNT, senderRewardCount);
    if (MegacoolController* self = Live(); self && self->_rewardAutomatically) {
        // A burst of referrals gives one dialog.
        self->CancelInvoke("InvokeShowSentShareMessage");
        // Each referral restarts the delay of 1.5: two of them 1 second apart give one dialog 2.5
        // seconds after the first, with both in its total.
        self->Invoke("InvokeShowSentShareMessage", SENDER_MESSAGE_DELAY);
    }
    GameAnalytics::ShareSenderSucceed();
}

// A possible completion counts towards the achievement like a certain one; the flag changes only
// the log text.
void MegacoolController::OnShareCompleted(bool possibly) {
    engine::Log::Info(possibly ? "MegacoolController - PossiblyCompletedSharing" : "MegacoolController - CompletedSharing");
    AchievementManager::Report(SHARES_ACHIEVEMENT, 1);
}

void MegacoolController::CheckShowMessage() {
    // One dialog per call, the receiver's first. If both rewards are pending, the sender's waits
    // for a later call made after the receiver's was confirmed.
    if (hasReceiverReward) {
        ShowReceivedShareMessage();
    } else if (HasSenderReward()) {
        ShowSentShareMessage();
    }
}

void MegacoolController::ShowReceivedShareMessage() {
    ShowNotice(LocalizeUtils::GetFormat(TermCategory::Social, TEXT_RECEIVER, ReceiverReward()), [] {
        // A second dialog of the same reward, confirmed later, pays nothing.
        if (!hasReceiverReward) return;
        const int amount = ReceiverReward();
        // The pending flag is cleared and the paid flag set before the coins are given, so another
        // dialog for the same reward finds nothing to pay.
        UnsetHasReceiverReward();
        engine::PlayerPrefs::SetInt(PREFS_RECEIVER_REWARD_PAID, 1);
        Pay(amount, SOURCE_RECEIVER);
    });
}

void MegacoolController::ShowSentShareMessage() {
    ShowNotice(LocalizeUtils::GetFormat(TermCategory::Social, TEXT_SENDER, SenderTotalReward()), [] {
        // Read before the count is cleared, since afterwards the total would be 0. It is worked
        // out anew at confirm, so a referral that arrives while the dialog is open is paid too,
        // although the text shows the earlier total.
        const int amount = SenderTotalReward();
        UnsetSenderRewardCount();
        Pay(amount, SOURCE_SENDER);
    });
}

// The field and the stored value change together; if only the field were cleared, the next process
// start would load the reward as pending again.
void MegacoolController::UnsetHasReceiverReward() {
    hasReceiverReward = false;
    engine::PlayerPrefs::SetInt(PREFS_HAS_RECEIVER_REWARD, 0);
}

void MegacoolController::UnsetSenderRewardCount() {
    senderRewardCount = 0;
    engine::PlayerPrefs::SetInt(PREFS_SENDER_REWARD_COUNT, 0);
}

void MegacoolController::StartRecording() { StartRecording(""); }

void MegacoolController::StartRecording(std::string_view recordId) {
    if (!engine::ClipRecorder::isStarted()) return;
    engine::ClipRecorder::StartRecording(recordId);
}

void MegacoolController::StopRecording() {
    // Like a start, a stop needs the service: without it (no controller started) there
    // is no recording to miss.
    if (!engine::ClipRecorder::isStarted()) return;
    engine::ClipRecorder::StopRecording();
    // The preview serves here only as proof that something was recorded, and for the frame count
    // in the log.
    std::shared_ptr<engine::ClipPreview> preview = engine::ClipRecorder::GetPreview();
    if (!preview) {
        engine::Log::Error("MegacoolController:StopRecording - No data is be recorded.");
        return;
    }
    engine::Log::Info("MegacoolController:StopRecording - Record succeed with {0} frames.", preview->numberOfFrames());
}

void MegacoolController::DeleteRecording() { engine::ClipRecorder::DeleteRecording(); }

void MegacoolController::StopPreview() {
    MegacoolController* self = Live();
    if (!self) return;
    // Finds the previewer only on the controller's own game object; elsewhere it is not reached.
    if (MegacoolPreviewer* previewer = self->gameObject()->GetComponent<MegacoolPreviewer>()) previewer->StopPreview();
}

bool MegacoolController::HasPreview() { return engine::ClipRecorder::GetPreview() != nullptr; }

void MegacoolController::Share() { engine::ClipRecorder::Share({}); }
void MegacoolController::Share(std::string_view message) { engine::ClipRecorder::Share({std::string(message), {}}); }

void MegacoolController::Share(std::string_view recordId, std::string_view message) {
    // The request takes the message first and the record id second, the reverse of this method's
    // parameters. Both are strings, so a swap would still compile.
    engine::ClipRecorder::Share({std::string(message), std::string(recordId)});
}

void MegacoolController::ResetForTests() {
    hasReceiverReward = false;
    senderRewardCount = 0;
    _initialized = false;
    // Drops the subscriptions as well, because the next Start subscribes again and each event
    // would otherwise be handled twice. The preference store is left as it is.
    _serviceTokens.Clear();
}

} // namespace Tolvane
