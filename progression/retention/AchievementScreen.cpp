/*
 * Drives the achievement rows, their claim buttons and the tab holder around four reward screens.
 * Managers sit between the parts: a click asks a manager to toggle its screen, and the manager's
 * uiToggled event moves the panel and the tabs. A row keeps a copy of its tier's info from Set,
 * claims through that copy, plays its effect and after a delay asks for the screen again, which
 * refills the rows. The holder reacts to the same events by marking the shown tab and hiding the
 * other three screens. Subscriptions are made in Init and dropped in Reset.
 */
#include "progression/retention/AchievementScreen.h"

#include <algorithm>

#include "economy/AdsManager.h"
#include "economy/shop/FirstPurchaseManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/data/TypeRegistry.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/retention/LoginRewards.h"
#include "progression/retention/RetentionCommon.h"
#include "ui/UIUtils.h"
#include "ui/scene/ToggleChildrenOneByOne.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::AchievementPanel, "Tolvane.UI.AchievementPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(Tolvane::UI::AchievementSlot, "Tolvane.UI.AchievementSlot", engine::Script,
                     ENGINE_METHOD(OnCollectClick), ENGINE_METHOD(OnRewardDoubleClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::AchievementButton, "Tolvane.UI.AchievementButton", engine::Script,
                     ENGINE_METHOD(OnClick))
ENGINE_REGISTER_TYPE(RewardSubPanel, "RewardSubPanel", Tolvane::UI::HolderPanel, ENGINE_METHOD(OnCloseClick))

namespace Tolvane::UI {

using Retention::IsActive;
using Retention::SetActive;

// --- the list ----------------------------------------------------------------------------------

void AchievementPanel::Init() {
    Panel::Init();
    _toggled = Retention::ToggleWith(this, AchievementManager::uiToggled);
}

void AchievementPanel::Reset() {
    Panel::Reset();
    _toggled.Release();
}

void AchievementPanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (!show) return;
    InitSlots(AchievementManager::achievementGroupInfos());
    // Claimable groups come first, so the list jumps to the top only when there is something to
    // claim.
    if (AchievementManager::hasReward() && _scrollRect) UIUtils::ScrollToTop(_scrollRect.Get(), 1);
}

// --- a row -------------------------------------------------------------------------------------

void AchievementSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_completedGO", _completedGO);
    v.Field("_nameText", _nameText);
    v.Field("_descriptionText", _descriptionText);
    v.Field("_progressSlider", _progressSlider);
    v.Field("_progressText", _progressText);
    v.Field("_rewardHolderTF", _rewardHolderTF);
    v.Field("_rewardCollectButtonGO", _rewardCollectButtonGO);
    v.Field("_rewardCollectDoubleButtonGO", _rewardCollectDoubleButtonGO);
    v.Field("_rewardReadyAnim", _rewardReadyAnim);
    v.Field("_rewardEffectGO", _rewardEffectGO);
}

float AchievementSlot::ProgressValue(int counter, int requirement) {
    // 3 of 10 gives 0.3, 0 of 10 is raised to 0.1 so that the bar is never empty, and 15 of 10
    // stops at 1. A requirement of 0 or less counts as met, which avoids a division by zero.
    const float value = requirement > 0 ? static_cast<float>(counter) / static_cast<float>(requirement) : 1.0f;
    return std::clamp(value, 0.1f, 1.0f);
}

void AchievementSlot::Set(AchievementGroupInfo* group) {
    // A null group or one without tiers leaves the row as it was.
    if (!group || group->tierCount() == 0) return;
    _achievementInfo = group->currentInfo();
    if (engine::Text* t = _nameText.Get()) t->text = _achievementInfo.localizedName();
    if (engine::Text* t = _descriptionText.Get()) t->text = _achievementInfo.localizedDescription();
    // The sprites of the previous fill go first, since the same list is used for the next one.
    Retention::FreeSprites(_cachedSprites);
    // Only the first item of the reward is shown; an empty reward passes an empty list.
    std::vector<SerializableItem> first;
    if (!_achievementInfo.reward.items().empty()) first.push_back(_achievementInfo.reward.items().front());
    Retention::FillRewardViews(_rewardHolderTF.Get(), first, _cachedSprites);
    if (engine::Slider* slider = _progressSlider.Get())
        slider->SetValueWithoutNotify(ProgressValue(_achievementInfo.currentCompleted(), _achievementInfo.requirement));
    // Rows can be filled again after a claim, so every state object is switched off before the
    // ones for this state come on: none while in progress, the completed mark once rewarded, the
    // animation and both buttons in between.
    SetActive(_completedGO, false);
    SetActive(_rewardEffectGO, false);
    SetActive(_rewardCollectButtonGO, false);
    SetActive(_rewardCollectDoubleButtonGO, false);
    SetActive(_rewardReadyAnim, false);
    if (!_achievementInfo.isCompleted()) return;
    if (_achievementInfo.isRewarded()) {
        SetActive(_completedGO, true);
        return;
    }
    SetActive(_rewardReadyAnim, true);
    SetActive(_rewardCollectButtonGO, true);
    SetActive(_rewardCollectDoubleButtonGO, true);
}

