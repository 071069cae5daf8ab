/*
 * Works out what a multiplier offer pays and pays it once. Show passes the offer to the
 * subscribers of the shown event, or settles it plainly when there are none. Settle picks the
 * plain or multiplied amounts and either calls onComplete or grants the items itself.
 */
#include "economy/ads/VideoAdMultiplier.h"

#include <cmath>
#include <limits>

#include "economy/CurrencyItem.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::VideoAdMultiplierSettings, "Tolvane.VideoAdMultiplierSettings", engine::DataAsset)

namespace Tolvane {

namespace {
int FlooredProduct(float factor, int amount) {
    const double product = std::floor(static_cast<double>(factor) * static_cast<double>(amount));
    // An infinite factor times a zero amount gives NaN, which has no valid conversion to int. The
    // clamp below does the same duty for products outside the int range.
    if (std::isnan(product)) return 0;
    constexpr double LOW = std::numeric_limits<int>::min();
    constexpr double HIGH = std::numeric_limits<int>::max();
    return static_cast<int>(product < LOW ? LOW : (product > HIGH ? HIGH : product));
}
} // namespace

bool VideoAdMultiplier::needsToRaise() const {
    // With factor 2 and threshold 500, 200 coins make 400 and are raised to 500, while 300 coins
    // make 600 and stay.
    return raiseIfBelowThreshold &&
           FlooredProduct(adMultiplier, coinAmount) < VideoAdMultiplierSettings::current().raiseCoinThreshold;
}

int VideoAdMultiplier::multipliedCoinAmount() const {
    return needsToRaise() ? VideoAdMultiplierSettings::current().raiseCoinThreshold
                          : FlooredProduct(adMultiplier, coinAmount);
}

int VideoAdMultiplier::multipliedGemAmount() const { return FlooredProduct(adMultiplier, gemAmount); }

void VideoAdMultiplier::Show() {
    if (shown.HasSubscribers()) {
        shown.Raise(shared_from_this());
        return;
    }
    Settle(false);
}

void VideoAdMultiplier::Settle(bool multiplied) {
    if (_settled) return;
    // Marked before the payout, so a callback that calls Settle again cannot pay twice.
    _settled = true;
    const int coins = multiplied ? multipliedCoinAmount() : coinAmount;
    const int gems = multiplied ? multipliedGemAmount() : gemAmount;
    if (onComplete) {
        onComplete(coins, multiplied);
        return;
    }
    CoinItem(coins).Obtain(eventName);
    if (gems > 0) GemItem(gems).Obtain(eventName);
}

} // namespace Tolvane
