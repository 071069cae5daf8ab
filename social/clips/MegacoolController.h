#pragma once
// MegacoolController: the game's side of the recording and referral-sharing service.
// It starts the service once per process, starts, stops and deletes the run's
// recording, shares it, and keeps and pays the referral rewards: coins for a new
// player who came through a shared link (receiver, once per install) and for the
// player whose link brought them (sender, per referred player). A pending reward
// stays in the preference store until its dialog is confirmed.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"

namespace engine {
class ClipPreview;
struct ReferralShare;
} // namespace engine

namespace Tolvane {

class MegacoolController : public PersistentSingleton<MegacoolController> {
public:
    static constexpr std::string_view PREFS_HAS_RECEIVER_REWARD = "MegacoolHasReceiverReward";
    static constexpr std::string_view PREFS_SENDER_REWARD_COUNT = "MegacoolSenderRewardCount";
    // 1 once this install's receiver reward was paid.
    static constexpr std::string_view PREFS_RECEIVER_REWARD_PAID = "MegacoolReceiverRewardPaid";
    static constexpr float SENDER_MESSAGE_DELAY = 1.5f;
    static constexpr std::string_view SOURCE_RECEIVER = "megacool_receiver";
    static constexpr std::string_view SOURCE_SENDER = "megacool_sender";

    static inline bool hasReceiverReward = false;
    static inline int senderRewardCount = 0;
    static inline bool _initialized = false;

    bool _rewardAutomatically = false;
    int _receivedReward = 1000;
    int _senderReward = 1000;
    void VisitFields(engine::FieldVisitor& v);

    static bool HasSenderReward() { return senderRewardCount > 0; }
    static int ReceiverReward();
    static int SenderReward();
    static int SenderTotalReward();

    static void CheckShowMessage();
    static void StartRecording();
    static void StartRecording(std::string_view recordId);
    void OnStartRecordingClick() { StartRecording(); }
    // The delayed call of a burst of sender referrals.
    void InvokeShowSentShareMessage() { ShowSentShareMessage(); }
    static void StopRecording();
    static void DeleteRecording();
    static void StopPreview();
    // Whether the service holds a preview of the last recording.
    static bool HasPreview();
    static void Share();
    static void Share(std::string_view message);
    static void ShareDefault(std::string_view message) { Share(message); }
    static void Share(std::string_view recordId, std::string_view message);
    static void ShowReceivedShareMessage();
    static void ShowSentShareMessage();
    static void UnsetHasReceiverReward();
    static void UnsetSenderRewardCount();

    // Process-start values (tests).
    static void ResetForTests();

protected:
    void Start() override;

private:
    static void OnReceiverOpened(const engine::ReferralShare* share);
    static void OnSenderOpened(const engine::ReferralShare* share);
    static void OnShareCompleted(bool possibly);
    static inline engine::EventTokenList _serviceTokens;
};

} // namespace Tolvane
