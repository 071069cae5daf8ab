/*
 * Turns moments of a run into named events with a table of figures and hands them to the analytics
 * service. The start, revive and equippable events build on the facade's basic data, which a
 * listener registered here supplies; the fail, complete and game-over events start from an empty
 * table and read the run's distance, enemy, coins and gems. The two start calls also store a time
 * from which the later events compute their duration, so a start has to come before its end event.
 */
#include "run/analytics/AnalyticsManager.h"

#include <cctype>

#include "engine/core/Time.h"
#include "engine/platform/AnalyticsService.h"
#include "progression/equippables/EquippableManager.h"
#include "run/GameController.h"
#include "run/player/PlayerController.h"
#include "run/level/LevelManager.h"
#include "run/world/DistanceManager.h"
#include "services/analytics/GameAnalytics.h"

namespace {

using engine::AnalyticsParams;
using engine::AnalyticsService;
using Tolvane::GameAnalytics;

float Now() { return engine::Time::realtimeSinceStartup(); }

// Subscribes once per process: the static token is set after the first call, and later calls
// return early. The listener reads the level and game count when it is invoked, not when it is
// registered, so the figures are current.
void SetUp() {
    static engine::EventToken token;
    if (token) return;
    token = GameAnalytics::basicDictionaryRequred().Subscribe([] {
        AnalyticsParams basic;
        basic.Add("levels", Quillrun::LevelManager::highestLevel()).Add("game_count", GameController::gameCount);
        GameAnalytics::SetBasicDataDict(std::move(basic));
    });
}

std::string Lower(std::string text) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Gives the prefix of the equippable events: Pet becomes "pet", and so "pet_acquired". Renaming an
// enum value therefore renames its events.
std::string KindName(EquippableType type) { return Lower(engine::EnumName(type)); }

std::string ActiveName(EquippableType type) {
    const EquippableManagerBase* manager = EquippableManager::GetBase(type);
    return manager ? manager->activeDataName() : std::string();
}

std::string EnemyName() {
    auto* player = Quillrun::PlayerController::instance.Get();
    return player ? player->killedByEnemyName : std::string();
}

// The figures come from the controller's cached counts and are 0 when no controller exists, so an
// event can still be sent outside a run.
int RunCoins() {
    auto* controller = GameController::instance();
    return controller ? controller->cachedCoinCount : 0;
}

int RunGems() {
    auto* controller = GameController::instance();
    return controller ? controller->cachedGemCount : 0;
}

AnalyticsParams StartTable() {
    // The listener has to be in place before the basic data is read, even if Init was not called.
    SetUp();
    AnalyticsParams table = GameAnalytics::basicDataDict();
    table.Add("character", ActiveName(EquippableType::Character))
        .Add("inky", ActiveName(EquippableType::Ink))
        .Add("mount", ActiveName(EquippableType::Mount))
        .Add("pet", ActiveName(EquippableType::Pet));
    return table;
}

AnalyticsParams Index(int index) {
    AnalyticsParams fields;
    fields.Set("index", index);
    return fields;
}

// Initialises the facade before each send, so callers need no set-up of their own.
void Custom(const std::string& name, const AnalyticsParams& params) {
    GameAnalytics::Init();
    AnalyticsService::SendCustom(name, &params);
}

void Standard(std::string_view name, AnalyticsParams fields, const AnalyticsParams& params) {
    GameAnalytics::Init();
    AnalyticsService::SendStandard(name, std::move(fields), &params);
}

} // namespace

void AnalyticsManager::Init() {
    // The facade's own set-up (the launch of the day) runs with the run controller at the latest.
    Tolvane::GameAnalytics::Init();
    SetUp();
}

void AnalyticsManager::LevelStart(int lvl) {
    Standard("level_start", Index(lvl), StartTable());
    // Restarts the clock that LevelFail and LevelComplete subtract from. Without a start it stays
    // 0, and the duration would be the whole time since launch.
    _levelStartTime = Now();
}

