/*
 * Splits a record into a shared template and four small classes that supply its save keys, default
 * id and ability settings. EquippableDataOf takes the concrete class as Self, so it can read
 * Self::GS_OWNED, Self::GS_LEVELS and Self::ACHIEVEMENT without virtual calls and hand the manager
 * a Self pointer. All its methods but type() are defined in the source file, so they exist only
 * for the kinds instantiated there.
 */
#pragma once
// The four record kinds: characters, pets, ink pets and mounts. Each keeps its owned
// ids and levels in the game save under its own keys and creates the abilities its
// flags grant.
#include "progression/equippables/BaseEquippableData.h"

// A forward declaration is enough, as this header only names a pointer to the manager.
template <class T> class BaseEquippableManager;

// The per-kind parts of a record, shared by the four kinds.
template <class Self, EquippableType TYPE> class EquippableDataOf : public BaseEquippableData {
public:
    static constexpr EquippableType KIND = TYPE;

    EquippableType type() const override { return TYPE; }
    bool isSelected() const override;
    bool isOwned() const override;
    void isOwned(bool value) override;
    bool isNew() const override;
    int currentLevel() const override;
    void currentLevel(int value) override;
    void Unlock() override;
    void LevelUp() override;
    void SetSelected() override;
    void SetTrial() override;

protected:
    // Looked up on each call and not stored; may be null.
    static BaseEquippableManager<Self>* manager();
};

class CharacterData : public EquippableDataOf<CharacterData, EquippableType::Character> {
public:
    // Save keys: changing one leaves the ids or levels already stored under the old name unread.
    static constexpr const char* GS_OWNED = "owned_characters";
    static constexpr const char* GS_LEVELS = "character_levels";
    static constexpr const char* ACHIEVEMENT = "Characters";
    // Each kind uses 0 for its default id; the separate save keys keep equal ids of different
    // kinds apart.
    static constexpr int DEFAULT_CHARACTER_ID = 0;

    bool slopeClimbing = false;
    bool fatBoost = false;
    bool magnetBoost = false;
    bool dashBoost = false;

    AbilityPtr CreateAbilityInstance(Quillrun::Abilities::Ability ability) override;
    void VisitFields(engine::FieldVisitor& v);
};

class PetData : public EquippableDataOf<PetData, EquippableType::Pet> {
public:
    static constexpr const char* GS_OWNED = "owned_pets";
    static constexpr const char* GS_LEVELS = "pet_levels";
    static constexpr const char* ACHIEVEMENT = "Pets";
    static constexpr int DEFAULT_PET_ID = 0;

    bool coinDoubler = false;
    bool bubbleShield = false;
    bool deathBoost = false;
    bool freeRevive = false;
    bool bikeBoost = false;
    bool destroyPropChance = false;

    AbilityPtr CreateAbilityInstance(Quillrun::Abilities::Ability ability) override;
    void VisitFields(engine::FieldVisitor& v);
};

class InkPetData : public EquippableDataOf<InkPetData, EquippableType::Ink> {
public:
    static constexpr const char* GS_OWNED = "owned_ink_pets";
    static constexpr const char* GS_LEVELS = "ink_pet_levels";
    static constexpr const char* ACHIEVEMENT = "InkPets";
    static constexpr int DEFAULT_INK_PET_ID = 0;

    // A multiplier of 1 changes nothing; a pair left at 1 creates no ability.
    float baseMaxInkMultiplier = 1;
    float maxLvlInkMultiplier = 1;
    float baseInkRegenMultiplier = 1;
    float maxLvlInkRegenMultiplier = 1;

    AbilityPtr CreateAbilityInstance(Quillrun::Abilities::Ability ability) override;
    void VisitFields(engine::FieldVisitor& v);
};

class MountData : public EquippableDataOf<MountData, EquippableType::Mount> {
public:
    static constexpr const char* GS_OWNED = "owned_mounts";
    static constexpr const char* GS_LEVELS = "mount_levels";
    static constexpr const char* ACHIEVEMENT = "Mounts";
    static constexpr int DEFAULT_MOUNT_ID = 0;

    // Mounts grant no abilities: null for every request.
    AbilityPtr CreateAbilityInstance(Quillrun::Abilities::Ability) override { return nullptr; }
    void VisitFields(engine::FieldVisitor& v) { BaseEquippableData::VisitFields(v); }
};
