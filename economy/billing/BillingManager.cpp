/*
 * Runs one store purchase at a time and turns prices into text. Purchase passes two guards, stores
 * the product and callbacks, asks the SDK for an order id and starts a time-out. The pay reply,
 * the time-out and the direct success or failure calls all end in Settle, which closes the
 * purchase and runs the matching callback. The state is static, so it is shared by every caller.
 * The price functions below are independent of it.
 */
#include "economy/billing/BillingManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "services/loading/Loading.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/TimeManager.h"

namespace Tolvane {

namespace {
struct PricePoint {
    float usd;
    int cny;
};
// Dollar prices with a fixed yuan price; USDToCNY computes a price that is not listed here.
constexpr PricePoint CNY_POINTS[] = {
    {3.99f, 25},   {5.99f, 40},   {6.99f, 45},   {7.99f, 50},   {8.99f, 60},   {9.99f, 68},
    {10.99f, 73},  {11.99f, 78},  {12.99f, 88},  {13.99f, 93},  {14.99f, 98},  {19.99f, 128},
    {23.99f, 158}, {24.99f, 163}, {29.99f, 198}, {39.99f, 258}, {49.99f, 328}, {59.99f, 388},
};

// The time is stored even for a refused request, so repeated tapping keeps extending the wait.
// With an interval of 2, calls at 10, 11 and 12.5 seconds give one pass and two refusals, since
// the last is measured from 11. Each caller passes its own clock.
bool TooClose(float& lastTransactionTime, float interval) {
    const float now = engine::Time::realtimeSinceStartup();
    const bool tooClose = now - lastTransactionTime < interval;
    lastTransactionTime = now;
    return tooClose;
}

std::string WithoutDollars(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '$') out += c;
    return out;
}
} // namespace

const std::string& BillingManager::pendingOrderId() { return _pendingOrderId; }

bool BillingManager::CheckCanBuy() {
    if (!TooClose(_lastTransactionTime, MIN_TRANSACTION_INTERVAL)) return true;
    engine::Log::Info("BillingManager:CheckCanBuy - Transaction requests are too close in between! This can be caused "
                      "by double clicking a buy button, or hack.");
    return false;
}

void BillingManager::Purchase(const std::string& productId, std::function<void()> succeedCallback,
                              std::function<void()> failedCallback) {
    if (!CheckCanBuy()) {
        if (failedCallback) failedCallback();
        return;
    }
    // Returning before the members are replaced leaves the open purchase with its own product and
    // callbacks; only the refused caller's failure callback runs.
    if (_isPurchasing) {
        engine::Log::Warning("BillingManager:Purchase - Order {0} is still open; product {1} is refused",
                             _pendingOrderId, productId);
        if (failedCallback) failedCallback();
        return;
    }
    // Kept for RetryPurchase and for the open purchase's result.
    _puchaseProductId = productId;
    _purchaseSucceed = std::move(succeedCallback);
    _puchaseFailed = std::move(failedCallback);
    _isPurchasing = true;
    UI::Loading::Display();
    _pendingOrderId = Vetrisk::Purchase(productId);
    // Ties the time-out to this purchase. If it opens with serial 1, settling moves the serial to
    // 2 and the next purchase takes 3, so the first timer, still holding 1, cannot fail the later
    // purchase.
    const int serial = ++_purchaseSerial;
    TimeManager::Invoke(
        [serial] {
            if (!_isPurchasing || serial != _purchaseSerial) return;
            engine::Log::Warning("BillingManager - No answer for order {0} within {1} s; the purchase failed",
                                 _pendingOrderId, PURCHASE_TIMEOUT);
            OnPurchaseFailed();
        },
        PURCHASE_TIMEOUT);
}

void BillingManager::RetryPurchase() {
    if (_puchaseProductId.empty()) return;
    // Goes through the same guards as a first request, so a retry that comes too soon fails
    // through the stored callback. The callbacks are passed as copies and remain available for
    // another retry.
    Purchase(_puchaseProductId, _purchaseSucceed, _puchaseFailed);
}

void BillingManager::Settle(bool succeeded) {
    // Makes a second result harmless: whichever of reply and time-out comes first closes the
    // purchase, and the other does nothing.
    if (!_isPurchasing) return;
    _isPurchasing = false;
    _pendingOrderId.clear();
    ++_purchaseSerial; // the open purchase's time-out no longer applies
    UI::Loading::Hide();
    // Copied, and run last, because the callback may call Purchase, which needs the closed state
    // and replaces the stored callbacks.
    const std::function<void()> callback = succeeded ? _purchaseSucceed : _puchaseFailed;
    if (callback) callback();
}

void BillingManager::OnPurchaseSucceed() { Settle(true); }
void BillingManager::OnPurchaseFailed() { Settle(false); }