void AnalyticsManager::GameStart() {
    Standard("game_start", {}, StartTable());
    _gameStartTime = Now();
}

void AnalyticsManager::LevelFail(int lvl, int attempts) {
    AnalyticsParams table;
    table.Add("failed_attempts", attempts)
        .Add("distance", Quillrun::DistanceManager::inGameDistance)
        .Add("death_distance", Quillrun::DistanceManager::deathDistance())
        .Add("enemy", EnemyName())
        .Add("coins", RunCoins())
        .Add("gems", RunGems())
        .Add("duration", static_cast<double>(Now() - _levelStartTime));
    Standard("level_fail", Index(lvl), table);
    // The same table goes out a second time under a name per level, such as "level_fail_7" for
    // level 7.
    Custom("level_fail_" + std::to_string(lvl), table);
}

void AnalyticsManager::LevelComplete(int lvl, int attempts) {
    AnalyticsParams table;
    table.Add("failed_attempts", attempts)
        .Add("distance", Quillrun::DistanceManager::inGameDistance)
        .Add("duration", static_cast<double>(Now() - _levelStartTime));
    Standard("level_complete", Index(lvl), table);
    // Set only after the standard event was sent, so coins and gems go out with the numbered event
    // alone. Moving this up would change what "level_complete" carries.
    table.Set("coins", RunCoins()).Set("gems", RunGems());
    Custom("level_complete_" + std::to_string(lvl), table);
}

void AnalyticsManager::GameOver(int gameCount) {
    const int distance = Quillrun::DistanceManager::inGameDistance;
    AnalyticsParams table;
    // The checkpoint rounds the distance down to a full thousand by integer division: 3742 / 1000
    // * 1000 gives 3000, and anything from 0 to 999 gives 0.
    table.Add("distance", distance)
        .Add("distance_checkpoint", distance / 1000 * 1000)
        .Add("death_distance", Quillrun::DistanceManager::deathDistance())
        .Add("enemy", EnemyName())
        .Add("duration", static_cast<double>(Now() - _gameStartTime));
    Standard("game_over", Index(gameCount), table);
    table.Set("coins", RunCoins()).Set("gems", RunGems());
    Custom("game_over_" + std::to_string(gameCount), table);
}

void AnalyticsManager::Revive(bool isEndless, int distance, int level) {
    SetUp();
    AnalyticsParams table = GameAnalytics::basicDataDict();
    table.Add("endless", isEndless).Add("distance", distance);
    // The key is left out for endless runs rather than sent with a placeholder level.
    if (!isEndless) table.Add("level", level);
    Custom("revive", table);
}

void AnalyticsManager::AcquireEquippable(EquippableType type, std::string_view name) {
    SetUp();
    AnalyticsParams table = GameAnalytics::basicDataDict();
    table.Add("name", std::string(name)).Add("balance", GameAnalytics::Balance(GameAnalytics::ITEM_COIN));
    Custom(KindName(type) + "_acquired", table);
}

void AnalyticsManager::RewardEquippable(EquippableType type, std::string_view name, std::string_view eventName) {
    SetUp();
    AnalyticsParams table = GameAnalytics::basicDataDict();
    table.Add("name", std::string(name)).Add("event", std::string(eventName));
    Custom(KindName(type) + "_rewarded", table);
}

void AnalyticsManager::UpgradeEquippable(EquippableType type, std::string_view name) {
    SetUp();
    AnalyticsParams table = GameAnalytics::basicDataDict();
    table.Add("name", std::string(name)).Add("balance", GameAnalytics::Balance(GameAnalytics::ITEM_COIN));
    Custom(KindName(type) + "_upgrade", table);
}

// Clears the two clocks only; the listener's subscription in SetUp stays.
void AnalyticsManager::ResetForTests() {
    _levelStartTime = 0.0f;
    _gameStartTime = 0.0f;
}
