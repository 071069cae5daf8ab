#pragma once
// Sells four coin packs through the mobile services package's purchasing module,
// and EasyMobileInitializer starts that package's runtime. The module of this
// build has no products and never completes a purchase (engine::MobileServices).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class IAPManager : public engine::Script {
public:
    void PurchaseCoinPack1();
    void PurchaseCoinPack2();
    void PurchaseCoinPack3();
    void PurchaseCoinPack4();
    // The coins a pack grants (0 for any other product).
    static int CoinsOf(const std::string& productName);
    void OnPurchaseCompleted(const std::string& productName);
    void OnPurchaseFailed(const std::string& productName);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _tokens;
};

class EasyMobileInitializer : public engine::Script {
protected:
    void Awake() override;
};
