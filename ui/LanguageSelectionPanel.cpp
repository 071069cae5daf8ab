/*
 * Builds one row per language and routes a row's click to the panel, which changes the language
 * and moves the marker. A row finds its panel through its parents, so rows must sit beneath it.
 * The device-language entry is a name that stands for a choice, not a real language, and is
 * resolved to a table language only when clicked.
 */
#include "ui/LanguageSelectionPanel.h"

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/platform/Localization.h"
#include "foundation/scene/GameObjectUtils.h"
#include "services/localization/LocalizeUtils.h"
#include "services/scenes/GameSceneManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::LanguageSelectionPanel, "Tolvane.UI.LanguageSelectionPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(Show), ENGINE_METHOD(OnBackClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::LanguageSelectionSlot, "Tolvane.UI.LanguageSelectionSlot", engine::Script,
                     ENGINE_METHOD(OnClick))

namespace Tolvane::UI {

void LanguageSelectionSlot::Awake() {
    if (auto* b = GetComponent<engine::Button>())
        click_ = b->onClick.Subscribe([self = engine::Ref<LanguageSelectionSlot>(this)] {
            if (LanguageSelectionSlot* s = self.Get()) s->OnClick();
        });
}

void LanguageSelectionSlot::Set(std::string name) {
    language = std::move(name);
    engine::LocalizedText* label = _languageLocalize.Get();
    if (label) label->SetTerm(LocalizeUtils::GetTerm(TermCategory::Setting, language));
    // The device-language row takes a secondary term and returns before the font search, leaving
    // _font untouched.
    if (language == LanguageSelectionPanel::TEXT_SYSTEM_LANGUAGE) {
        if (label) label->secondaryTerm = _defaultFontTerm;
        return;
    }
    // The last matching entry wins.
    for (const LanguageFont& f : _languageFonts)
        if (f.language == language) _font = f.font;
}

void LanguageSelectionSlot::OnClick() {
    if (auto* panel = GetComponentInParent<LanguageSelectionPanel>()) panel->OnLanguageClick(language);
}

void LanguageSelectionSlot::SetActivate(bool on) {
    if (engine::GameObject* g = _activatedGO.Get()) g->SetActive(on);
}

void LanguageSelectionPanel::Start() {
    std::vector<std::string> names = engine::Localization::languages();
    // Inserted at the front so that the loop makes it the first row.
    names.insert(names.begin(), TEXT_SYSTEM_LANGUAGE);
    for (const std::string& name : names) {
        engine::GameObject* row = GameObjectUtils::AddChild(_layoutGroupHolderGO.Get(), _languageButtonPrefab.Get());
        if (!row) {
            engine::Log::Error("LanguageSelectionPanel: no row template to list {0}", name);
            return;
        }
        row->SetActive(true);
        auto* slot = row->GetComponent<LanguageSelectionSlot>();
        if (!slot) {
            engine::Log::Error("LanguageSelectionPanel: the row template has no LanguageSelectionSlot");
            return;
        }
        slot->Set(name);
        _languageSlots.emplace_back(slot);
    }
    MarkLanguage(engine::Localization::currentLanguage());
}

void LanguageSelectionPanel::OnEnable() {
    // Reopened after a device-language choice, the applied language is the marked one.
    if (!_languageSlots.empty()) MarkLanguage(engine::Localization::currentLanguage());
}

void LanguageSelectionPanel::OnLanguageClick(const std::string& name) {
    if (name == TEXT_SYSTEM_LANGUAGE) {
        // Announced like any other choice, so everything that follows the language refreshes.
        const std::string best = engine::Localization::BestMatch(LocalizeUtils::systemLanguage());
        if (!best.empty()) {
            LocalizeUtils::SetLanguage(best);
        } else {
            // No table language fits the device, so the current one stays, but listeners are still
            // told.
            LocalizeUtils::languageChangedEvent().Raise();
        }
    } else {
        LocalizeUtils::SetLanguage(name);
    }
    if (_reloadScene) {
        GameSceneManager::ReloadActiveScene();
        // The name refers to the clicked row's own string, so it is not read again once a reload
        // has been asked for.
        return;
    }
    // After a device-language click this marks the device row, not the language it resolved to.
    // OnEnable later moves the marker to that language.
    MarkLanguage(name);
}

// Compares every row, so marking one clears the others, and a name with no row clears them all.
void LanguageSelectionPanel::MarkLanguage(const std::string& name) {
    for (auto& s : _languageSlots)
        if (LanguageSelectionSlot* slot = s.Get()) slot->SetActivate(slot->language == name);
}

} // namespace Tolvane::UI
