/*
 * Runs missions that finish at a stored moment in real time and then pay out. On first use
 * missions() copies the configured list and lays the saved finish times over it; the manager, the
 * slots and the badge button all work on that one copy. Nothing counts down: a zero finishTime
 * means not accepted, a future one running and a past one ready, and each query compares it with
 * the clock. Completing a mission pays, draws a name and sets the time back to zero. Slots keep
 * pointers into the list, so it must not be resized while they are in use.
 */
#include "progression/retention/IdleMissions.h"

#include <algorithm>
#include <map>

#include "engine/platform/SaveFile.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/RectTransform.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/retention/RetentionCommon.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(Quillrun::IdleMissions::IdleMissionSettings, "Quillrun.IdleMissions.IdleMissionSettings",
                     engine::DataAsset)
ENGINE_REGISTER_TYPE(Quillrun::IdleMissions::IdleMissionSlot, "Quillrun.IdleMissions.IdleMissionSlot", engine::Script,
                     ENGINE_METHOD(OnAcceptMissionClick), ENGINE_METHOD(OnCompleteMissionClick))
ENGINE_REGISTER_TYPE(Quillrun::IdleMissions::IdleMissionPanel, "Quillrun.IdleMissions.IdleMissionPanel",
                     Tolvane::UI::Panel, ENGINE_METHOD(OnCloseClick))
ENGINE_REGISTER_TYPE(Quillrun::IdleMissions::IdleMissionButton, "Quillrun.IdleMissions.IdleMissionButton",
                     engine::Script, ENGINE_METHOD(OnClick))

