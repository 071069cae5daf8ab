/*
 * Runs the SDK's start-up as a chain of replies. Start creates the bridge and subscribes; a good
 * init reply triggers the login and the ad setup, and a good login reply triggers the role report.
 * A failed reply ends its step, so nothing that depends on it runs. Pay replies go straight on to
 * BillingManager.
 */
#include "economy/sdk/VetriskLoader.h"

#include <nlohmann/json.hpp>

#include "economy/CurrencyManager.h"
#include "economy/VetriskManager.h"
#include "economy/ads/VetriskAdsAgent.h"
#include "economy/billing/BillingManager.h"
#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/game/ProgressionHooks.h"
#include "services/state/StateManager.h"
#include "ui/PanelManager.h"

ENGINE_REGISTER_TYPE(VetriskLoader, "VetriskLoader", engine::Script)

namespace {
// Returns the text with its quotes and escapes, so a quote or backslash inside an id cannot break
// the JSON built by hand below.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }
} // namespace

void VetriskLoader::Start() {
    // A duplicate loader must not subscribe, or each reply would be handled twice, for example
    // with two logins.
    if (!isInstance()) return;
    VetriskAndroid::Init();
    engine::Ref<VetriskLoader> self(this);
    // Wraps a member function as a handler that holds only a weak reference. The events are static
    // and can outlive the loader, and a message that comes after its end is dropped.
    auto on = [self](void (VetriskLoader::*handler)(const std::string&)) {
        return [self, handler](const std::string& msg) {
            if (VetriskLoader* l = self.Get()) (l->*handler)(msg);
        };
    };
    _tokens += OrlambPelluxPack::initCallback.Subscribe(on(&VetriskLoader::OnInitResult));
    _tokens += OrlambPelluxPack::loginCallback.Subscribe(on(&VetriskLoader::OnLoginResult));
    _tokens += OrlambPelluxPack::logoutCallback.Subscribe(
        [](const std::string& msg) { engine::Log::Info("VetriskLoader - Logout callback, msg={0}", msg); });
    _tokens += OrlambPelluxPack::payCallback.Subscribe(on(&VetriskLoader::OnPayResult));
    _tokens += OrlambPelluxPack::exitCallback.Subscribe(
        [](const std::string& msg) { engine::Log::Info("VetriskLoader - Exit callback, msg={0}", msg); });
    _tokens += Tolvane::UI::PanelManager::gameQuitted.Subscribe([] { VetriskAndroid::Exit(); });
}

void VetriskLoader::OnDestroy() {
    PersistentSingleton<VetriskLoader>::OnDestroy();
    _tokens.Clear();
}

// The text search finds the compact spelling at any depth, even in a reply that does not parse.
// The parse then catches other spacing, such as "result" : "fail", at the top level. Everything
// else counts as no failure, including an empty message.
bool VetriskLoader::ReportsFailure(const std::string& msg) {
    if (msg.find("\"result\":\"fail\"") != std::string::npos) return true;
    const nlohmann::json reply = nlohmann::json::parse(msg, nullptr, false);
    return reply.is_object() && reply.contains("result") && reply["result"] == "fail";
}

std::string VetriskLoader::AdsDescription() {
    using Tolvane::VetriskAdsAgent;
    // The spacing is the SDK's; every unit id is written by the JSON library.
    std::string text = "{\"banner\":[{\"unitID\":" + Quoted(VetriskAdsAgent::androidBannerAdId) +
                       ", \"type\":\"1\"}], \"interstitial\":[{\"unitID\":" +
                       Quoted(VetriskAdsAgent::androidInterstitialAdId) + ", \"type\":\"1\"}], \"reward\":[";
    for (const std::string& unit : VetriskAdsAgent::androidRewardedAdIds)
        text += "{\"unitID\":" + Quoted(unit) + ", \"type\":\"2\"},";
    // Removes the comma after the last unit. Without rewarded units the text ends in "[", nothing
    // is removed and the array stays empty.
    if (text.back() == ',') text.pop_back();
    return text + "]}";
}

int VetriskLoader::AccountCreatedSeconds() {
    const Tolvane::DateTime created =
        Tolvane::DateTimeUtils::GetPastPlayerPrefs(PREFS_ACCOUNT_CREATED_DATE_TIME).ToUniversalTime();
    // Integer division drops the fraction, so 2.5 seconds after the epoch gives 2. A date before
    // 1970 becomes 0 below.
    const std::int64_t seconds =
        (created.ticks() - Tolvane::DateTime::UNIX_EPOCH_TICKS) / Tolvane::TimeSpan::TICKS_PER_SECOND;
    return seconds < 0 ? 0 : static_cast<int>(seconds);
}

void VetriskLoader::OnInitResult(const std::string& msg) {
    if (ReportsFailure(msg)) {
        engine::Log::Error("VetriskLoader - Init failed, msg={0}", msg);
        return;
    }
    engine::Log::Info("VetriskLoader - Init succeed, msg={0}", msg);
    // The login and the ad setup are both requested here, so the ads do not wait for the login
    // reply.
    VetriskAndroid::Login();
    VetriskAndroid::InitAds(AdsDescription());
    VetriskManager::OnInitSucceed();
    Tolvane::ProgressionHooks::CheckIdleLoginToggleUI(Tolvane::StateManagement::StateManager::currentState());
}

void VetriskLoader::OnLoginResult(const std::string& msg) {
    if (ReportsFailure(msg)) {
        engine::Log::Error("VetriskLoader - Login failed");
        return;
    }
    engine::Log::Info("VetriskLoader - Login succeed");
    // Written only when missing, so the first successful login dates the account and later ones
    // keep that date. It has to come before AccountCreatedSeconds, which reads the same key.
    if (!engine::PlayerPrefs::HasKey(PREFS_ACCOUNT_CREATED_DATE_TIME))
        Tolvane::DateTimeUtils::SetPlayerPrefsToNow(PREFS_ACCOUNT_CREATED_DATE_TIME);
    OrlambPelluxVTRoleInfo role;
    role.dataType = OrlambPelluxVTRoleInfo::TYPE_ENTER_GAME;
    // The same fixed server and role ids that MakeOrder puts into an order.
    role.serverId = 1;
    role.roleId = "1";
    role.balance = Tolvane::CurrencyManager::coinCount();
    role.roleCreateTime = AccountCreatedSeconds();
    VetriskAndroid::Submit(role.getJson());
    VetriskManager::OnLoginSucceed();
}

// Passes on every reply, failures included; unlike the two handlers above it does not judge the
// result itself.
void VetriskLoader::OnPayResult(const std::string& msg) {
    engine::Log::Info("VetriskLoader - Pay callback, msg={0}", msg);
    Tolvane::BillingManager::OnPayResult(msg);
}
