/*
 * Runs a weighted prize wheel in which the outcome is fixed before anything moves. The manager
 * checks the settings and the limits, draws a sector and stores its index; the panel then only
 * animates towards that index and asks for the grant when it stops. ObtainReward is the single way
 * out for a stored sector, and clearing the index there lets the panel, the quit handler and the
 * first load all call it without granting twice. Turn times and counts live in preferences with a
 * copy in memory that is loaded on first use.
 */
#include "progression/retention/FortuneWheel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "economy/AdsManager.h"
#include "economy/CurrencyItem.h"
#include "economy/CurrencyManager.h"
#include "engine/platform/SaveFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/retention/RetentionCommon.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::FortuneWheelSettings, "Tolvane.FortuneWheelSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::UI::FortuneWheelPanel, "Tolvane.UI.FortuneWheelPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnPayToPlayClick), ENGINE_METHOD(OnWatchAdToPlayClick), ENGINE_METHOD(OnCloseClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::FortuneWheelButton, "Tolvane.UI.FortuneWheelButton", engine::Script,
                     ENGINE_METHOD(OnClick))

namespace Tolvane {

namespace {
struct WheelState {
    bool loaded = false;
    DateTime lastTurnDateTime;
    int todayTurnCount = 0;
    int rewardingIndex = 0;
    engine::EventToken quitted;
};
// Gives the state without loading it. SetTurnDateAndCount uses this one because it runs inside the
// load itself.
WheelState& raw() {
    static WheelState s;
    return s;
}
WheelState& state() {
    WheelState& s = raw();
    if (!s.loaded) {
        // Set before the work below, so a nested call to state() returns at once instead of
        // starting the load again.
        s.loaded = true;
        FortuneWheelManager::SetTurnDateAndCount();
        // A sector drawn by a process that ended before granting it is granted now.
        FortuneWheelManager::ObtainReward();
        if (TimeManager* host = TimeManager::instance())
            s.quitted = host->applicationQuitted.Subscribe([] { FortuneWheelManager::ObtainReward(); });
    }
    return s;
}

// Any negative value means that no sector waits, and a save without the key reads as -1.
int PendingIndex() { return GameSave::GetInt(FortuneWheelManager::GS_PENDING_REWARD_INDEX, -1); }
} // namespace

bool FortuneWheelManager::hasValidWeights() {
    const auto& s = settings();
    if (s.rewards.empty() || s.weights.size() != s.rewards.size()) return false;
    // Summed in 64 bits so that the total itself cannot overflow while it is tested. The upper
    // bound matters because SetRewardingIndex adds the same weights in a plain int.
    long long sum = 0;
    for (int w : s.weights) {
        if (w < 0) return false;
        sum += w;
    }
    return sum > 0 && sum <= INT32_MAX;
}

int FortuneWheelManager::rewardingIndex() { return state().rewardingIndex; }
bool FortuneWheelManager::canWatchAdToPlayToday() { return todayTurnCount() < settings().adsDailyLimit; }
// Negative once the wait is over, which is what canWatchAdToPlayNow tests for. With 300 seconds
// set and a video spin 100 seconds ago, about 200 seconds remain.
TimeSpan FortuneWheelManager::watchAdToPlayCooldown() {
    return DateTimeUtils::GetTimeSpanFromNow(state().lastTurnDateTime.AddSeconds(settings().adsCooldownSeconds));
}
bool FortuneWheelManager::canWatchAdToPlayNow() {
    return canWatchAdToPlayToday() && watchAdToPlayCooldown() < TimeSpan::Zero();
}
// The count restarts once the last video spin lies before today, also in a process that
// stayed open (or in the background) across midnight.
int FortuneWheelManager::todayTurnCount() {
    const WheelState& s = state();
    return s.lastTurnDateTime < Retention::Today() ? 0 : s.todayTurnCount;
}
DateTime FortuneWheelManager::lastTurnDateTime() { return state().lastTurnDateTime; }
bool FortuneWheelManager::hasPendingReward() { return PendingIndex() >= 0; }

void FortuneWheelManager::ToggleUI(bool doShow) {
    if (uiToggled.HasSubscribers()) uiToggled.Raise(doShow);
}

void FortuneWheelManager::SetTurnDateAndCount() {
    WheelState& s = raw();
    // With no stored turn the time defaults to a day ago, which lies before today, so the count
    // starts at 0.
    s.lastTurnDateTime = DateTimeUtils::GetPlayerPrefs(PREFS_LAST_TURN_DATE_TIME, DateTimeUtils::Now().AddDays(-1));
    s.todayTurnCount = s.lastTurnDateTime < Retention::Today() ? 0 : engine::PlayerPrefs::GetInt(PREFS_TODAY_TURN_COUNT, 0);
}

// Picks a sector with a chance in proportion to its weight by walking the running sum. With
// weights 10, 30 and 60 the sum is 100; a draw of 35 is not below 10 but is below 40, so index 1
// is chosen. A sector of weight 0 adds nothing to the running sum and is never picked.
void FortuneWheelManager::SetRewardingIndex() {
    const auto& weights = settings().weights;
    int sum = 0;
    for (int w : weights) sum += std::max(w, 0);
    const int r = Retention::Draws().Next(0, sum);
    int running = 0;
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        running += std::max(weights[std::size_t(i)], 0);
        if (r < running) {
            state().rewardingIndex = i;
            return;
        }
    }
}

