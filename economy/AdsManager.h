#pragma once
// STAND-IN: rewarded videos, as far as the power-up bar needs them. No video
// is ever available; a request runs its cancel callback. The ads bridge
// replaces this.
#include <cstdint>
#include <functional>

namespace Tolvane {

enum class AdTag : std::int32_t { Gadget1 = 8, Gadget2 = 9, Gadget3 = 10 };

class AdsManager {
public:
    static bool IsRewardedVideoAvailable(AdTag) { return false; }
    static void ShowRewardedVideo(AdTag, std::function<void()>, std::function<void()> onCancel) {
        if (onCancel) onCancel();
    }
};

} // namespace Tolvane
