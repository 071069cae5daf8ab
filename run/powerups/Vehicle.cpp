/*
 * Times a ride from activation to break-up. OnEnable schedules the mounting and the forced end;
 * EquipVehicle then informs the buff bar, the character and the animator, and schedules the
 * collider. The forced end only asks the character to unequip, while UnEquip does the work on this
 * side: it bursts the model, switches the parent object off and disables the collider. OnDisable
 * cancels the pending calls, so a ride switched off early leaves no timer behind.
 */
#include "run/powerups/Vehicle.h"

#include "run/hud/AbilityBars.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "run/core/RunLayers.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerController.h"
#include "run/powerups/PowerUp.h"
#include "services/state/StateManager.h"

// Invoke takes three of these methods by name, so a rename has to reach its strings too.
ENGINE_REGISTER_TYPE(Quillrun::Vehicle, "Vehicle", engine::Script, ENGINE_METHOD(EquipVehicle),
                     ENGINE_METHOD(ForceUnequipVehicle), ENGINE_METHOD(EnableChildCollider), ENGINE_METHOD(UnEquip))
ENGINE_REGISTER_TYPE(Quillrun::Wheels, "Wheels", engine::Script)

namespace Quillrun {

namespace {
// None would come out as Bike here, which is why callers test for None first.
PowerUP BuffOf(VehicleType type) { return type == VehicleType::Jet ? PowerUP::Jet : PowerUP::Bike; }

PlayerAnimationController* Animator() {
    PlayerController* p = PlayerController::instance.Get();
    return p ? p->GetComponentInChildren<PlayerAnimationController>() : nullptr;
}
} // namespace

void Vehicle::OnEnable() {
    // Seeded once, so later activations continue the sequence instead of starting a new one.
    if (!_seeded) {
        _random = engine::SeededRandom(engine::Random::CosmeticSeed());
        _seeded = true;
    }
    if (!Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Game)) return;
    Invoke("EquipVehicle", EQUIP_DELAY);
    // Both delays count from activation: with the defaults the ride is mounted at 0.5 s and ended
    // at 30 s, which leaves 29.5 s of riding.
    Invoke("ForceUnequipVehicle", vehicleDuration + vehicleBonusDuration);
}

engine::Collider2D* Vehicle::Collider() {
    if (!childCollider) childCollider = GetComponentInChildren<engine::Collider2D>(true);
    return childCollider.Get();
}

void Vehicle::EquipVehicle() {
    if (vehicleType != VehicleType::None) BuffBar::Show(BuffOf(vehicleType), vehicleDuration);
    PlayerController* p = PlayerController::instance.Get();
    if (p) p->EquipVehicle(this);
    Invoke("EnableChildCollider", COLLIDER_DELAY);
    if (PlayerAnimationController* a = Animator()) a->PlayRiding();
    vehicleLoaded.Raise();
    // Fat mode may have begun before the mounting, so the vehicle catches up with it here.
    if (p && p->isFatMode()) ToggleFatVehicle(true);
}

void Vehicle::EnableChildCollider() {
    if (engine::Collider2D* c = Collider()) c->SetEnabled(true);
}

void Vehicle::SetVehicleBonusDuration(float seconds) {
    vehicleBonusDuration = seconds;
    // The earlier end is cancelled first, or it would still fire. The new time runs from this
    // call: a bonus of 10 on a 30 s ride ends it 40 s from now, however long it has lasted
    // already.
    CancelInvoke("ForceUnequipVehicle");
    Invoke("ForceUnequipVehicle", vehicleDuration + seconds);
}

void Vehicle::ForceUnequipVehicle() {
    if (PlayerController* p = PlayerController::instance.Get()) p->UnequipVehicle(false);
}

void Vehicle::ToggleFatVehicle(bool on) {
    if (engine::GameObject* d = propDestroyerGO.Get()) d->SetActive(on);
}

void Vehicle::UnEquip() {
    if (vehicleType != VehicleType::None) BuffBar::Hide(BuffOf(vehicleType));
    // The burst comes before the parent is switched off, because the search for pieces does not
    // ask for inactive children.
    Explode();
    engine::Ref<Vehicle> self(this);
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
    // Switching the parent off can run other code, so the reference confirms that this vehicle
    // still exists before its members are used again.
    if (!self) return;
    if (engine::Collider2D* c = Collider()) c->SetEnabled(false);
    if (PlayerAnimationController* a = Animator()) a->StopRiding();
}

// The pieces fly off on the debris layer: they neither collect nor hurt, and fall away.
void Vehicle::Explode() {
    for (engine::SpriteRenderer* piece : GetComponentsInChildren<engine::SpriteRenderer>()) {
        engine::Transform* from = piece->transform();
        engine::GameObject* clone =
            engine::Instantiate(piece->gameObject(), from->position(), engine::Quaternion::identity());
        if (!clone) continue;
        clone->SetLayer(RunLayers::DEBRIS);
        // The clone has no parent, so its local scale has to carry the piece's whole world scale.
        clone->transform()->SetLocalScale(from->lossyScale());
        engine::Tweens::Cancel(clone);
        auto* body = clone->GetComponent<engine::Rigidbody2D>();
        if (!body) body = clone->AddComponent<engine::Rigidbody2D>();
        if (!clone->GetComponent<engine::PolygonCollider2D>()) clone->AddComponent<engine::PolygonCollider2D>();
        body->AddForce({200, static_cast<float>(_random.Next(0, 80))}, engine::ForceMode2D::Impulse);
    }
}

void Vehicle::VisitFields(engine::FieldVisitor& v) {
    v.Field("vehicleType", vehicleType);
    v.Field("vehicleDuration", vehicleDuration);
    v.Field("speedMaxBuff", speedMaxBuff);
    v.Field("accelerationBuff", accelerationBuff);
    v.Field("propDestroyerGO", propDestroyerGO);
    v.Field("childCollider", childCollider);
}

} // namespace Quillrun
