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

namespace detail {
// What both settings screens follow: shown and hidden by the service's toggle, the
// quality, music and sound labels or lists by its change events; the screen also
// answers the service's is-shown question.
template <class P> void FollowSettingsService(P* panel, engine::EventTokenList& tokens) {
    const engine::Ref<P> self(panel);
    tokens += SettingManager::uiToggled.Subscribe([self](bool show) {
        if (P* p = self.Get()) p->Toggle(show);
    });
    tokens += SettingManager::graphicsQualityChanged.Subscribe([self](SettingManager::GraphicsSetting s) {
        if (P* p = self.Get()) p->SetGraphicsSettings(s);
    });
    tokens += SettingManager::musicToggled.Subscribe([self](bool on) {
        if (P* p = self.Get()) p->SetMusicSetting(on);
    });
    tokens += SettingManager::soundToggled.Subscribe([self](bool on) {
        if (P* p = self.Get()) p->SetAudioSetting(on);
    });
    SettingManager::isSettingPanelShown = [self] {
        P* p = self.Get();
        return p && p->isShown();
    };
}
// The defaults button of both screens: the settings asset's quality, music and sound on;
// notifications keep their state.
void RestoreDefaultSettings();
} // namespace detail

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
