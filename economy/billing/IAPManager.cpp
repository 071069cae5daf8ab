/*
 * Sells four coin packs through the mobile services and adds the coins when a purchase completes.
 * Each purchase method only sends a product name; the result comes back through events that are
 * subscribed while the script is enabled, and CoinsOf turns the name into coins. A second small
 * script initialises the services on Awake.
 */
#include "economy/billing/IAPManager.h"

#include "economy/CurrencyManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/MobileServices.h"

ENGINE_REGISTER_TYPE(IAPManager, "IAPManager", engine::Script, ENGINE_METHOD(PurchaseCoinPack1),
                     ENGINE_METHOD(PurchaseCoinPack2), ENGINE_METHOD(PurchaseCoinPack3),
                     ENGINE_METHOD(PurchaseCoinPack4))
ENGINE_REGISTER_TYPE(EasyMobileInitializer, "EasyMobileInitializer", engine::Script)

void IAPManager::Start() {
    engine::MobileServices::InitPurchasing();
    for (const std::string& name : engine::MobileServices::productNames()) engine::Log::Info("Product name: {0}", name);
}

void IAPManager::OnEnable() {
    // The handlers hold a Ref and check it, so an event that arrives after the script is destroyed
    // is dropped.
    engine::Ref<IAPManager> self(this);
    _tokens += engine::MobileServices::purchaseCompleted.Subscribe([self](const std::string& p) {
        if (IAPManager* m = self.Get()) m->OnPurchaseCompleted(p);
    });
    _tokens += engine::MobileServices::purchaseFailed.Subscribe([self](const std::string& p) {
        if (IAPManager* m = self.Get()) m->OnPurchaseFailed(p);
    });
}

// Pairs with OnEnable; without it, each disable and enable would add another pair of handlers and
// a completed pack would grant its coins more than once.
void IAPManager::OnDisable() { _tokens.Clear(); }

// The product names here must match those in CoinsOf exactly, or a completed purchase grants
// nothing.
void IAPManager::PurchaseCoinPack1() { engine::MobileServices::Purchase("Coin Pack 1"); }
void IAPManager::PurchaseCoinPack2() { engine::MobileServices::Purchase("Coin Pack 2"); }
void IAPManager::PurchaseCoinPack3() { engine::MobileServices::Purchase("Coin Pack 3"); }
void IAPManager::PurchaseCoinPack4() { engine::MobileServices::Purchase("Coin Pack 4"); }

int IAPManager::CoinsOf(const std::string& productName) {
    if (productName == "Coin Pack 1") return 500;
    if (productName == "Coin Pack 2") return 1050;
    if (productName == "Coin Pack 3") return 2600;
    if (productName == "Coin Pack 4") return 5500;
    // Zero marks a name that is not a coin pack, which lets OnPurchaseCompleted pass over other
    // products.
    return 0;
}

void IAPManager::OnPurchaseCompleted(const std::string& productName) {
    const int coins = CoinsOf(productName);
    if (coins == 0) return;
    engine::Log::Info("Sample_Product was purchased. The user should be granted it now.");
    Tolvane::CurrencyManager::AddCoins(coins);
}

void IAPManager::OnPurchaseFailed(const std::string& productName) {
    engine::Log::Info("The purchase of product {0} has failed.", productName);
}

void EasyMobileInitializer::Awake() {
    // The check keeps a further instance of this script from initialising the services again.
    if (!engine::MobileServices::isInitialized()) engine::MobileServices::Init();
}
