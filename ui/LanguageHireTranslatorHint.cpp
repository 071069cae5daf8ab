/*
 * Shows or hides a button according to the current language and posts a notice when it is clicked.
 * Refresh runs at start and again on each language change.
 */
#include "ui/LanguageHireTranslatorHint.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "services/localization/LocalizeUtils.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::LanguageHireTranslatorHint, "Tolvane.LanguageHireTranslatorHint", engine::Script,
                     ENGINE_METHOD(OnHintClick))

namespace Tolvane {

// The callback holds a bare this pointer, so the token must be released in OnDestroy. Subscribing
// for the object's whole life, not just while enabled, lets a later language change bring a hidden
// button back.
void LanguageHireTranslatorHint::Awake() {
    languageToken_ = LocalizeUtils::languageChangedEvent().Subscribe([this] { Refresh(); });
}

void LanguageHireTranslatorHint::Refresh() {
    auto* button = _hintButton.Get();
    if (!button) return;
    const Language current = LocalizeUtils::currentLanguage();
    button->SetActive(current != Language::ChineseTraditional && current != Language::ChineseSimplified);
}

void LanguageHireTranslatorHint::OnHintClick() {
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Notice;
    // The address is joined in at click time, so a value loaded through VisitFields is the one
    // shown.
    message->content =
        "Missing your language or the translation is so horrible? We are sorry but why not consider doing it for "
        "us? We hire passionate gamers for translation. We pay cash or in-game currency, drop us an email at " +
        contactAddress;
    message->Show();
}

void LanguageHireTranslatorHint::VisitFields(engine::FieldVisitor& v) {
    v.Field("_hintButton", _hintButton);
    v.Field("contactAddress", contactAddress);
}

} // namespace Tolvane