void AchievementSlot::AfterClaim() {
    SetActive(_rewardReadyAnim, false);
    engine::SoundManager::PlaySfx("Ding2");
    SetActive(_rewardEffectGO, true);
    SetActive(_rewardCollectButtonGO, false);
    SetActive(_rewardCollectDoubleButtonGO, false);
    // Drops an earlier pending refresh, so that only one is waiting.
    StopAllRoutines();
    // The reference is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while captures would die with this temporary lambda before the wait ends.
    StartRoutine([](engine::Ref<AchievementSlot> self) -> engine::Routine {
        co_await engine::WaitForSeconds(UPDATE_DELAY);
        if (AchievementSlot* s = self.Get()) s->UpdatePanel();
    }(engine::Ref<AchievementSlot>(this)));
}

void AchievementSlot::OnCollectClick() {
    if (IsActive(_completedGO)) return;
    _achievementInfo.Reward();
    AfterClaim();
}

void AchievementSlot::OnRewardDoubleClick() {
    if (IsActive(_completedGO)) return;
    engine::Ref<AchievementSlot> self(this);
    AdsManager::ShowRewardedVideo(AdTag::Achievement, [self] {
        AchievementSlot* s = self.Get();
        // The video can end long after the click, so the row and its state are checked again
        // before the reward is given.
        if (!s || IsActive(s->_completedGO)) return;
        s->_achievementInfo.DoubleReward();
        if ((s = self.Get())) s->AfterClaim();
    });
}

// Asks the manager rather than the panel to show the screen again; the panel's Toggle(true) then
// refills the rows.
void AchievementSlot::UpdatePanel() { AchievementManager::ToggleUI(true); }

void AchievementSlot::OnDisable() {
    // Cancels the pending refresh, which would otherwise ask for the screen again after it was
    // closed.
    StopAllRoutines();
    Retention::FreeSprites(_cachedSprites);
}

void AchievementSlot::OnDestroy() { Retention::FreeSprites(_cachedSprites); }

// --- the menu button ----------------------------------------------------------------------------

bool AchievementButton::HasBadge() const { return AchievementManager::hasReward(); }
void AchievementButton::Open() { AchievementManager::ToggleUI(true); }
// The badge's only trigger besides enabling, as this button doesn't refresh every second.
engine::Event<>* AchievementButton::BadgeChanged() const { return &AchievementManager::achievementChanged; }

} // namespace Tolvane::UI

// --- the tab holder -------------------------------------------------------------------------------

void RewardSubPanel::VisitFields(engine::FieldVisitor& v) {
    HolderPanel::VisitFields(v);
    v.Field("_dailyLoginToggle", _dailyLoginToggle);
    v.Field("_monthlyLoginToggle", _monthlyLoginToggle);
    v.Field("_achievementToggle", _achievementToggle);
    v.Field("_firstPurchaseToggle", _firstPurchaseToggle);
}