namespace Quillrun::IdleMissions {

using Tolvane::DateTime;
using Tolvane::DateTimeUtils;
using Tolvane::GameSave;
using Tolvane::TimeSpan;

namespace {
// Id 3 gives "mission_name_index_3". The id also keys the saved timers, so two missions with the
// same id would share both name and finish time.
std::string NameIndexKey(int id) { return std::string(IdleMissionInfo::PREFS_MISSION_NAME_INDEX) + std::to_string(id); }
using Timers = std::map<int, DateTime>;
} // namespace

// --- a mission ----------------------------------------------------------------------------------

int IdleMissionInfo::missionNameIndex() const {
    // The clamp covers a name list that shrank after the index was saved: a stored 7 with five
    // names left reads as 4. The stored value itself is not rewritten.
    const int count = static_cast<int>(possibleMissionNames.size());
    return count == 0 ? 0 : std::clamp(engine::PlayerPrefs::GetInt(NameIndexKey(id), 0), 0, count - 1);
}
void IdleMissionInfo::missionNameIndex(int value) { engine::PlayerPrefs::SetInt(NameIndexKey(id), value); }

std::string IdleMissionInfo::missionName() const {
    return possibleMissionNames.empty() ? std::string() : possibleMissionNames[std::size_t(missionNameIndex())];
}

// For an accepted mission this and missionInProgress are opposites, split by whether finishTime
// has passed; before acceptance both are false.
bool IdleMissionInfo::canCompleteMission() const { return hasAcceptedMission() && DateTimeUtils::IsPast(finishTime); }
bool IdleMissionInfo::missionInProgress() const { return hasAcceptedMission() && !DateTimeUtils::IsPast(finishTime); }

TimeSpan IdleMissionInfo::timeRemaining() const {
    return missionInProgress() ? DateTimeUtils::GetTimeSpanFromNow(finishTime) : TimeSpan::Zero();
}

// Returns the share of the time that has passed, so it rises from 0 to 1. A 60-minute mission with
// 45 minutes left gives 1 - 2700 / 3600 = 0.25. It is 0 when nothing is running, which includes a
// finished mission waiting to be completed.
float IdleMissionInfo::normalizedTimeRemaining() const {
    if (!missionInProgress() || durationMins <= 0) return 0.0f;
    const double passed = 1.0 - timeRemaining().totalSeconds() / (durationMins * 60.0);
    return static_cast<float>(std::clamp(passed, 0.0, 1.0));
}

void IdleMissionInfo::LoadTimer() {
    const Timers timers = GameSave::Get<Timers>(GS_IDLE_MISSION_TIMERS, Timers{});
    // With no saved entry finishTime keeps its zero, so a mission new to the settings starts as
    // not accepted.
    if (auto it = timers.find(id); it != timers.end()) finishTime = it->second;
}

// The missions share one saved map, so it is read, changed for this id alone and written back.
// Writing a fresh map would erase the other missions' timers.
void IdleMissionInfo::SaveTimer() const {
    Timers timers = GameSave::Get<Timers>(GS_IDLE_MISSION_TIMERS, Timers{});
    timers[id] = finishTime;
    GameSave::Set<Timers>(GS_IDLE_MISSION_TIMERS, timers, Tolvane::SyncPolicy::AutoSync);
}

void IdleMissionInfo::AcceptMission() {
    finishTime = DateTimeUtils::Now().AddMinutes(durationMins);
    SaveTimer();
}

// Does not check that the time is up; callers test canCompleteMission first.
void IdleMissionInfo::CompleteMission() {
    // The reward and the cleared timer reach the save file in one write.
    const engine::SaveGroup together;
    CustomRewardObtain();
    // InitializeMission zeroes finishTime, so it has to run before SaveTimer. The other way round
    // the past time would be stored, and the mission could be completed again after a restart.
    InitializeMission();
    SaveTimer();
}

// A mission that is still running would land in the else branch and have its timer restarted, so
// Report turns that case away before calling.
void IdleMissionInfo::AcceptOrCompleteMission() {
    if (canCompleteMission()) {
        CompleteMission();
    } else {
        AcceptMission();
    }
}

void IdleMissionInfo::InitializeMission() {
    const int count = static_cast<int>(possibleMissionNames.size());
    // The index is saved at once, so the drawn name survives a restart. An empty name list stores
    // 0.
    missionNameIndex(count > 0 ? Tolvane::Retention::Draws().Next(0, count) : 0);
    finishTime = DateTime();
}

// Adds up the coins and hands them over in one call, while other items are granted one by one.
// Coin items of 50 and 30 beside another item grant that item in the loop and then pass 80 to
// PayThenOffer.
void IdleMissionInfo::CustomRewardObtain() const {
    int coins = 0;
    for (const Tolvane::SerializableItem& item : reward.items()) {
        if (item.type() == Tolvane::ItemType::Coin) {
            coins += item.amount();
            continue;
        }
        // Obtain runs on a copy, which leaves the mission's reward as configured for the next
        // completion.
        Tolvane::SerializableItem copy = item;
        copy.Obtain();
    }
    Tolvane::Retention::PayThenOffer(coins, 0, 2.0f, "idle_mission");
}

// --- the manager --------------------------------------------------------------------------------

namespace {
struct MissionState {
    bool loaded = false;
    std::vector<IdleMissionInfo> infos;
};
// Kept apart from missions() so that ResetForTests can reach the state without triggering a load.
MissionState& missionStorage() {
    static MissionState s;
    return s;
}
MissionState& missions() {
    MissionState& s = missionStorage();
    if (!s.loaded) {
        s.loaded = true;
        // Timers are written to this copy, so the settings asset is never changed by play.
        s.infos = IdleMissionSettings::current().idleMissionInfos;
        for (IdleMissionInfo& info : s.infos) info.LoadTimer();
    }
    return s;
}
} // namespace

std::vector<IdleMissionInfo>& IdleMissionManager::idleMissionInfos() { return missions().infos; }

bool IdleMissionManager::hasPendingCompletedMissions() {
    for (const IdleMissionInfo& info : idleMissionInfos())
        if (info.canCompleteMission()) return true;
    return false;
}

void IdleMissionManager::ToggleUI(bool show) {
    if (uiToggled.HasSubscribers()) uiToggled.Raise(show);
}

// The index is a position in the list, not a mission id. Returns null when it is out of range.
IdleMissionInfo* IdleMissionManager::GetMissionInfo(int index) {
    auto& infos = idleMissionInfos();
    if (index < 0 || index >= static_cast<int>(infos.size())) {
        engine::Log::Info("IdleMissionManager: GetMissionInfo - Invalid mission index '{0}'", index);
        return nullptr;
    }
    return &infos[std::size_t(index)];
}

// Moves a mission one step on: accepts it when idle, completes it when ready, and does nothing
// while it runs or when the index is invalid. Listeners are told after the change, so they read
// the new state.
void IdleMissionManager::Report(int index) {
    if (IdleMissionSettings::current().debugMode) engine::Log::Info("IdleMissionManager:Report({0})", index);
    IdleMissionInfo* info = GetMissionInfo(index);
    if (!info || info->missionInProgress()) return;
    info->AcceptOrCompleteMission();
    idleMissionChanged.Raise(info);
}

void IdleMissionManager::ResetForTests() {
    MissionState& s = missionStorage();
    s.loaded = false;
    s.infos.clear();
}

// --- a row --------------------------------------------------------------------------------------

void IdleMissionSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_acceptMissionGO", _acceptMissionGO);
    v.Field("_inProgressMissionGO", _inProgressMissionGO);
    v.Field("_awaitingCompleteGO", _awaitingCompleteGO);
    v.Field("_missionNameText", _missionNameText);
    v.Field("_missionDurationText", _missionDurationText);
    v.Field("_rewardIconImage", _rewardIconImage);
    v.Field("_rewardAmountText", _rewardAmountText);
    v.Field("_progressFill", _progressFill);
    v.Field("_progressLabel", _progressLabel);
    v.Field("_rewardReadyAnimation", _rewardReadyAnimation);
}

