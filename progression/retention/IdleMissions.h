#pragma once
// Idle missions: timed errands the player accepts, waits out in real time (the game may
// be closed) and completes for a reward whose coins come through the video offer. Each
// completion rolls a new name for the mission from its list.
#include <string>
#include <string_view>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTime.h"
#include "progression/retention/BadgeButton.h"
#include "ui/SlotPanel.h"

namespace Quillrun::IdleMissions {

class IdleMissionInfo {
public:
    static constexpr std::string_view GS_IDLE_MISSION_TIMERS = "idle_mission_timers";
    static constexpr std::string_view PREFS_MISSION_NAME_INDEX = "mission_name_index_";

    int id = 0;
    std::vector<std::string> possibleMissionNames{std::string()};
    int durationMins = 1;
    Tolvane::Reward reward;
    // Zero: not accepted.
    Tolvane::DateTime finishTime;

    // Kept inside the name list (0 for an empty list).
    int missionNameIndex() const;
    void missionNameIndex(int value);
    // Empty for an empty name list.
    std::string missionName() const;
    bool hasAcceptedMission() const { return finishTime != Tolvane::DateTime(); }
    bool canCompleteMission() const;
    bool missionInProgress() const;
    Tolvane::TimeSpan timeRemaining() const;
    float normalizedTimeRemaining() const;

    void LoadTimer();
    void SaveTimer() const;
    void AcceptMission();
    // Pays, rolls a new name and stores the zero time, in one frame.
    void CompleteMission();
    void AcceptOrCompleteMission();
    void InitializeMission();
    void CustomRewardObtain() const;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("possibleMissionNames", possibleMissionNames);
        v.Field("durationMins", durationMins);
        v.Field("reward", reward);
    }
};

class IdleMissionSettings : public Tolvane::ScriptableObjectSingleton<IdleMissionSettings> {
public:
    std::vector<IdleMissionInfo> idleMissionInfos;
    bool debugMode = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("idleMissionInfos", idleMissionInfos);
        v.Field("debugMode", debugMode);
    }
};

class IdleMissionManager {
public:
    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<IdleMissionInfo*> idleMissionChanged;

    // The missions with their timers (a copy of the settings' list, loaded at first use).
    static std::vector<IdleMissionInfo>& idleMissionInfos();
    static bool hasPendingCompletedMissions();
    static void ToggleUI(bool show);
    static IdleMissionInfo* GetMissionInfo(int index);
    static void Report(int index);

    static void ResetForTests();
};

class IdleMissionSlot : public Tolvane::UI::Slot<IdleMissionInfo*> {
public:
    engine::Ref<engine::GameObject> _acceptMissionGO;
    engine::Ref<engine::GameObject> _inProgressMissionGO;
    engine::Ref<engine::GameObject> _awaitingCompleteGO;
    engine::Ref<engine::Text> _missionNameText;
    engine::Ref<engine::Text> _missionDurationText;
    engine::Ref<engine::Image> _rewardIconImage;
    engine::Ref<engine::Text> _rewardAmountText;
    engine::Ref<engine::RectTransform> _progressFill;
    engine::Ref<engine::Text> _progressLabel;
    engine::Ref<engine::GameObject> _rewardReadyAnimation;
    IdleMissionInfo* missionInfo = nullptr;

    void Set(IdleMissionInfo* info) override;
    void UpdateUI();
    void OnAcceptMissionClick();
    void OnCompleteMissionClick();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
};

class IdleMissionPanel : public Tolvane::UI::ScrollSlotPanel<IdleMissionInfo*> {
public:
    void Init() override;
    void Reset() override;
    void Toggle(bool show) override;
    void OnCloseClick() { IdleMissionManager::ToggleUI(false); }
    void VisitFields(engine::FieldVisitor& v) { ScrollSlotPanel::VisitFields(v); }

private:
    engine::EventToken _toggled;
};

class IdleMissionButton : public Tolvane::Retention::BadgeButton {
protected:
    bool HasBadge() const override { return IdleMissionManager::hasPendingCompletedMissions(); }
    void Open() override { IdleMissionManager::ToggleUI(true); }
    // A mission completes with the clock.
    bool RefreshesEverySecond() const override { return true; }
};

} // namespace Quillrun::IdleMissions
