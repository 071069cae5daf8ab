/*
 * Carries a typed code from the dialog to the granted items. Show opens the dialog, its
 * confirmation reaches OnRedeemCodeConfirm, and a code that passes the check goes to the server;
 * the reply then ends in the success or the failure handler. The activity indicator started with
 * the request is stopped by both handlers. Codes this device has used are kept in the preferences
 * in upper case, and the remaining statics hold the last code and the tap count.
 */
#include "social/online/RedeemCodeManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/platform/ActivityIndicator.h"
#include "engine/platform/AnalyticsService.h"
#include "foundation/data/DataUtils.h"
#include "foundation/debug/DebugUtils.h"
#include "services/localization/LocalizeUtils.h"
#include "services/prefs/PlayerPrefsX.h"
#include "social/online/ServerManager.h"
#include "social/online/ServerRewards.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::RedeemCodeButton, "Tolvane.UI.RedeemCodeButton", engine::Script)

using Tolvane::LocalizeUtils;
using Tolvane::ValueTable;
using Tolvane::UI::Message;
using Tolvane::UI::MessageFormat;

namespace {
// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold.
std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The reply's fields are decimal texts; a value that is not text reads as 0.
int TextInt(const ValueTable& table, std::string_view key) {
    // A missing key also gives 0, so a reward entry without an "id" is still passed on, with id 0.
    const Tolvane::Value* v = table.Find(key);
    const std::string* text = v ? v->AsString() : nullptr;
    return text ? Tolvane::DataUtils::GetInt(*text, 0) : 0;
}
} // namespace

void RedeemCodeManager::CheckShow() {
    const float now = engine::Time::realtimeSinceStartup();
    if (now < _lastCheckShowTime + 1.0f) {
        ++_checkShownCount;
    } else {
        _checkShownCount = 1;
    }
    _lastCheckShowTime = now;
    if (_checkShownCount > 2) {
        Show();
        // Starting again from zero means another three taps are needed to open the dialog a second
        // time.
        _checkShownCount = 0;
    }
}

void RedeemCodeManager::Show() {
    auto message = std::make_shared<Message>();
    message->format = MessageFormat::Input;
    message->title = LocalizeUtils::Get(TERM_TITLE);
    message->content = LocalizeUtils::Get(TERM_CONTENT);
    message->inputPlaceholderString = LocalizeUtils::Get(TERM_PLACEHOLDER);
    message->inputConfirmCallback = [](const std::string& code) { OnRedeemCodeConfirm(code); };
    message->inputValidationData = Tolvane::UI::InputFieldValidationData(
        NUM_CHR_REDEEM_CODE, engine::InputField::CharacterValidation::Alphanumeric, engine::InputField::InputType::Standard,
        engine::InputField::TouchScreenKeyboardType::Default);
    message->Show();
}

// Repeats the dialog's own limits because OnRedeemCodeConfirm is public and can be called with any
// text.
bool RedeemCodeManager::IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > static_cast<std::size_t>(NUM_CHR_REDEEM_CODE)) return false;
    // Explicit ranges instead of isalnum, whose answer depends on the locale.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void RedeemCodeManager::ShowFailed(std::string_view content) {
    auto message = std::make_shared<Message>();
    message->format = MessageFormat::Notice;
    message->title = LocalizeUtils::Get(TERM_FAILED);
    message->content = LocalizeUtils::Get(content);
    message->Show();
}

