#pragma once
// The selected (or trialled) equippables ride along: one applier per kind keeps a copy
// of the active record's model under its parent, swaps it when the active record
// changes, and at game start applies the record's abilities through its holder (unless
// it only shows the model, as beside the menu). The character's model gets its look,
// the ink pet's its stroke material, the mount its vehicle, and the pet plays an effect
// whenever one of its abilities fires. The pet follows its target smoothly.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Vector2.h"
#include "progression/equippables/BaseEquippableData.h"

namespace Quillrun {

class BaseDataApplier : public engine::Script {
public:
    engine::Ref<engine::GameObject> _abilityHolder;
    engine::Ref<engine::Transform> _prefabParent;
    bool _prefabOnly = false;

    virtual EquippableType _type() const = 0;
    virtual void SetEquippableData(BaseEquippableData* data);
    virtual void InitializeAbilities(BaseEquippableData* data);
    void SetEquippableData();
    void InitializeAbilities();

    BaseEquippableData* currentData() const { return _currentData.Get(); }
    engine::GameObject* prefabInstance() const { return _prefabInstanceGO.Get(); }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<BaseEquippableData> _currentData;
    engine::Ref<engine::GameObject> _prefabInstanceGO;

private:
    engine::EventTokenList _listeners;
};

class CharacterDataApplier : public BaseDataApplier {
public:
    EquippableType _type() const override { return EquippableType::Character; }
    void SetEquippableData(BaseEquippableData* data) override;
    using BaseDataApplier::SetEquippableData;
};

class PetDataApplier : public BaseDataApplier {
public:
    engine::Ref<engine::GameObject> _abilityProcEffect;

    EquippableType _type() const override { return EquippableType::Pet; }
    // One of the pet's abilities fired: its effect plays.
    void OnAbilityProc();

    void VisitFields(engine::FieldVisitor& v);
};

class InkPetDataApplier : public BaseDataApplier {
public:
    EquippableType _type() const override { return EquippableType::Ink; }
    void SetEquippableData(BaseEquippableData* data) override;
    using BaseDataApplier::SetEquippableData;
};

class MountDataApplier : public BaseDataApplier {
public:
    EquippableType _type() const override { return EquippableType::Mount; }
    // In the run a mount without a ride shows nothing: the run goes on foot.
    void SetEquippableData(BaseEquippableData* data) override;
    using BaseDataApplier::SetEquippableData;

protected:
    void OnEnable() override;
};

// On a pet model: the holder its abilities are attached to.
class Pet : public engine::Script {
public:
    static inline engine::Ref<Pet> instance;
    engine::Ref<engine::Transform> _abilityHolder;

    engine::Transform* abilityHolder() const { return _abilityHolder.Get(); }
    void VisitFields(engine::FieldVisitor& v) { v.Field("_abilityHolder", _abilityHolder); }

protected:
    void Awake() override { instance = this; }
};

class PetSmoothFollow : public engine::Script {
public:
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vector2 _targetOffset{0, 0};
    float xSmoothTime = 1;
    float ySmoothTime = 1;
    float maxSpeed = std::numeric_limits<float>::infinity();
    float maxXDistance = 0;
    float maxYDistance = 0;
    float curXVelocity = 0;
    float curYVelocity = 0;

    engine::Vector2 targetPositon() const;
    bool hasMaxXDistance() const { return maxXDistance > 0; }
    bool hasMaxYDistance() const { return maxYDistance > 0; }
    // One step of the follow (the physics step calls it with its length).
    void Follow(float deltaTime);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void FixedUpdate() override;
};

} // namespace Quillrun
