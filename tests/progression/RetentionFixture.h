#pragma once
// The retention rewards on a fresh process over the game's authored settings, with the
// currency store, the ads manager over the SDK stand-in and a fake device clock that the
// tests move by minutes and days. Dates are local to the process's time zone (TZ), so the
// same tests run again under a second zone as a second process.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/SaveFile.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/equippables/EquippableManager.h"
#include "progression/retention/FortuneWheel.h"
#include "progression/retention/IdleLogin.h"
#include "progression/retention/IdleMissions.h"
#include "progression/retention/LoginRewards.h"
#include "progression/retention/PeriodRewards.h"
#include "services/notifications/NotificationsManager.h"
#include "services/data/SODatabase.h"
#include "services/save/GameSave.h"
#include "tests/economy/AdsFixture.h"
#include "ui/Message.h"

class RetentionTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        device = std::make_shared<engine::FakeDeviceClock>();
        engine::Clocks::SetDeviceClock(device);
        SetLocal(2027, 3, 10, 10, 0);
        ResetRetention();
        store = CreateStore();
        CurrencyManager::SetCoins(0);
        CurrencyManager::SetGems(0);
        shown = Tolvane::UI::MessageManager::messageShown.Subscribe(
            [this](Tolvane::UI::MessagePtr m) { messages.push_back(m); });
    }
    void TearDown() override {
        shown.Release();
        ResetRetention();
        Tolvane::NotificationsManager::SetIsEnabled(false);
        engine::Clocks::Reset();
        AdsTest::TearDown();
    }

    static void ResetRetention() {
        // The equippable records are read afresh from this process's resources.
        Tolvane::SODatabaseManager::ResetForTests();
        EquippableManager::ResetForTests();
        Tolvane::DailyLoginManager::ResetForTests();
        Tolvane::MonthLoginManager::ResetForTests();
        Quillrun::PeriodRewardsManager::ResetForTests();
        Tolvane::FortuneWheelManager::ResetForTests();
        Quillrun::IdleLoginManager::ResetForTests();
        Quillrun::IdleMissions::IdleMissionManager::ResetForTests();
        Tolvane::AchievementManager::ResetForTests();
    }

    // The device clock at a local date and time of the process's zone.
    void SetLocal(int y, int mo, int d, int h, int mi, int s = 0) {
        const Tolvane::DateTime local(y, mo, d, h, mi, s, Tolvane::DateTimeKind::Local);
        device->Set(local.ToUniversalTime().ToUtcTime());
    }
    void Minutes(double m) { device->Advance(std::chrono::duration_cast<engine::Ticks100ns>(std::chrono::duration<double, std::ratio<60>>(m))); }
    void Seconds(double s) { device->Advance(std::chrono::duration_cast<engine::Ticks100ns>(std::chrono::duration<double>(s))); }
    void Days(int d) { Minutes(d * 1440.0); }
    static Tolvane::DateTime Now() { return Tolvane::DateTimeUtils::Now(); }

    // The app closes (the stores reach the disk) and a new process opens the same folder.
    void Relaunch() {
        EconomyTest::Relaunch(store ? store->gameObject() : nullptr);
        engine::PlayerPrefs::Reload();
        ResetRetention();
        store = CreateStore();
    }

    // Completes the open video (the SDK stand-in's answer) and runs the frames of its reply.
    void WatchVideo() {
        engine::PublisherSdk::CompleteVideo();
        Drain();
    }
    void SkipVideo() {
        engine::PublisherSdk::SkipVideo();
        Drain();
    }

    static int Coins() { return CurrencyManager::coinCount(); }
    static int Gems() { return CurrencyManager::gemCount(); }

    std::shared_ptr<engine::FakeDeviceClock> device;
    Tolvane::CurrencyGameSaveManager* store = nullptr;
    std::vector<Tolvane::UI::MessagePtr> messages;
    engine::EventToken shown;
};

// The integer parameter of the last sent event of that name (-1 when absent).
inline long long LastEventInt(std::string_view event, std::string_view param) {
    const auto& sent = engine::AnalyticsService::sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        if (it->name != event) continue;
        if (const auto* v = it->params.Find(param)) {
            if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
            if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
        }
        return -1;
    }
    return -1;
}

inline int EventCount(std::string_view event) {
    int n = 0;
    for (const auto& e : engine::AnalyticsService::sent()) n += e.name == event;
    return n;
}

#include <algorithm>

#include "engine/data/Resources.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"

// A slot panel of type P built in code over the authored row template, hidden until shown.
template <class P> P* MakeSlotPanel(const std::string& slotTemplate) {
    engine::GameObject* go = engine::GameObject::Create(slotTemplate + "Panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<P>();
    engine::GameObject* view = engine::GameObject::Create("View");
    view->AddComponent<engine::RectTransform>();
    view->transform()->SetParent(go->transform(), false);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::GameObject::Create("Content");
    scroll->content = content->AddComponent<engine::RectTransform>();
    content->transform()->SetParent(view->transform(), false);
    panel->_scrollRect = scroll;
    panel->_slotPrefab = engine::Resources::Load<engine::GameObject>("Prefabs/Retention/" + slotTemplate);
    panel->Init();
    return panel;
}

inline bool Owns(const char* list, int id) {
    const auto owned = Tolvane::GameSave::GetIntList(list, 0, 0);
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}