void RewardSubPanel::Init() {
    engine::Ref<RewardSubPanel> self(this);
    // Binds a tab to the common handler through a Ref, so an event that arrives after the holder
    // is gone does nothing.
    auto shown = [self](Tab tab) {
        return [self, tab](bool show) {
            if (RewardSubPanel* p = self.Get()) p->OnShown(tab, show);
        };
    };
    _tokens += Tolvane::DailyLoginManager::uiToggled.Subscribe(shown(Tab::DailyLogin));
    _tokens += Tolvane::MonthLoginManager::uiToggled.Subscribe(shown(Tab::MonthLogin));
    _tokens += Tolvane::AchievementManager::uiToggled.Subscribe(shown(Tab::Achievement));
    _tokens += Tolvane::FirstPurchaseManager::uiToggled.Subscribe(shown(Tab::FirstPurchase));
    auto clicked = [self](void (RewardSubPanel::*handler)(bool)) {
        return [self, handler](bool on) {
            if (RewardSubPanel* p = self.Get()) (p->*handler)(on);
        };
    };
    if (engine::Toggle* t = _dailyLoginToggle.Get())
        _tokens += t->onValueChanged.Subscribe(clicked(&RewardSubPanel::OnDailyLoginClicked));
    if (engine::Toggle* t = _monthlyLoginToggle.Get())
        _tokens += t->onValueChanged.Subscribe(clicked(&RewardSubPanel::OnMonthlyLoginClicked));
    if (engine::Toggle* t = _achievementToggle.Get())
        _tokens += t->onValueChanged.Subscribe(clicked(&RewardSubPanel::OnAchievementClicked));
    if (engine::Toggle* t = _firstPurchaseToggle.Get())
        _tokens += t->onValueChanged.Subscribe(clicked(&RewardSubPanel::OnFirstPurchaseClicked));
    HolderPanel::Init();
}

void RewardSubPanel::Reset() {
    HolderPanel::Reset();
    _tokens.Clear();
}

void RewardSubPanel::OnShown(Tab tab, bool show) {
    if (!show) return;
    // The first-purchase bonus is a dialog of its own over any screen: it moves the tabs of
    // a shown holder, but does not open an empty holder under itself (the menu's bonus
    // button and the purchase flow show it too).
    if (tab == Tab::FirstPurchase && !isShown()) return;
    if (!isShown()) Panel::Toggle(true);
    // Indexed by Tab, so the order must match the enum: Tab::Achievement is 2 and picks
    // _achievementToggle.
    const engine::Ref<engine::Toggle> toggles[] = {_dailyLoginToggle, _monthlyLoginToggle, _achievementToggle,
                                                   _firstPurchaseToggle};
    // Set without notification, since the toggle's own event would ask the manager to show this
    // screen a second time.
    if (engine::Toggle* t = toggles[static_cast<int>(tab)].Get()) t->SetIsOnWithoutNotify(true);
    // Hides the other three screens. Their hide events come back here with show false and end at
    // the first line, so this doesn't loop.
    if (tab != Tab::DailyLogin) Tolvane::DailyLoginManager::ToggleUI(false);
    if (tab != Tab::MonthLogin) Tolvane::MonthLoginManager::ToggleUI(false);
    if (tab != Tab::Achievement) Tolvane::AchievementManager::ToggleUI(false);
    if (tab != Tab::FirstPurchase) Tolvane::FirstPurchaseManager::ToggleUI(false);
}

void RewardSubPanel::OnDailyLoginClicked(bool on) {
    // A tab that turns off is ignored: OnShown hides its screen once another one is shown.
    if (on) Tolvane::DailyLoginManager::ToggleUI(true);
}
void RewardSubPanel::OnMonthlyLoginClicked(bool on) {
    if (on) Tolvane::MonthLoginManager::ToggleUI(true);
}
void RewardSubPanel::OnAchievementClicked(bool on) {
    if (on) Tolvane::AchievementManager::ToggleUI(true);
}
void RewardSubPanel::OnFirstPurchaseClicked(bool on) {
    if (on) Tolvane::FirstPurchaseManager::ToggleUI(true);
}

void RewardSubPanel::OnCloseClick() {
    // OnShown ignores hide events, so the holder has to hide itself at the end.
    Tolvane::DailyLoginManager::ToggleUI(false);
    Tolvane::MonthLoginManager::ToggleUI(false);
    Tolvane::AchievementManager::ToggleUI(false);
    Tolvane::FirstPurchaseManager::ToggleUI(false);
    Panel::Toggle(false);
}

void RewardSubPanel::OnEnable() {
    if (!Tolvane::FirstPurchaseManager::isRewardObtained()) return;
    engine::Toggle* t = _firstPurchaseToggle.Get();
    if (!t) return;
    engine::GameObject* tab = t->gameObject();
    tab->SetActive(false);
    // Climbs from the parent and stops at the nearest ancestor with the component, so outer ones
    // aren't touched.
    for (engine::Transform* p = transform()->parent(); p; p = p->parent()) {
        if (auto* toggler = p->gameObject()->GetComponent<Tolvane::ToggleChildrenOneByOne>()) {
            toggler->AddToIgnoreList(tab);
            break;
        }
    }
}
