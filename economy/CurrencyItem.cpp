/*
 * Turns currency items into text, picture paths and balance changes. The text methods share
 * NumberText for the figure and take words from LocalizeUtils by the kind's name. Obtain and Spend
 * hand the item to CurrencyManager, and Obtain announces the item only once AddCurrency has
 * succeeded. The whole and fractional amounts are separate fields, which SetAmount and
 * SetFloatAmount write together.
 */
#include "economy/CurrencyItem.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "economy/CurrencyManager.h"
#include "engine/data/Resources.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_ITEM_CLASS(Tolvane::CurrencyItem, "Tolvane.CurrencyItem")
ENGINE_ITEM_CLASS(Tolvane::CoinItem, "Tolvane.CoinItem")
ENGINE_ITEM_CLASS(Tolvane::GemItem, "Tolvane.GemItem")
ENGINE_ITEM_CLASS(Tolvane::ExtraCurrencyItem, "Tolvane.ExtraCurrencyItem")

namespace Tolvane {

std::string CurrencyItem::NumberText(float value) {
    // A plain number at any size ("1000000", "4.99"), never an exponent form.
    if (!std::isfinite(value)) return "0";
    const double v = value;
    // Below 9.0e15 a whole value fits a long long exactly, so it is printed as an integer: 100
    // gives "100".
    if (std::fabs(v) < 9.0e15 && std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    // The classic locale keeps the decimal mark a '.', which the trimming below looks for.
    out.imbue(std::locale::classic());
    // Four decimals hide the float's error: 4.99 is held as about 4.98999977, prints as "4.9900"
    // and is trimmed to "4.99".
    out << std::fixed << std::setprecision(4) << v;
    std::string text = out.str();
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string CurrencyItem::ToString() const {
    return engine::Format("[CurrencyItem: itemType={0}, floatAmount={1}]", engine::EnumName(_itemType),
                          NumberText(floatAmount()));
}

std::string CurrencyItem::amountString() const {
    if (_itemType != ItemType::Money) return NumberText(floatAmount());
    if (LocalizeUtils::currentLanguage() == Language::ChineseSimplified) {
        return LocalizeUtils::GetFormat(TermCategory::Default, "${0}", NumberText(floatAmount()));
    }
    return "USD $" + NumberText(floatAmount());
}

std::string CurrencyItem::iconSprite() const {
    // Worked out once and cached; a picture found under kindName() wins over the one named after
    // the currency kind.
    if (_iconSprite.empty()) {
        const std::string byClass = "Sprites/Items/" + kindName();
        _iconSprite = engine::Resources::Exists(byClass) ? byClass : "Sprites/Items/" + engine::EnumName(_itemType);
    }
    return _iconSprite;
}

void CurrencyItem::SetAmount(int value) {
    if (value < 0) return;
    _amount = value;
    _floatAmount = static_cast<float>(value);
}

bool CurrencyItem::Obtain() {
    if (!CurrencyManager::AddCurrency(*this)) return false;
    obtained.Raise(this);
    return true;
}

bool CurrencyItem::Obtain(std::string_view eventName) {
    if (!CurrencyManager::AddCurrency(*this, eventName)) return false;
    obtained.Raise(this);
    return true;
}

void CurrencyItem::Spend(std::function<void()> onSucceed, std::function<void()> onFailed) {
    CurrencyManager::SpendCurrency(*this, std::move(onSucceed), std::move(onFailed));
}

float CurrencyItem::floatAmount() const {
    // A positive fractional amount wins; with 0 there and a whole amount of 5 the result is 5.0.
    if (_floatAmount > 0) return _floatAmount;
    if (_amount > 0) return static_cast<float>(_amount);
    return _floatAmount;
}

std::string CurrencyItem::amountFullString() const {
    if (_itemType == ItemType::Money) return amountString();
    const std::string word = LocalizeUtils::GetPlural(TermCategory::Shop, engine::EnumName(_itemType), amount());
    // The phrase for a rewarded video leaves out the number.
    if (_itemType == ItemType::RewardedVideo) return LocalizeUtils::GetFormat(TermCategory::Default, "{0}", word);
    return LocalizeUtils::GetFormat(TermCategory::Default, "{0} {1}", NumberText(floatAmount()), word);
}

std::string CurrencyItem::typeLocalizedString() const {
    return LocalizeUtils::GetPlural(TermCategory::Shop, engine::EnumName(_itemType), SaturatedAmount(floatAmount()));
}

void CurrencyItem::AddFloatAmount(float value) { SetFloatAmount(_floatAmount + value); }

void CurrencyItem::SetFloatAmount(float value) {
    _floatAmount = value;
    _amount = SaturatedAmount(value);
}

} // namespace Tolvane
