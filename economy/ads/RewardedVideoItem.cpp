/*
 * Prices an item in watched videos and keeps the remaining count in the preference store under a
 * key made from the item's id. adCountLeft reads that count, and Obtain writes it back, lowered by
 * one, after each rewarded video. The caller learns the outcome through its two callbacks.
 */
#include "economy/ads/RewardedVideoItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_ITEM_CLASS(Tolvane::RewardedVideoItem, "Tolvane.RewardedVideoItem")

namespace Tolvane {

std::string RewardedVideoItem::ToString() const {
    return engine::Format("[RewardedVideoItem: amount={0}, _id={1}, adCountLeft={2}]", amount(), _id, adCountLeft());
}

int RewardedVideoItem::adCountLeft() const {
    if (amount() == 0) return 0;
    // Until a video has been watched nothing is stored, so the full amount serves as the default.
    return engine::PlayerPrefs::GetInt(prefsKey(), amount());
}

std::string RewardedVideoItem::amountString() const {
    if (amount() == 0) return LocalizeUtils::Get(TermCategory::Shop, "Free");
    return LocalizeUtils::GetFormat(TermCategory::Shop, "Watch {0} Ads to Obtain", adCountLeft());
}

void RewardedVideoItem::Obtain(AdTag adTag, std::function<void()> onSucceed, std::function<void()> onFailed) {
    // The item may be gone by the time the video ends: the callback keeps a copy.
    RewardedVideoItem self(*this);
    AdsManager::ShowRewardedVideo(
        adTag,
        [self, onSucceed, onFailed] {
            if (self.amount() <= 0) {
                if (onSucceed) onSucceed();
                return;
            }
            // With amount 3 and nothing stored, the first two videos store 2 and 1 and run
            // onFailed; the third stores 0 and runs onSucceed.
            const int left = self.adCountLeft() - 1;
            engine::PlayerPrefs::SetInt(self.prefsKey(), left);
            engine::Log::Info("adCountLeft={0}", left);
            if (left <= 0) {
                if (onSucceed) onSucceed();
            } else if (onFailed) {
                onFailed();
            }
        },
        onFailed);
}

} // namespace Tolvane