void IdleMissionSlot::Set(IdleMissionInfo* info) {
    missionInfo = info;
    if (!info) {
        engine::Log::Error("We shouldnt be here. Fix your shit");
        return;
    }
    if (engine::Text* t = _missionNameText.Get()) t->text = info->missionName();
    if (engine::Text* t = _missionDurationText.Get())
        t->text = DateTimeUtils::ToSimplifiedDisplayString(TimeSpan::FromMinutes(info->durationMins));
    // Shows the first reward item alone, even when the mission grants several.
    if (engine::Text* t = _rewardAmountText.Get())
        t->text = info->reward.items().empty() ? std::string() : info->reward.items().front().amountString();
    // Set runs again on every enable and after each completion, so the earlier ticker is stopped
    // first; otherwise updates would pile up.
    StopAllRoutines();
    StartRoutine(Tolvane::Retention::EverySecond(engine::Ref<IdleMissionSlot>(this), &IdleMissionSlot::UpdateUI));
}

void IdleMissionSlot::UpdateUI() {
    const IdleMissionInfo* info = missionInfo;
    if (!info) return;
    Tolvane::Retention::SetActive(_acceptMissionGO, !info->hasAcceptedMission());
    Tolvane::Retention::SetActive(_inProgressMissionGO, info->missionInProgress());
    Tolvane::Retention::SetActive(_awaitingCompleteGO, info->canCompleteMission());
    if (info->missionInProgress()) {
        // The bar widens as time passes: in a parent 400 wide, a quarter of the way through, it is
        // 100 wide.
        if (engine::RectTransform* fill = _progressFill.Get())
            fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                            fill->parentSize().x * info->normalizedTimeRemaining());
        // The extra second keeps the label off zero while the mission still runs: 0.4 seconds left
        // is passed on as 1.4.
        if (engine::Text* t = _progressLabel.Get())
            t->text = DateTimeUtils::ToDisplayString(info->timeRemaining() + TimeSpan::FromSeconds(1), false);
    }
    Tolvane::Retention::SetActive(_rewardReadyAnimation, info->canCompleteMission());
}

// The guard ignores a second tap, which would otherwise push the finish time back to a full
// duration from now.
void IdleMissionSlot::OnAcceptMissionClick() {
    if (!missionInfo || missionInfo->hasAcceptedMission()) return;
    missionInfo->AcceptMission();
    UpdateUI();
}

// Completion zeroes finishTime, so a repeated tap fails this check and pays nothing. The closing
// Set shows the newly drawn name and the accept state.
void IdleMissionSlot::OnCompleteMissionClick() {
    if (!missionInfo || !missionInfo->canCompleteMission()) return;
    missionInfo->CompleteMission();
    Tolvane::Retention::SetActive(_rewardReadyAnimation, false);
    engine::SoundManager::PlaySfx("Ding2");
    Set(missionInfo);
}

void IdleMissionSlot::OnEnable() {
    Tolvane::Retention::SetActive(_rewardReadyAnimation, false);
    // Disabling the slot stopped its ticker, so a slot that already has a mission is set up again
    // to restart it.
    if (missionInfo) Set(missionInfo);
}

// --- the panel --------------------------------------------------------------------------------------

void IdleMissionPanel::Init() {
    Panel::Init();
    _toggled = Tolvane::Retention::ToggleWith(this, IdleMissionManager::uiToggled);
}

void IdleMissionPanel::Reset() {
    Panel::Reset();
    _toggled.Release();
}

void IdleMissionPanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (!show) return;
    std::vector<IdleMissionInfo*> infos;
    // Hands out addresses of the shared missions, not copies, so a tap on a slot changes the state
    // the manager and the badge read.
    for (IdleMissionInfo& info : IdleMissionManager::idleMissionInfos()) infos.push_back(&info);
    InitSlots(infos);
}

} // namespace Quillrun::IdleMissions
