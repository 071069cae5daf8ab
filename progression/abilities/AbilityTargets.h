#pragma once
// What the abilities write into the run when it starts. Progression sits below the
// run, so the run fills this table from a static initialiser (constant-initialised
// pointers, so the libraries' start order does not matter); an entry left empty
// means that part of the run is not there and the ability writes nothing to it.
namespace engine {
class GameObject;
}

namespace Quillrun::Abilities {

class FatBoostAbility;

struct AbilityTargetTable {
    // The ground contact's climb-speed factor (it keeps it within 1 to 1.3).
    void (*UpdateClimbSpeed)(float factor) = nullptr;
    // The player of the run.
    void (*SetTinyDashDistance)(float distance) = nullptr;
    void (*SetDeathBoost)(int count, float force) = nullptr;
    void (*SetVehicleBonusDuration)(float seconds) = nullptr;
    // Adds to the player's free revives.
    void (*AddFreeRevives)(int count) = nullptr;
    // The magnet's duration, and that it is boosted.
    void (*SetMagnet)(bool boosted, float duration) = nullptr;
    // The brush's max-ink factor; the brush in the scene is refilled after.
    void (*SetMaxInkMultiplier)(float factor) = nullptr;
    void (*SetInkRegenMultiplier)(float factor) = nullptr;
    // The run-time components under the owner (found, also inactive, or added on a child
    // named after the component, then switched on) and set up with the ability's values.
    void (*AttachFatBoost)(engine::GameObject& owner, FatBoostAbility& ability) = nullptr;
    void (*AttachCoinDoubler)(engine::GameObject& owner, float duration, float cooldown, float multiplier) = nullptr;
    void (*AttachPetShield)(engine::GameObject& owner, float rechargeSeconds) = nullptr;
    void (*AttachPropDestroyer)(engine::GameObject& owner, float destroyChance) = nullptr;
};

inline constinit AbilityTargetTable abilityTargets{};

} // namespace Quillrun::Abilities
