#pragma once
// STAND-IN: the equippable records and their data-asset databases, as far as
// the databases of the services need them. The equippables of progression
// replace this; the names and the record-type keys stay.
#include <string>

#include "engine/data/Enum.h"
#include "services/data/SODatabase.h"

enum class EquippableType { Character = 0, Pet = 1, Ink = 2, Mount = 3 };
ENGINE_ENUM(EquippableType, "EquippableType", Character, Pet, Ink, Mount)

// One equippable record asset (its other fields come with progression).
class BaseEquippableData : public Tolvane::SOData {};
class CharacterData : public BaseEquippableData {};
class PetData : public BaseEquippableData {};
class InkPetData : public BaseEquippableData {};
class MountData : public BaseEquippableData {};

// The database of one kind of equippable; keeps how many records it holds.
template <class T> class BaseEquippableDatabase : public Tolvane::SODatabase<T> {
public:
    int totalCount = 0;
    void PostDatabaseRead() override { totalCount = static_cast<int>(this->GetAll().size()); }
};

class CharacterDatabase : public BaseEquippableDatabase<CharacterData> {};
class PetDatabase : public BaseEquippableDatabase<PetData> {};
class InkPetDatabase : public BaseEquippableDatabase<InkPetData> {};
class MountDatabase : public BaseEquippableDatabase<MountData> {};
