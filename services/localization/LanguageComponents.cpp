/*
 * Applies the language when objects wake or start: one component sets the current language,
 * guarded by a stored preference, and the other places its object by the language in force.
 */
#include "services/localization/LanguageComponents.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_TYPE(Tolvane::LanguageChanger, "Tolvane.LanguageChanger", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::LanguagePositioner, "Tolvane.LanguagePositioner", engine::Script)

namespace Tolvane {

void LanguageChanger::Awake() {
    if (_setOnlyOnce) {
        if (engine::PlayerPrefs::GetInt(PREF_LANGUAGE_CHANGED, 0) == 1) return;
        // Stored before the _followScriptingSymbol test, so a run that leaves the language alone
        // also counts as the one time.
        engine::PlayerPrefs::SetInt(PREF_LANGUAGE_CHANGED, 1);
    }
    if (_followScriptingSymbol) return;
    LocalizeUtils::SetLanguage(_lanuage);
}

void LanguageChanger::VisitFields(engine::FieldVisitor& v) {
    v.Field("_followScriptingSymbol", _followScriptingSymbol);
    v.Field("_lanuage", _lanuage);
    v.Field("_setOnlyOnce", _setOnlyOnce);
}

void LanguagePosition::VisitFields(engine::FieldVisitor& v) {
    v.Field("language", language);
    v.Field("localPosition", localPosition);
}

// Reads the language at the call and does not listen for changes, so call it again after a switch.
// With duplicate entries the first one wins.
void LanguagePositioner::Reposition() {
    const Language current = LocalizeUtils::currentLanguage();
    for (const auto& entry : languagePositions) {
        if (entry.language != current) continue;
        transform()->SetLocalPosition(entry.localPosition);
        return;
    }
}

void LanguagePositioner::VisitFields(engine::FieldVisitor& v) { v.Field("languagePositions", languagePositions); }

} // namespace Tolvane
