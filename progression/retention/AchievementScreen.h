#pragma once
// The achievements screen (one row per group, claimable groups first, each showing its
// current tier, a progress bar and its collect buttons), its menu button, and the tab
// holder that shows one of the four reward screens at a time: the daily login, the
// login calendar, the achievements and the first-purchase bonus.
#include <memory>
#include <vector>

#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/render/Sprite.h"
#include "progression/achievements/AchievementSettings.h"
#include "progression/retention/BadgeButton.h"
#include "ui/SlotPanel.h"

namespace Tolvane::UI {

class AchievementPanel : public ScrollSlotPanel<AchievementGroupInfo*> {
public:
    void Init() override;
    void Reset() override;
    void Toggle(bool show) override;
    void VisitFields(engine::FieldVisitor& v) { ScrollSlotPanel::VisitFields(v); }

private:
    engine::EventToken _toggled;
};

class AchievementSlot : public Slot<AchievementGroupInfo*> {
public:
    static constexpr float UPDATE_DELAY = 2.0f;

    engine::Ref<engine::GameObject> _completedGO;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Transform> _rewardHolderTF;
    engine::Ref<engine::GameObject> _rewardCollectButtonGO;
    engine::Ref<engine::GameObject> _rewardCollectDoubleButtonGO;
    engine::Ref<engine::GameObject> _rewardReadyAnim;
    engine::Ref<engine::GameObject> _rewardEffectGO;
    AchievementInfo _achievementInfo;

    void Set(AchievementGroupInfo* group) override;
    void OnCollectClick();
    void OnRewardDoubleClick();
    void UpdatePanel();
    // The bar's value for a counter and a requirement: 0.1 .. 1.
    static float ProgressValue(int counter, int requirement);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AfterClaim();
    std::vector<std::unique_ptr<engine::Sprite>> _cachedSprites;
};

class AchievementButton : public Retention::BadgeButton {
protected:
    bool HasBadge() const override;
    void Open() override;
    engine::Event<>* BadgeChanged() const override;
};

} // namespace Tolvane::UI

class RewardSubPanel : public Tolvane::UI::HolderPanel {
public:
    engine::Ref<engine::Toggle> _dailyLoginToggle;
    engine::Ref<engine::Toggle> _monthlyLoginToggle;
    engine::Ref<engine::Toggle> _achievementToggle;
    engine::Ref<engine::Toggle> _firstPurchaseToggle;

    void Init() override;
    void Reset() override;
    void OnDailyLoginClicked(bool on);
    void OnMonthlyLoginClicked(bool on);
    void OnAchievementClicked(bool on);
    void OnFirstPurchaseClicked(bool on);
    // Hides the holder and asks the four features to hide.
    void OnCloseClick();
    void OnBackClick() override { OnCloseClick(); }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;

private:
    enum class Tab { DailyLogin, MonthLogin, Achievement, FirstPurchase };
    void OnShown(Tab tab, bool show);
    engine::EventTokenList _tokens;
};
