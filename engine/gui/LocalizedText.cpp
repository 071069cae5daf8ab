/*
 * Shows the translation of a term in the Text on the same object. Setting a term, enabling the
 * component and a language change all end in Refresh, which overwrites the Text's string.
 */
#include "engine/gui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Text.h"
#include "engine/platform/Localization.h"

ENGINE_REGISTER_TYPE(engine::LocalizedText, "engine.LocalizedText", engine::Script)

namespace engine {

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    Refresh();
}

void LocalizedText::Refresh() {
    // An empty term leaves whatever the Text already shows.
    if (term_.empty()) return;
    auto* text = gameObject()->GetComponent<Text>();
    if (!text) return;
    if (auto translated = Localization::Translate(term_)) {
        text->text = std::move(*translated);
        return;
    }
    // "Category/term" without a translation falls back to the bare term, never the key.
    const std::size_t slash = term_.find('/');
    // Cuts at the first slash only: "Menu/Start/Now" becomes "Start/Now".
    const std::string bare = slash == std::string::npos ? term_ : term_.substr(slash + 1);
    text->text = Localization::Translate(bare).value_or(bare);
}

void LocalizedText::OnEnable() {
    languageToken_ = Localization::languageChanged().Subscribe([this] { Refresh(); });
    // Catches up with a language change that came while the component was disabled and
    // unsubscribed.
    Refresh();
}

void LocalizedText::OnDisable() { languageToken_.Release(); }

void LocalizedText::VisitFields(FieldVisitor& v) {
    v.Field("term", term_);
    v.Field("secondaryTerm", secondaryTerm);
}

} // namespace engine
