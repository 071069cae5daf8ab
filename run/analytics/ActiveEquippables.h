#pragma once
// STAND-IN for the equippable managers as far as analytics reads them: the kinds and
// the asset name of each kind's active record ("" when none). Progression replaces it.
#include <array>
#include <string>

#include "engine/data/Enum.h"

enum class EquippableType { Character = 0, Pet = 1, Ink = 2, Mount = 3 };
ENGINE_ENUM(EquippableType, "EquippableType", Character, Pet, Ink, Mount)

class ActiveEquippables {
public:
    static const std::string& activeDataName(EquippableType type) { return names()[static_cast<std::size_t>(type)]; }
    static void SetActiveDataName(EquippableType type, std::string name) {
        names()[static_cast<std::size_t>(type)] = std::move(name);
    }
    static void ResetForTests() { names() = {}; }

private:
    static std::array<std::string, 4>& names() {
        static std::array<std::string, 4> n;
        return n;
    }
};
