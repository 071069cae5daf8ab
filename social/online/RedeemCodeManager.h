#pragma once
// Redeem codes: RedeemCodeManager shows the code dialog, asks the server about a
// code, refuses a reusable code this device already redeemed, grants the checked
// items and reports the redemption. RedeemCodeButton opens the dialog, behind a
// gesture of three quick taps while it is hidden.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/data/Value.h"

class RedeemCodeManager {
public:
    static constexpr int NUM_CHR_REDEEM_CODE = 12;
    static constexpr std::string_view PREFS_USED_CODES = "RedeemCodeUsedCodes";
    static constexpr std::string_view TERM_TITLE = "Redeem";
    static constexpr std::string_view TERM_CONTENT = "Code:";
    static constexpr std::string_view TERM_PLACEHOLDER = "Enter Your Redeem Code";
    static constexpr std::string_view TERM_FAILED = "Redeem Failed";
    static constexpr std::string_view TERM_NOT_FOUND = "No redeem code found.";
    static constexpr std::string_view TERM_ALREADY_REDEEMED = "Redeem code has already redeemed.";

    static void CheckShow();
    static void Show();
    static void OnRedeemCodeConfirm(std::string_view code);
    // `code` is the upper-case code of the request this reply answers.
    static void OnRedeemCodeSucceed(const Tolvane::ValueTable* reply, const std::string& code);
    static void OnRedeemCodeReturnFailed(const std::optional<std::string>& text);
    // 1 to 12 ASCII letters and digits: the only codes that go into a request path.
    static bool IsValidCode(std::string_view code);

    static const std::string& enteredCode() { return _enteredCode; }
    static void ResetForTests();

private:
    static void ShowFailed(std::string_view content);
    static inline std::string _enteredCode;
    static inline float _lastCheckShowTime = 0.0f;
    static inline int _checkShownCount = 0;
};

namespace Tolvane::UI {

class RedeemCodeButton : public engine::Script {
public:
    bool _isHidden = true;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_isHidden", _isHidden); }
    void OnClick();

protected:
    void Awake() override;

private:
    engine::EventToken _clickToken;
};

} // namespace Tolvane::UI
