/*
 * Drives a settings screen of three drop-down lists, with values flowing both ways between the
 * lists and SettingManager. A choice goes from a select handler to the service, and the service's
 * change events come back through the setters, which move a list without raising its own event.
 * Init makes the subscriptions and Reset drops them. Start fills the lists and then selects the
 * present values, and a language change does both again.
 */
#include "ui/SettingDropdownPanel.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/Localization.h"
#include "services/localization/LocalizeUtils.h"
#include "ui/SettingPanel.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::SettingDropdownPanel, "Tolvane.UI.SettingDropdownPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnBackClick), ENGINE_METHOD(InitDropdown), ENGINE_METHOD(OnDefaultClick),
                     ENGINE_METHOD(OnGraphicsDropdownSelect), ENGINE_METHOD(OnMusicDropdownSelect),
                     ENGINE_METHOD(OnAudioDropdownSelect))

namespace Tolvane::UI {

using GraphicsSetting = SettingManager::GraphicsSetting;

namespace {
// The order must equal the numeric values of GraphicsSetting: a choice is looked up here by index,
// while SetGraphicsSettings selects an entry by casting the setting to int.
constexpr GraphicsSetting QUALITIES[] = {GraphicsSetting::Fastest, GraphicsSetting::Fast, GraphicsSetting::Good,
                                         GraphicsSetting::Best};

// Selecting silently keeps a value that came from the service from being sent back to it as a new
// choice. An unset list is skipped.
void Select(engine::Ref<engine::Dropdown>& list, int index) {
    if (engine::Dropdown* d = list.Get()) d->SetValueWithoutNotify(index);
}
} // namespace

void SettingDropdownPanel::Init() {
    // The base initialisation is replaced: the screen follows the service, not the app state.
    tokens_.Clear();
    detail::FollowSettingsService(this, tokens_);
    const engine::Ref<SettingDropdownPanel> self(this);
    // Entries are translated terms, so a language change fills the lists again.
    tokens_ += engine::Localization::languageChanged().Subscribe([self] {
        if (SettingDropdownPanel* p = self.Get()) p->RefreshValues();
    });
}

void SettingDropdownPanel::Reset() {
    tokens_.Clear();
    // The service holds this callback itself, outside tokens_, so clearing the tokens does not
    // remove it.
    SettingManager::isSettingPanelShown = nullptr;
}

void SettingDropdownPanel::Start() { RefreshValues(); }

// The order matters: InitDropdown clears the entries, so the selections have to be set after it.
void SettingDropdownPanel::RefreshValues() {
    InitDropdown();
    SetGraphicsSettings(SettingManager::currentGraphicsSetting());
    SetMusicSetting(SettingManager::isMusicEnabled());
    SetAudioSetting(SettingManager::isSoundEnabled());
}

void SettingDropdownPanel::InitDropdown() {
    if (engine::Dropdown* d = _graphicsSettingDropdown.Get()) {
        d->ClearOptions();
        std::vector<std::string> names;
        for (GraphicsSetting s : QUALITIES)
            names.push_back(LocalizeUtils::Get(TermCategory::Setting, SettingPanel::GraphicsName(s)));
        d->AddOptions(names);
    }
    // "Off" comes first so that index 0 means false and index 1 means true, which the music and
    // sound setters and select handlers rely on.
    const std::vector<std::string> offOn = {LocalizeUtils::Get(TermCategory::Setting, "Off"),
                                            LocalizeUtils::Get(TermCategory::Setting, "On")};
    for (engine::Ref<engine::Dropdown>* list : {&_musicSettingDropdown, &_audioSettingDropdown}) {
        if (engine::Dropdown* d = list->Get()) {
            d->ClearOptions();
            d->AddOptions(offOn);
        }
    }
}

void SettingDropdownPanel::SetGraphicsSettings(GraphicsSetting setting) {
    Select(_graphicsSettingDropdown, static_cast<int>(setting));
}
void SettingDropdownPanel::SetMusicSetting(bool on) { Select(_musicSettingDropdown, on ? 1 : 0); }
void SettingDropdownPanel::SetAudioSetting(bool on) { Select(_audioSettingDropdown, on ? 1 : 0); }

void SettingDropdownPanel::OnGraphicsDropdownSelect(int index) {
    // An index outside the qualities (a list edited by hand) is not a setting.
    if (index < 0 || index >= static_cast<int>(std::size(QUALITIES))) return;
    SettingManager::SetGraphicsQuality(QUALITIES[index]);
}
void SettingDropdownPanel::OnMusicDropdownSelect(int index) { SettingManager::ToggleMusic(index > 0); }
void SettingDropdownPanel::OnAudioDropdownSelect(int index) { SettingManager::ToggleSound(index > 0); }

void SettingDropdownPanel::OnDefaultClick() { detail::RestoreDefaultSettings(); }

void SettingDropdownPanel::OnBackClick() { SettingManager::ToggleUI(false); }

} // namespace Tolvane::UI