void BillingManager::OnPayResult(const std::string& msg) {
    if (!_isPurchasing) {
        engine::Log::Warning("BillingManager:OnPayResult - No purchase is open; the reply is ignored");
        return;
    }
    // Parsing without exceptions turns malformed text into a discarded value that is not an
    // object. Such a reply has no order id, so it fails the open purchase instead of being
    // ignored.
    const nlohmann::json reply = nlohmann::json::parse(msg, nullptr, false);
    const bool isObject = reply.is_object();
    const bool hasOrder = isObject && reply.contains("orderId") && reply["orderId"].is_string();
    // A reply naming another order leaves the open purchase waiting for its own answer or the
    // time-out.
    if (hasOrder && reply["orderId"].get<std::string>() != _pendingOrderId) {
        engine::Log::Warning("BillingManager:OnPayResult - Reply for unknown order {0} ignored",
                             reply["orderId"].get<std::string>());
        return;
    }
    // The search in the raw text also catches a fail entry that the lookup does not see, such as
    // one inside a nested object.
    const bool succeeded = hasOrder && reply.contains("result") && reply["result"] == "success" &&
                           msg.find("\"result\":\"fail\"") == std::string::npos;
    if (!succeeded) engine::Log::Info("BillingManager:OnPayResult - Order {0} failed", _pendingOrderId);
    Settle(succeeded);
}

std::string BillingManager::PriceToPriceString(std::string_view currencyCode, std::string_view priceString) {
    // The format adds its own dollar sign, so those in the text are removed first: "$4.99" with
    // USD becomes "USD $4.99" before translation.
    return LocalizeUtils::GetFormat(TermCategory::Default, "{0} ${1}", std::string(currencyCode),
                                    WithoutDollars(priceString));
}

std::string BillingManager::PriceToPriceString(std::string_view currencyCode, double price) {
    return LocalizeUtils::GetFormat(TermCategory::Default, "{0} ${1:0.00}", std::string(currencyCode), price);
}

std::string BillingManager::GetProductPriceString(std::string_view productId, std::string_view defaultString) {
    // An empty product id gives an empty string, not the default.
    return productId.empty() ? std::string() : std::string(defaultString);
}

std::string BillingManager::USDToLocalizedCurrencyString(float usdAmount) {
    return USDToLocalizedCurrencyString(usdAmount, LocalizeUtils::currentLanguage());
}

std::string BillingManager::USDToLocalizedCurrencyString(float usdAmount, Language language) {
    switch (language) {
    case Language::ChineseTraditional:
        return LocalizeUtils::GetFormat(TermCategory::Default, "TWD ${0}", USDToTWD(usdAmount));
    case Language::ChineseSimplified:
        return LocalizeUtils::GetFormat(TermCategory::Default, "CNY ${0}", USDToCNY(usdAmount));
    default: return LocalizeUtils::GetFormat(TermCategory::Default, "USD ${0}", usdAmount);
    }
}

float BillingManager::USDToLocalizedCurrency(float usdAmount) {
    return USDToLocalizedCurrency(usdAmount, LocalizeUtils::currentLanguage());
}

float BillingManager::USDToLocalizedCurrency(float usdAmount, Language language) {
    switch (language) {
    case Language::ChineseTraditional: return USDToTWD(usdAmount);
    case Language::ChineseSimplified: return static_cast<float>(USDToCNY(usdAmount));
    default: return usdAmount;
    }
}

int BillingManager::USDToCNY(float usdAmount) {
    // The comparison is exact, so a listed price must arrive as the same float: 9.99 gives 68. An
    // unlisted 4.99 is computed as 29.94 and rounded up to 30.
    for (const PricePoint& p : CNY_POINTS)
        if (p.usd == usdAmount) return p.cny;
    return static_cast<int>(std::ceil(6.0f * usdAmount));
}

// Rounds up to a whole amount: 4.99 gives 149.7, then 150.
float BillingManager::USDToTWD(float usdAmount) { return std::ceil(30.0f * usdAmount); }

void BillingManager::ResetForTests() {
    _isPurchasing = false;
    _lastTransactionTime = 0.0f;
    _puchaseProductId.clear();
    _purchaseSucceed = nullptr;
    _puchaseFailed = nullptr;
    _pendingOrderId.clear();
    // The serial is advanced rather than zeroed, so time-outs already scheduled no longer match.
    ++_purchaseSerial;
}

float InAppPurchaseManager::totalPurchase() { return engine::PlayerPrefs::GetFloat(PREFS_TOTAL_PURCHASE, 0.0f); }

// Uses this class's own clock, separate from BillingManager's. It starts at -2, so even a call at
// time 0 passes the two-second guard.
bool InAppPurchaseManager::CheckCanBuy() { return !TooClose(_lastTransactionTime, MIN_TRANSACTION_INTERVAL); }

} // namespace Tolvane
