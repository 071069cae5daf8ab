#pragma once
// A ride (bike or jet) carried by its power-up object: mounted half a second after the
// object is switched on during a run, unmounted when its time is up or by a hit or a
// fall; it then bursts into falling pieces. `Wheels` marks the models' wheels.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/Enum.h"
#include "engine/math/Random.h"

namespace engine {
class Collider2D;
}

namespace Quillrun {

enum class VehicleType : int { None = 0, Bike = 1, Jet = 2 };
ENGINE_ENUM(VehicleType, "VehicleType", None, Bike, Jet)

class Vehicle : public engine::Script {
public:
    static constexpr float EQUIP_DELAY = 0.5f;
    static constexpr float COLLIDER_DELAY = 1;
    static inline engine::Event<> vehicleLoaded;

    VehicleType vehicleType = VehicleType::None;
    float vehicleDuration = 30;
    float vehicleBonusDuration = 0;
    float speedMaxBuff = 35;
    float accelerationBuff = 535;
    engine::Ref<engine::GameObject> propDestroyerGO;
    // Switched on a second after mounting; the first 2D collider below the vehicle when unset.
    engine::Ref<engine::Collider2D> childCollider;

    void EquipVehicle();
    void ForceUnequipVehicle();
    void EnableChildCollider();
    void SetVehicleBonusDuration(float seconds);
    void ToggleFatVehicle(bool on);
    void UnEquip();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override { CancelInvoke(); }

private:
    void Explode();
    engine::Collider2D* Collider();
    engine::SeededRandom _random; // the pieces' scatter is cosmetic
    bool _seeded = false;
};

class Wheels : public engine::Script {};

} // namespace Quillrun
