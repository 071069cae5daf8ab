#pragma once
// The achievement groups; a member's value is also its group's index in the
// settings' group list.
#include "engine/data/Enum.h"

enum class Achievement {
    TotalDistance = 0,
    Coins = 1,
    Death = 2,
    DailyLogin = 3,
    FreeCoins = 4,
    Distance = 5,
    WatchAds = 6,
    DeathDistance = 7,
    Characters = 8,
    Pets = 9,
    Mounts = 10,
    InkPets = 11,
    StayInGame = 12,
    IdleRewards = 13,
    Shares = 14,
    CoinsNotMissed = 15,
    Level = 16,
    Games = 17
};
ENGINE_ENUM(Achievement, "Achievement", TotalDistance, Coins, Death, DailyLogin, FreeCoins, Distance, WatchAds,
            DeathDistance, Characters, Pets, Mounts, InkPets, StayInGame, IdleRewards, Shares, CoinsNotMissed, Level,
            Games)