void RedeemCodeManager::OnRedeemCodeConfirm(std::string_view code) {
    // A code goes into the request path: anything but plain letters and digits is
    // refused here, before a request exists.
    if (!IsValidCode(code)) {
        engine::Log::Warning("RedeemCodeManager - a code that is not 1 to {0} letters and digits was refused", NUM_CHR_REDEEM_CODE);
        ShowFailed(TERM_NOT_FOUND);
        return;
    }
    engine::Log::Info("OnRedeemCodeConfirm{0}", code);
    engine::ActivityIndicator::StartActivityIndicator();
    // Upper case makes "abc1" and "ABC1" the same code in the used list. The request path still
    // carries the code as it was typed.
    _enteredCode = Upper(code);
    // The reply handler captures this copy, so a reply is matched with its own code even if
    // another one has been entered since.
    const std::string requestCode = _enteredCode;
    Tolvane::ServerManager::Get(
        "redeem/" + engine::HttpClient::EscapeSegment(code),
        Tolvane::ServerManager::TableSucceed([requestCode](const ValueTable* reply) { OnRedeemCodeSucceed(reply, requestCode); }),
        Tolvane::ServerManager::TextFailed([](const std::optional<std::string>& text) { OnRedeemCodeReturnFailed(text); }));
}

void RedeemCodeManager::OnRedeemCodeSucceed(const ValueTable* reply, const std::string& code) {
    // Stopped first so that none of the early returns below leaves the indicator running.
    engine::ActivityIndicator::StopActivityIndicator();
    const Tolvane::Value* rewardsValue = reply ? reply->Find("rewards") : nullptr;
    const Tolvane::ValueList* rewards = rewardsValue ? rewardsValue->AsList() : nullptr;
    // Past this line reply is known to be non-null, since a list can only have come out of it. A
    // reply without a reward list ends here with no dialog, whereas an empty list is answered as
    // an unknown code.
    if (!rewards) return;
    if (rewards->empty()) {
        ShowFailed(TERM_NOT_FOUND);
        return;
    }
    const Tolvane::Value* reusable = reply->Find("reusable");
    if (reusable && reusable->AsString() && *reusable->AsString() == "1") {
        std::vector<std::string> used = Tolvane::PlayerPrefsX::GetStringArray(PREFS_USED_CODES);
        if (std::find(used.begin(), used.end(), code) != used.end()) {
            ShowFailed(TERM_ALREADY_REDEEMED);
            return;
        }
        // Saved before the items are granted, so a second reply for the same code finds it in the
        // list and grants nothing.
        used.push_back(code);
        Tolvane::PlayerPrefsX::SetStringArray(PREFS_USED_CODES, used);
    }
    for (const Tolvane::Value& entry : *rewards) {
        const ValueTable* table = entry.AsTable();
        if (!table) {
            // One malformed entry does not cost the player the others.
            engine::Log::Warning("RedeemCodeManager - a reward that is not a table was skipped");
            continue;
        }
        Tolvane::DebugUtils::Log(entry.ToString());
        auto item = Tolvane::ServerRewards::ReadItem(TextInt(*table, "type"), TextInt(*table, "amount"), TextInt(*table, "id"),
                                                     "RedeemCodeManager");
        // ReadItem may return nothing for an entry; such a reward is passed over.
        if (item) item->Obtain();
    }
    engine::AnalyticsParams params;
    params.Add("code", code);
    engine::AnalyticsService::SendCustom("redeem_code", &params);
}

void RedeemCodeManager::OnRedeemCodeReturnFailed(const std::optional<std::string>& text) {
    // The server's text is used as the term to look up for the notice.
    ShowFailed(text.value_or(""));
    engine::ActivityIndicator::StopActivityIndicator();
}

void RedeemCodeManager::ResetForTests() {
    _enteredCode.clear();
    _lastCheckShowTime = 0.0f;
    _checkShownCount = 0;
}

namespace Tolvane::UI {

void RedeemCodeButton::Awake() {
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
        // The token is a member so that the subscription belongs to this button, whose pointer the
        // lambda captures.
        _clickToken = button->onClick.Subscribe([this] { OnClick(); });
    }
}

void RedeemCodeButton::OnClick() {
    if (_isHidden) {
        RedeemCodeManager::CheckShow();
    } else {
        RedeemCodeManager::Show();
    }
}

} // namespace Tolvane::UI
