#pragma once
// The app states of the global state machine, and the explicit bit mask over them.
#include <cstdint>
#include <initializer_list>

#include "engine/data/Enum.h"

namespace Tolvane::StateManagement {

enum class State : std::int32_t {
    None = 0,
    Logo = 1,
    SplashScreen = 2,
    Intro = 3,
    Tutorial = 4,
    Menu = 5,
    LogIn = 6,
    Shop = 7,
    PreGame = 8,
    Game = 9,
    PauseGame = 10,
    EndGame = 11,
    Continue = 12,
    Quitting = 13,
    Message = 14,
    Editor = 15,
    LevelSelect = 16,
    LevelSave = 17,
    Inventory = 18,
    InventoryDraw = 19,
    Gadget = 20,
    Setting = 21,
    Leaderboards = 22,
    Achievements = 23,
    DailyTask = 24,
    Sharing = 25,
    HouseAd = 26,
};
ENGINE_ENUM(State, "Tolvane.StateManagement.State", None, Logo, SplashScreen, Intro, Tutorial, Menu, LogIn, Shop,
            PreGame, Game, PauseGame, EndGame, Continue, Quitting, Message, Editor, LevelSelect, LevelSave, Inventory,
            InventoryDraw, Gadget, Setting, Leaderboards, Achievements, DailyTask, Sharing, HouseAd)

// Bit n set for the state of value n. Explicit, so that a plain state number
// can never be taken for a mask by accident.
struct StateMask {
    constexpr explicit StateMask(std::int32_t maskBits) : bits(maskBits) {}
    constexpr StateMask(std::initializer_list<State> states) : bits(0) {
        for (State s : states) bits |= static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(s) % 32u));
    }
    constexpr bool Has(State state) const {
        return (static_cast<std::uint32_t>(bits) >> (static_cast<std::uint32_t>(state) % 32u)) & 1u;
    }

    std::int32_t bits;
};

enum class GameState : std::int32_t {
    None = 0,
    Dialogue = 1,
    Inventory = 2,
    Cutscene = 3,
    Scripting = 4,
    PlacementSelection = 5,
    Console = 6,
    LoadSelection = 7,
    PlotManagement = 8,
    InputField = 9,
    PhotoMode = 10,
    Message = 11,
    Pause = 12,
    End = 13,
};
ENGINE_ENUM(GameState, "Tolvane.StateManagement.GameState", None, Dialogue, Inventory, Cutscene, Scripting,
            PlacementSelection, Console, LoadSelection, PlotManagement, InputField, PhotoMode, Message, Pause, End)

} // namespace Tolvane::StateManagement
