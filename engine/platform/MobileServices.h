#pragma once
// STAND-IN: the mobile services package's runtime and its purchasing module. This
// build has no store behind it: the catalogue holds no products, and a purchase is
// recorded but never completes or fails.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class MobileServices {
public:
    static bool isInitialized();
    static void Init();

    // The purchasing module.
    static void InitPurchasing();
    static bool isPurchasingInitialized();
    static const std::vector<std::string>& productNames();
    static void Purchase(std::string_view productName);
    static const std::vector<std::string>& purchaseRequests();
    static inline Event<const std::string&> purchaseCompleted;
    static inline Event<const std::string&> purchaseFailed;

    static void ResetForTests();
};

} // namespace engine
