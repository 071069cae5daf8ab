#pragma once
// SettingDropdownPanel: the settings screen as three drop-down lists (quality, music,
// sound). Like SettingPanel it keeps no state: a choice calls the settings service and
// each list follows the service's change events; it is shown and hidden only through
// SettingManager::uiToggled.
#include "engine/core/Event.h"
#include "engine/gui/Dropdown.h"
#include "services/settings/SettingManager.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class SettingDropdownPanel : public SingletonPanel<SettingDropdownPanel> {
public:
    void Init() override;
    void Reset() override;
    void OnBackClick() override;
    // Fills the lists: the qualities in their order (entry = the setting's number),
    // then "Off" and "On" for music and sound.
    virtual void InitDropdown();
    virtual void OnDefaultClick();
    void Start() override;
    // Fills the lists again (their entries are translated) and selects the service's values.
    void RefreshValues();

    void SetGraphicsSettings(SettingManager::GraphicsSetting setting);
    void SetMusicSetting(bool on);
    void SetAudioSetting(bool on);

    void OnGraphicsDropdownSelect(int index);
    void OnMusicDropdownSelect(int index);
    void OnAudioDropdownSelect(int index);

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_graphicsSettingDropdown", _graphicsSettingDropdown);
        v.Field("_musicSettingDropdown", _musicSettingDropdown);
        v.Field("_audioSettingDropdown", _audioSettingDropdown);
    }

    engine::Ref<engine::Dropdown> _graphicsSettingDropdown;
    engine::Ref<engine::Dropdown> _musicSettingDropdown;
    engine::Ref<engine::Dropdown> _audioSettingDropdown;

private:
    engine::EventTokenList tokens_;
};

} // namespace Tolvane::UI
