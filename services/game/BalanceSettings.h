#pragma once
// The run's tuning asset: motion, gravity, hits and revives, power-up values by
// upgrade level, prices, trials, ink, the chaser, checkpoint gems, the coin box
// and level mode. Read through current() at the moment a value is needed.
#include <string>
#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Quillrun {

// Two 32-bit integers (a range: x lowest, y highest).
struct IntPair {
    int x = 0;
    int y = 0;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
};

// One stored item of a level reward (the item model comes with the economy).
struct LevelRewardItem {
    int id = 0;
    int itemType = 0;
    int amount = 0;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("itemType", itemType);
        v.Field("amount", amount);
    }
};

// A level-mode reward row: authoring name, level and the items granted.
struct LevelModeReward {
    std::string name;
    int level = 0;
    std::vector<LevelRewardItem> reward;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("level", level);
        v.Field("reward", reward);
    }
};

class BalanceSettings : public Tolvane::ScriptableObjectSingleton<BalanceSettings> {
public:
    // Motion and physics.
    float MAX_SPEED = 40;
    float ACCELERATION = 800;
    float CLIMB_SPEED = 10;
    float SLIDE_SPEED = 25;
    engine::Vector2 GRAVITY{0, -15};
    float VEHICLE_POWERUP_GAP = 30;
    // Hits and revives.
    float SAFE_LAND_DURATION = 3;
    float INVULNERABLE_BETWEEN_HIT = 1;
    int MAX_REVIVE_COUNT = 2;
    int DEFAULT_FREE_REVIVES = 0;
    int GEM_REVIVE_COST = 5;
    int COIN_REVIVE_COST = 1500;
    // Power-up values by upgrade level.
    float DEFAULT_PLAYER_WEIGHT = 1;
    float MIN_LEVEL_PLAYER_WEIGHT = 0.9f;
    float MAX_LEVEL_PLAYER_WEIGHT = 0.5f;
    float DEFAULT_FAT_MODE_DURATION = 5;
    float MIN_LEVEL_FAT_MODE_DURATION = 6;
    float MAX_LEVEL_FAT_MODE_DURATION = 10;
    float DEFAULT_MAGNET_DURATION = 5;
    float MIN_LEVEL_MAGNET_DURATION = 6;
    float MAX_LEVEL_MAGNET_DURATION = 10;
    float DEFAULT_BLACKHOLE_DISTANCE = 300;
    float MIN_LEVEL_BLACKHOLE_DISTANCE = 400;
    float MAX_LEVEL_BLACKHOLE_DISTANCE = 800;
    float BLACKHOLE_ANIM_DURATION = 3;
    float DEFAULT_DASH_DISTANCE = 150;
    float MIN_LEVEL_DASH_DISTANCE = 200;
    float MAX_LEVEL_DASH_DISTANCE = 400;
    float DEFAULT_SUPERDASH_DISTANCE = 1000;
    float DEFAULT_SHIELD_RECHARGE_TIME = 120;
    float MIN_LEVEL_SHIELD_RECHARGE_TIME = 100;
    float MAX_LEVEL_SHIELD_RECHARGE_TIME = 60;
    float INITIAL_SHIELD_APPEAR_TIME = 20;
    float DEFAULT_COIN_DOUBLER_DURATION = 5;
    float MIN_LEVEL_COIN_DOUBLER_DURATION = 6;
    float MAX_LEVEL_COIN_DOUBLER_DURATION = 10;
    float DEFAULT_COIN_DOUBLER_COOLDOWN = 40;
    float DEFAULT_PROP_DESTROY_CHANCE = 0;
    float MIN_LEVEL_PROP_DESTROY_CHANCE = 0.1f;
    float MAX_LEVEL_PROP_DESTROY_CHANCE = 0.4f;
    float DEFAULT_DEATH_BOOST_STRENGTH = 200;
    float MIN_LEVEL_DEATH_BOOST_STRENGTH = 300;
    float MAX_LEVEL_DEATH_BOOST_STRENGTH = 800;
    float MIN_LEVEL_BIKE_BOOST_DURATION = 1;
    float MAX_LEVEL_BIKE_BOOST_DURATION = 10;
    // Coin box.
    float COIN_LOOTBOX_COOLDOWN_PERIOD = 10;
    int MAX_DAILY_COIN_LOOTBOXES = 5;
    IntPair COIN_LOOTBOX_REWARDS{50, 100};
    // Checkpoint gems.
    float GEM_CHECKPOINT_CHANCE = 0.6f;
    int MAX_DAILY_GEM_CHECKPOINT = 20;
    // Prices (coins).
    int TINY_DASH_BOOST_PRICE = 750;
    int SUPER_DASH_BOOST_PRICE = 1500;
    int BIKE_BOOST_PRICE = 1000;
    int CHARACTER_LOOT_BOX_PRICE = 2500;
    int PET_LOOT_BOX_PRICE = 2500;
    int INK_PET_LOOT_BOX_PRICE = 2500;
    int MOUNT_LOOT_BOX_PRICE = 2500;
    // One-run trials.
    int TRIAL_EQUIPMENT_GAMES_THRESHOLD = 5;
    int TRIAL_EQUIPMENT_GAMES_OCCURANCE = 3;
    // Chaser.
    int CHASER_SPEED_INCREMENT_PER_LEVEL = 3;
    int CHASER_START_SPEED = 22;
    int START_CHASE_DISTANCE = 300;
    // Ink.
    float INK_CONSUMPTION_SPEED = 1;
    float INK_REGAIN_SPEED = 5;
    float INK_DEFAULT_MAX = 100;
    // Level mode.
    std::vector<LevelModeReward> ONE_OFF_LEVEL_MODE_REWARDS;
    std::vector<LevelModeReward> RECURRING_LEVEL_MODE_REWARDS;
    float LEVEL_DISTANCE = 5000;
    int LEVEL_UNLOCK_ENDLESS = 20;

    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Quillrun