namespace {
// Draws and keeps the sector in the save, in the frame of the spend or the video's count.
void DrawAndKeep() {
    FortuneWheelManager::SetRewardingIndex();
    GameSave::SetInt(FortuneWheelManager::GS_PENDING_REWARD_INDEX, FortuneWheelManager::rewardingIndex(),
                     SyncPolicy::AutoSync);
}
} // namespace

void FortuneWheelManager::PayToPlay(std::function<void()> onSucceed) {
    // Forces the load first, which grants a sector left by an earlier process. Without it that
    // sector would still count as pending in the next test and turn this spin away.
    state();
    if (!hasValidWeights() || hasPendingReward()) return;
    const SerializableItem& price = settings().cost;
    const CurrencyItem cost(price.type(), price.amount());
    if (!CurrencyManager::CheckCurrency(cost)) {
        engine::Log::Info("Not enough currency");
        return;
    }
    // Held to the end of the method, so the spend and the drawn sector are saved together, and a
    // paid spin is not stored without its result.
    const engine::SaveGroup together;
    CurrencyManager::SpendCurrency(cost, {}, {});
    DrawAndKeep();
    if (onSucceed) onSucceed();
}

void FortuneWheelManager::WatchAdToPlay(std::function<void()> onSucceed) {
    state();
    if (!hasValidWeights() || hasPendingReward() || !canWatchAdToPlayNow()) return;
    // The tests above run before the video and the rest runs when it reports back, so a video that
    // never does uses up neither a turn nor the cooldown.
    AdsManager::ShowRewardedVideo(AdTag::FortuneWheel, [onSucceed] {
        DrawAndKeep();
        // Reloads before adding, and before the turn time moves, so a day that changed during the
        // video is noticed: with 5 spins stored from yesterday the count drops to 0 and then
        // becomes 1, not 6.
        SetTurnDateAndCount();
        WheelState& s = raw();
        s.todayTurnCount += 1;
        engine::PlayerPrefs::SetInt(PREFS_TODAY_TURN_COUNT, s.todayTurnCount);
        s.lastTurnDateTime = DateTimeUtils::Now();
        DateTimeUtils::SetPlayerPrefs(PREFS_LAST_TURN_DATE_TIME, s.lastTurnDateTime);
        // Raised after the count and the time are stored, so listeners that ask for availability
        // see the new values.
        availabilityChanged.Raise();
        if (onSucceed) onSucceed();
    });
}

bool FortuneWheelManager::ObtainReward() {
    const int index = PendingIndex();
    if (index < 0) return false;
    // The sector is granted and forgotten in one write: never twice, never lost.
    const engine::SaveGroup together;
    // Cleared before the range test, so an index that no longer fits a shortened reward list is
    // dropped and cannot block later spins.
    GameSave::SetInt(GS_PENDING_REWARD_INDEX, -1, SyncPolicy::AutoSync);
    if (index >= static_cast<int>(rewards().size())) return false;
    // Works on a copy, since the settings hand out their rewards as const.
    SerializableItem item = rewards()[std::size_t(index)];
    item.Obtain("lottery");
    return true;
}

void FortuneWheelManager::ResetForTests() {
    raw().quitted.Release();
    raw() = WheelState{};
}

} // namespace Tolvane

namespace Tolvane::UI {

using Retention::SetActive;

void FortuneWheelPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_turnButtonGO", _turnButtonGO);
    v.Field("_cooldownGO", _cooldownGO);
    v.Field("_closeButtonGO", _closeButtonGO);
    v.Field("_payButtonGO", _payButtonGO);
    v.Field("_cooldownText", _cooldownText);
    v.Field("_wheelTF", _wheelTF);
    v.Field("_rewardTFs", _rewardTFs);
}

void FortuneWheelPanel::Awake() {
    // Takes each sector's angle from where its reward sits on the wheel. A missing transform still
    // adds an entry of 0, which keeps the positions in step with the reward indices.
    _sectorAngles.clear();
    for (const auto& t : _rewardTFs) _sectorAngles.push_back(t ? t->localEulerAngles().z : 0.0f);
}

void FortuneWheelPanel::Init() {
    Panel::Init();
    _toggled = Retention::ToggleWith(this, FortuneWheelManager::uiToggled);
}

void FortuneWheelPanel::Reset() {
    Panel::Reset();
    _toggled.Release();
}

void FortuneWheelPanel::OnEnable() {
    StartRoutine(Retention::EverySecond(engine::Ref<FortuneWheelPanel>(this), &FortuneWheelPanel::CheckCooldown));
}

