#pragma once
// The four kinds of equippables and their rarity ranks.
#include "engine/data/Enum.h"

enum class EquippableType { Character = 0, Pet = 1, Ink = 2, Mount = 3 };
ENGINE_ENUM(EquippableType, "EquippableType", Character, Pet, Ink, Mount)

inline constexpr EquippableType EQUIPPABLE_TYPES[] = {EquippableType::Character, EquippableType::Pet,
                                                      EquippableType::Ink, EquippableType::Mount};

// Rarity; a higher value is rarer.
enum class Rank { C = 0, B = 1, A = 2, S = 3, SS = 4 };
ENGINE_ENUM(Rank, "Rank", C, B, A, S, SS)
