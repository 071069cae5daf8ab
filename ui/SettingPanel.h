#pragma once
// SettingPanel: the settings screen of labels and step buttons. It keeps no state:
// every button calls the settings service and every label follows the service's
// change events. It is shown and hidden only through SettingManager::uiToggled.
// SettingButton opens and closes it from any button.
#include "engine/core/Event.h"
#include "engine/gui/Text.h"
#include "services/settings/SettingManager.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class SettingPanel : public SingletonPanel<SettingPanel> {
public:
    void Init() override;
    void Reset() override;
    void OnBackClick() override;
    virtual void OnDefaultClick();
    void Start() override;
    // Shows the service's present values.
    void RefreshValues();

    void SetGraphicsSettings(SettingManager::GraphicsSetting setting);
    void SetMusicSetting(bool on);
    void SetAudioSetting(bool on);
    void SetNotificationSetting(bool on);

    void OnGraphicsHigherClick();
    void OnGraphicsLowerClick();
    void OnMusicToggleClick();
    void OnAudioToggleClick();
    void OnNotificationToggleClick();

    static const char* GraphicsName(SettingManager::GraphicsSetting setting);

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_graphicsSettingText", _graphicsSettingText);
        v.Field("_musicSettingText", _musicSettingText);
        v.Field("_audioSettingText", _audioSettingText);
        v.Field("_notificationSettingText", _notificationSettingText);
    }

    engine::Ref<engine::Text> _graphicsSettingText;
    engine::Ref<engine::Text> _musicSettingText;
    engine::Ref<engine::Text> _audioSettingText;
    engine::Ref<engine::Text> _notificationSettingText;

private:
    void SetOnOff(engine::Ref<engine::Text>& label, bool on);
    engine::EventTokenList tokens_;
};

class SettingButton : public engine::Script {
public:
    void Awake() override;
    void OnClick() { SettingManager::ToggleUI(); }

private:
    engine::EventToken click_;
};

} // namespace Tolvane::UI