void FortuneWheelPanel::OnDisable() {
    StopAllRoutines();
    if (!_isTurning) return;
    // Closed mid-spin: the wheel stands at its end and the sector is granted now.
    _isTurning = false;
    // Keeps the resting angle within one turn so that the next spin starts where the wheel stands:
    // -1125 becomes -45, the same position.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    if (engine::Transform* wheel = _wheelTF.Get()) wheel->SetLocalEulerAngles({0.0f, 0.0f, _finalAngle});
    FortuneWheelManager::ObtainReward();
    SetActive(_turnButtonGO, true);
    SetActive(_closeButtonGO, true);
    SetActive(_payButtonGO, true);
}

void FortuneWheelPanel::CheckCooldown() {
    // The check runs every second, and without this exit it would bring back the buttons that
    // StartTurn has hidden.
    if (_isTurning) return;
    // Both are hidden first, then at most one is shown: the video button when a spin is ready, or
    // the cooldown box with the remaining time or the wait until tomorrow.
    SetActive(_turnButtonGO, false);
    SetActive(_cooldownGO, false);
    SetActive(_payButtonGO, FortuneWheelManager::hasValidWeights());
    engine::Text* text = _cooldownText.Get();
    if (!FortuneWheelManager::hasValidWeights()) return;
    if (!FortuneWheelManager::canWatchAdToPlayToday()) {
        SetActive(_cooldownGO, true);
        if (text) text->text = LocalizeUtils::Get(TermCategory::Menu, "Come Back Tomorrow");
    } else if (FortuneWheelManager::canWatchAdToPlayNow()) {
        SetActive(_turnButtonGO, true);
    } else {
        SetActive(_cooldownGO, true);
        if (text) text->text = DateTimeUtils::ToDisplayString(FortuneWheelManager::watchAdToPlayCooldown(), false);
    }
}

void FortuneWheelPanel::OnPayToPlayClick() {
    if (_isTurning) return;
    engine::Ref<FortuneWheelPanel> self(this);
    FortuneWheelManager::PayToPlay([self] {
        if (FortuneWheelPanel* p = self.Get()) p->StartTurn();
    });
}

void FortuneWheelPanel::OnWatchAdToPlayClick() {
    if (_isTurning) return;
    engine::Ref<FortuneWheelPanel> self(this);
    FortuneWheelManager::WatchAdToPlay([self] {
        FortuneWheelPanel* p = self.Get();
        if (p && p->gameObject()->activeInHierarchy()) {
            p->StartTurn();
        } else {
            // With the panel gone or hidden no spin can play, so the sector earned by the video is
            // granted straight away.
            FortuneWheelManager::ObtainReward();
        }
    });
}

void FortuneWheelPanel::StartTurn() {
    SetActive(_turnButtonGO, false);
    SetActive(_closeButtonGO, false);
    SetActive(_payButtonGO, false);
    SetActive(_cooldownGO, false);
    _currentLerpRotationTime = 0.0f;
    const int turns = Retention::Draws().Next(3, 5);
    const int index = FortuneWheelManager::rewardingIndex();
    const float sector = index >= 0 && index < static_cast<int>(_sectorAngles.size()) ? _sectorAngles[std::size_t(index)] : 0.0f;
    // Negative, so the wheel turns back by the sector's own angle plus whole turns. A sector at 45
    // degrees with 3 turns gives -(45 + 1080) = -1125, which brings that sector to the zero
    // position.
    _finalAngle = -(sector + static_cast<float>(turns) * 360.0f);
    _isTurning = true;
}

// Eases the wheel from start to end with 6a^5 - 15a^4 + 10a^3, whose slope is 0 at both ends, so
// it starts and stops softly. Halfway, a = 0.5 gives 0.125 * 4 = 0.5; from 0 to -1125 the wheel
// then stands at -562.5.
float FortuneWheelPanel::currentAngle() const {
    const float a = std::clamp(_currentLerpRotationTime / SPIN_SECONDS, 0.0f, 1.0f);
    const float s = std::clamp(a * a * a * (10.0f + a * (6.0f * a - 15.0f)), 0.0f, 1.0f);
    return _startAngle + (_finalAngle - _startAngle) * s;
}

void FortuneWheelPanel::Update() {
    if (!_isTurning) return;
    _currentLerpRotationTime += engine::Time::deltaTime();
    bool done = false;
    if (_currentLerpRotationTime > SPIN_SECONDS) {
        // Cleared before Reward runs, because CheckCooldown does nothing while a turn is on. The
        // wheel is still drawn once more below, at its exact end.
        _isTurning = false;
        _currentLerpRotationTime = SPIN_SECONDS;
        done = true;
    }
    if (engine::Transform* wheel = _wheelTF.Get()) wheel->SetLocalEulerAngles({0.0f, 0.0f, currentAngle()});
    if (done) {
        _startAngle = std::fmod(_finalAngle, 360.0f);
        Reward();
    }
}

void FortuneWheelPanel::Reward() {
    FortuneWheelManager::ObtainReward();
    SetActive(_turnButtonGO, true);
    SetActive(_closeButtonGO, true);
    SetActive(_payButtonGO, true);
    // Corrects the video button shown above at once if the limit or the cooldown now forbids
    // another spin.
    CheckCooldown();
}

bool FortuneWheelButton::HasBadge() const {
    return FortuneWheelManager::hasValidWeights() && FortuneWheelManager::canWatchAdToPlayNow();
}

} // namespace Tolvane::UI
