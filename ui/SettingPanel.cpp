/*
 * Connects the label-and-button settings screen to SettingManager and NotificationsManager. A
 * click only calls a service; the label changes when that service's event reaches the matching
 * setter, so a change made elsewhere shows up in the same way. Init subscribes, Start shows the
 * present values once, and Reset ends the subscriptions. The routine that restores the defaults
 * also serves the drop-down screen, and SettingButton turns clicks on a button into a toggle of
 * the screen.
 */
#include "ui/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/platform/Localization.h"
#include "services/localization/LocalizeUtils.h"
#include "services/notifications/NotificationsManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::SettingPanel, "Tolvane.UI.SettingPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnBackClick), ENGINE_METHOD(OnDefaultClick), ENGINE_METHOD(OnGraphicsHigherClick),
                     ENGINE_METHOD(OnGraphicsLowerClick), ENGINE_METHOD(OnMusicToggleClick),
                     ENGINE_METHOD(OnAudioToggleClick), ENGINE_METHOD(OnNotificationToggleClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::SettingButton, "Tolvane.UI.SettingButton", engine::Script)

namespace Tolvane::UI {

using GraphicsSetting = SettingManager::GraphicsSetting;

// The result is both the text this panel shows and the localization term the drop-down screen
// looks up, so renaming a level here also changes that key.
const char* SettingPanel::GraphicsName(GraphicsSetting setting) {
    switch (setting) {
    case GraphicsSetting::Fastest: return "Fastest";
    case GraphicsSetting::Fast: return "Fast";
    case GraphicsSetting::Good: return "Good";
    case GraphicsSetting::Best: return "Best";
    }
    // Reached when the value matches none of the cases, for example a number cast to the enum.
    return "Good";
}

void SettingPanel::Init() {
    // The base initialisation is replaced: the screen follows the service, not the app state.
    tokens_.Clear();
    detail::FollowSettingsService(this, tokens_);
    const engine::Ref<SettingPanel> self(this);
    // Notifications belong to another service, so FollowSettingsService does not cover this label
    // and it needs its own subscription.
    tokens_ += NotificationsManager::toggled.Subscribe([self](bool on) {
        if (SettingPanel* p = self.Get()) p->SetNotificationSetting(on);
    });
    // The on/off values are looked up when set, so a language change sets them again;
    // the engine's event also covers a switch to the device language.
    tokens_ += engine::Localization::languageChanged().Subscribe([self] {
        if (SettingPanel* p = self.Get()) p->RefreshValues();
    });
}

void SettingPanel::Reset() {
    tokens_.Clear();
    // tokens_ does not hold this callback, so it has to be cleared separately.
    SettingManager::isSettingPanelShown = nullptr;
}

void SettingPanel::Start() { RefreshValues(); }

void SettingPanel::RefreshValues() {
    SetGraphicsSettings(SettingManager::currentGraphicsSetting());
    SetMusicSetting(SettingManager::isMusicEnabled());
    SetAudioSetting(SettingManager::isSoundEnabled());
    SetNotificationSetting(NotificationsManager::isEnabled());
}

void SettingPanel::SetGraphicsSettings(GraphicsSetting setting) {
    // The level's own name in every language.
    if (engine::Text* t = _graphicsSettingText.Get()) t->text = GraphicsName(setting);
}

void SettingPanel::SetOnOff(engine::Ref<engine::Text>& label, bool on) {
    if (engine::Text* t = label.Get()) t->text = LocalizeUtils::Get(TermCategory::Setting, on ? "On" : "Off");
}

void SettingPanel::SetMusicSetting(bool on) { SetOnOff(_musicSettingText, on); }
void SettingPanel::SetAudioSetting(bool on) { SetOnOff(_audioSettingText, on); }
void SettingPanel::SetNotificationSetting(bool on) { SetOnOff(_notificationSettingText, on); }

void SettingPanel::OnGraphicsHigherClick() { SettingManager::SetHigherGraphicsQuality(); }
void SettingPanel::OnGraphicsLowerClick() { SettingManager::SetLowerGraphicsQuality(); }
void SettingPanel::OnMusicToggleClick() { SettingManager::ToggleMusic(); }
void SettingPanel::OnAudioToggleClick() { SettingManager::ToggleSound(); }
void SettingPanel::OnNotificationToggleClick() { NotificationsManager::Toggle(); }

// Passing true sets a fixed state, so a second press leaves music and sound on instead of flipping
// them.
void detail::RestoreDefaultSettings() {
    SettingManager::SetDefaultGraphicsQuality();
    SettingManager::ToggleMusic(true);
    SettingManager::ToggleSound(true);
}

void SettingPanel::OnDefaultClick() { detail::RestoreDefaultSettings(); }

void SettingPanel::OnBackClick() { SettingManager::ToggleUI(false); }

void SettingButton::Awake() {
    // click_ holds the subscription as a member of the script; an object without a Button gets
    // none.
    if (auto* b = GetComponent<engine::Button>())
        click_ = b->onClick.Subscribe([self = engine::Ref<SettingButton>(this)] {
            if (SettingButton* s = self.Get()) s->OnClick();
        });
}

} // namespace Tolvane::UI
