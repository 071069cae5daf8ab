#pragma once
// The item that stands for a number of videos to watch: an equippable whose
// unlock costs videos counts the videos still to watch in the preference
// store, under its own id.
#include <functional>
#include <string>

#include "economy/AdsManager.h"
#include "economy/Item.h"

namespace Tolvane {

class RewardedVideoItem : public ItemOf<RewardedVideoItem> {
public:
    static constexpr std::string_view PREFS_AD_COUNT_LEFT = "RewardedVideoAdCountLeft";

    RewardedVideoItem() = default;
    explicit RewardedVideoItem(int amount) { Item::amount(amount); }

    std::string ToString() const override;
    std::string amountString() const override;
    std::string iconSprite() const override { return "VideoAd"; }
    using Item::SetId;
    void SetId(std::string_view id) override { _id = std::string(id); }

    std::string prefsKey() const { return std::string(PREFS_AD_COUNT_LEFT) + _id; }
    int adCountLeft() const;
    // Shows a video; each watched one counts down, and onSucceed runs once none are left.
    void Obtain(AdTag adTag, std::function<void()> onSucceed, std::function<void()> onFailed);
    using Item::Obtain;

private:
    std::string _id;
};

} // namespace Tolvane
