/*
 * Records the flags and purchase requests of the services in one shared state. The state goes back
 * to defaults each time the engine initialises, so both init calls are needed again after that.
 */
#include "engine/platform/MobileServices.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct State {
    bool initialized = false;
    bool purchasing = false;
    std::vector<std::string> products;
    std::vector<std::string> requests;
};
State& S() {
    static State s;
    return s;
}
[[maybe_unused]] const bool hooked = [] {
    Engine::initialized().Subscribe([] { S() = State{}; }).Detach();
    return true;
}();
} // namespace

bool MobileServices::isInitialized() { return S().initialized; }
void MobileServices::Init() { S().initialized = true; }
void MobileServices::InitPurchasing() { S().purchasing = true; }
bool MobileServices::isPurchasingInitialized() { return S().purchasing; }
// The reference is to the live list, not a snapshot; nothing here adds to it.
const std::vector<std::string>& MobileServices::productNames() { return S().products; }
void MobileServices::Purchase(std::string_view productName) { S().requests.emplace_back(productName); }
const std::vector<std::string>& MobileServices::purchaseRequests() { return S().requests; }
void MobileServices::ResetForTests() { S() = State{}; }

} // namespace engine
