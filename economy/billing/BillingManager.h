#pragma once
// The real-money request wrapper in front of the publisher SDK: refuses a
// request that follows the previous one too closely (a double tap), keeps one
// purchase open at a time with its own order id and callbacks, shows the
// loading overlay while the store works, and runs exactly one of the open
// purchase's callbacks, once, when the SDK's pay reply for its order comes
// back or when no reply came within PURCHASE_TIMEOUT. Also formats prices and
// converts dollar prices into the price points of the two Chinese languages.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "services/localization/LocalizeUtils.h"

namespace Tolvane {

class BillingManager {
public:
    static constexpr float MIN_TRANSACTION_INTERVAL = 2.0f;
    // Seconds of real time a purchase waits for the SDK's reply before it fails.
    static constexpr float PURCHASE_TIMEOUT = 60.0f;

    static inline engine::Event<const std::string&> purchaseRestored;
    static inline engine::Event<> productDataReceived;

    static bool isPurchasing() { return _isPurchasing; }
    // The order id of the open purchase ("" when none).
    static const std::string& pendingOrderId();

    static void Purchase(const std::string& productId, std::function<void()> succeedCallback,
                         std::function<void()> failedCallback);
    static void RetryPurchase();
    // Settle the open purchase (nothing when none is open).
    static void OnPurchaseSucceed();
    static void OnPurchaseFailed();
    // The SDK's pay reply: a success only when it says so for the open order.
    static void OnPayResult(const std::string& msg);
    static bool CheckCanBuy();

    static std::string PriceToPriceString(std::string_view currencyCode, std::string_view priceString);
    static std::string PriceToPriceString(std::string_view currencyCode, double price);
    static std::string GetProductPriceString(std::string_view productId, std::string_view defaultString);
    static std::string GetProductMultipliedPriceString(std::string_view, float) { return {}; }
    static double GetProductPrice(std::string_view, double defaultValue) { return defaultValue; }
    static double GetProductMultipliedPrice(std::string_view, float multiplier) { return 0.0 * multiplier; }
    static std::string GetProductTitle(std::string_view) { return {}; }
    static std::string GetProductCurrencyCode(std::string_view) { return {}; }
    // In the current language, or in the one given.
    static std::string USDToLocalizedCurrencyString(float usdAmount);
    static std::string USDToLocalizedCurrencyString(float usdAmount, Language language);
    static float USDToLocalizedCurrency(float usdAmount);
    static float USDToLocalizedCurrency(float usdAmount, Language language);
    static int USDToCNY(float usdAmount);
    static float USDToTWD(float usdAmount);

    // Forgets the open purchase and the guard (tests: a new process).
    static void ResetForTests();

private:
    static void Settle(bool succeeded);

    static inline bool _isPurchasing = false;
    static inline float _lastTransactionTime = 0.0f;
    static inline std::string _pendingOrderId;
    static inline int _purchaseSerial = 0;
    static inline std::string _puchaseProductId;
    static inline std::function<void()> _purchaseSucceed;
    static inline std::function<void()> _puchaseFailed;
};

// An older wrapper with the same guard and price texts; nothing in the game calls it.
class InAppPurchaseManager {
public:
    static constexpr std::string_view PREFS_TOTAL_PURCHASE = "BillingTotalPurchase";
    static constexpr float MIN_TRANSACTION_INTERVAL = 2.0f;

    static float totalPurchase();
    static bool CheckCanBuy();
    static void RestorePurchase(std::function<void()>, std::function<void()>) {}
    static bool HasProduct(std::string_view) { return false; }
    static std::string PriceToPriceString(std::string_view code, std::string_view price) {
        return BillingManager::PriceToPriceString(code, price);
    }
    static std::string PriceToPriceString(std::string_view code, double price) {
        return BillingManager::PriceToPriceString(code, price);
    }
    static std::string GetProductPriceString(std::string_view, float) { return {}; }
    static void ResetForTests() { _lastTransactionTime = -2.0f; }

private:
    static inline float _lastTransactionTime = -2.0f;
};

} // namespace Tolvane
