#pragma once
// LanguageSelectionPanel: the screen that lists every language of the table, headed
// by the device-language entry, marks the current one and switches on a tap.
// LanguageSelectionSlot is one row of it: a self-localising label, an optional
// per-language font and a marker shown while the row is the chosen one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/Slot.h"

namespace Tolvane::UI {

struct LanguageFont {
    std::string language;
    // The font asset's name; the toolkit draws one font, so it is kept for the data.
    std::string font;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("language", language);
        v.Field("font", font);
    }
};

class LanguageSelectionSlot : public Slot<std::string> {
public:
    void Awake() override;
    void Set(std::string name) override;
    void OnClick();
    void SetActivate(bool on);

    // The font chosen for the row's language; empty keeps the template's.
    const std::string& font() const { return _font; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_defaultFontTerm", _defaultFontTerm);
        v.Field("_languageFonts", _languageFonts);
        v.Field("_languageLocalize", _languageLocalize);
        v.Field("_activatedGO", _activatedGO);
    }

    std::string _defaultFontTerm = "RazUzuv";
    std::vector<LanguageFont> _languageFonts;
    engine::Ref<engine::LocalizedText> _languageLocalize;
    engine::Ref<engine::GameObject> _activatedGO;
    std::string language;

private:
    std::string _font;
    engine::EventToken click_;
};

class LanguageSelectionPanel : public Panel {
public:
    static constexpr const char* TEXT_SYSTEM_LANGUAGE = "System Language";

    void Start() override;
    void OnEnable() override;
    void OnLanguageClick(const std::string& name);

    const std::vector<engine::Ref<LanguageSelectionSlot>>& languageSlots() const { return _languageSlots; }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_languageButtonPrefab", _languageButtonPrefab);
        v.Field("_layoutGroupHolderGO", _layoutGroupHolderGO);
        v.Field("_reloadScene", _reloadScene);
    }

    engine::Ref<engine::GameObject> _languageButtonPrefab;
    engine::Ref<engine::GameObject> _layoutGroupHolderGO;
    bool _reloadScene = false;

private:
    void MarkLanguage(const std::string& name);
    std::vector<engine::Ref<LanguageSelectionSlot>> _languageSlots;
};

} // namespace Tolvane::UI
