/*
 * Keeps a model of the active record for each kind of equippable and hands the record's abilities
 * to a holder when a game starts. Enabling an applier subscribes it and then builds its model at
 * once; a selection change of its own type rebuilds it through the virtual SetEquippableData. The
 * derived appliers let the base swap the model first and then adjust the fresh instance.
 * Separately, the pet's follower moves its transform on each physics step while the game is not
 * paused.
 */
#include "run/collection/DataAppliers.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "progression/equippables/EquippableManager.h"
#include "progression/equippables/EquippableRecords.h"
#include "run/abilities/ActiveAbilities.h"
#include "run/core/Smoothing.h"
#include "run/drawing/InkReplacer.h"
#include "run/player/PlayerAnimationController.h"
#include "run/powerups/Vehicle.h"
#include "run/tutorial/TutorialLevels.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::CharacterDataApplier, "CharacterDataApplier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PetDataApplier, "PetDataApplier", engine::Script, ENGINE_METHOD(OnAbilityProc))
ENGINE_REGISTER_TYPE(Quillrun::InkPetDataApplier, "InkPetDataApplier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::MountDataApplier, "MountDataApplier", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::Pet, "Pet", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PetSmoothFollow, "PetSmoothFollow", engine::Script)

namespace Quillrun {

namespace {
// A tutorial threat the character reached is shot by the pet's prop destroyer.
const bool threatLinked = [] {
    // The hook captures nothing and looks up the applier on every call, so it holds no pointer
    // between scenes. The result tells the caller whether the applier or the ability was absent,
    // or the shot went out.
    TutorialThreat::launchPetShot = [](TutorialThreat& threat) {
        PetDataApplier* applier = engine::FindObjectOfType<PetDataApplier>();
        if (!applier) return TutorialThreat::PetShot::NoApplier;
        engine::GameObject* holder = applier->_abilityHolder.Get();
        DestroyPropsActiveAbility* destroyer =
            holder ? holder->GetComponentInChildren<DestroyPropsActiveAbility>() : nullptr;
        if (!destroyer) return TutorialThreat::PetShot::NoAbility;
        destroyer->LaunchProjectile(&threat);
        return TutorialThreat::PetShot::Launched;
    };
    return true;
}();
} // namespace

// --- appliers ----------------------------------------------------------------------------

void BaseDataApplier::VisitFields(engine::FieldVisitor& v) {
    v.Field("_abilityHolder", _abilityHolder);
    v.Field("_prefabParent", _prefabParent);
    v.Field("_prefabOnly", _prefabOnly);
}

void BaseDataApplier::OnEnable() {
    _listeners += EquippableManager::selectedEquippableChanged.Subscribe([this](EquippableType type, BaseEquippableData* d) {
        // The event carries every kind of equippable, so each applier filters by its own type.
        if (type == _type()) SetEquippableData(d);
    });
    _listeners += Tolvane::GameManager::gameStarted.Subscribe([this] {
        // The flag is read when the game starts, not at subscription, so a change made in between
        // still counts.
        if (!_prefabOnly) InitializeAbilities();
    });
    // Changes made while this was disabled were not heard, so the active record is fetched afresh
    // on every enable.
    SetEquippableData();
}

void BaseDataApplier::OnDisable() { _listeners.Clear(); }

void BaseDataApplier::SetEquippableData() { SetEquippableData(EquippableManager::GetActiveData(_type())); }

void BaseDataApplier::InitializeAbilities() { InitializeAbilities(EquippableManager::GetActiveData(_type())); }

void BaseDataApplier::SetEquippableData(BaseEquippableData* data) {
    _currentData = data;
    // The old model goes before the checks below, so a null record or one without a prefab leaves
    // no model behind.
    if (engine::GameObject* old = _prefabInstanceGO.Get()) engine::DestroyImmediate(old);
    _prefabInstanceGO = nullptr;
    engine::GameObject* prefab = data ? data->prefab.Get() : nullptr;
    engine::Transform* parent = _prefabParent.Get();
    if (!prefab || !parent) return;
    engine::GameObject* model = engine::Instantiate(prefab, parent, false);
    // Only position and scale are reset under the parent; the rotation stays as instantiated.
    model->transform()->SetLocalPosition({0, 0, 0});
    model->transform()->SetLocalScale({1, 1, 1});
    _prefabInstanceGO = model;
}

void BaseDataApplier::InitializeAbilities(BaseEquippableData* data) {
    engine::GameObject* holder = _abilityHolder.Get();
    if (!data || !holder) return;
    // A copy: applying may change the record's list.
    const std::vector<BaseEquippableData::AbilityPtr> abilities = data->activeAbilities();
    // Applying an ability can run arbitrary code, so the holder is resolved again through the
    // reference before each one, and the loop ends if it has been destroyed.
    engine::Ref<engine::GameObject> owner(holder);
    for (const BaseEquippableData::AbilityPtr& ability : abilities) {
        engine::GameObject* o = owner.Get();
        if (!o) return;
        ability->ApplyAbility(*o);
    }
}

void CharacterDataApplier::SetEquippableData(BaseEquippableData* data) {
    // The base call must come first: it replaces _prefabInstanceGO, which the lines below search.
    BaseDataApplier::SetEquippableData(data);
    engine::GameObject* model = _prefabInstanceGO.Get();
    // Passing true includes inactive children, so a controller on a switched-off part is found
    // too.
    PlayerAnimationController* anim = model ? model->GetComponentInChildren<PlayerAnimationController>(true) : nullptr;
    if (!anim) return;
    PlayerAnimationController::inGameInstance = anim;
    // The cast gives null when the record is not a CharacterData.
    anim->SetData(dynamic_cast<CharacterData*>(data));
}

void PetDataApplier::VisitFields(engine::FieldVisitor& v) {
    BaseDataApplier::VisitFields(v);
    v.Field("_abilityProcEffect", _abilityProcEffect);
}

void PetDataApplier::OnAbilityProc() {
    if (engine::GameObject* effect = _abilityProcEffect.Get()) {
        // Off and on again, so a running effect replays.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void InkPetDataApplier::SetEquippableData(BaseEquippableData* data) {
    BaseDataApplier::SetEquippableData(data);
    engine::GameObject* model = _prefabInstanceGO.Get();
    // Runs after every swap, since each new instance brings its own replacer.
    if (InkReplacer* replacer = model ? model->GetComponentInChildren<InkReplacer>(true) : nullptr)
        replacer->ReplaceMaterial();
}

void MountDataApplier::SetEquippableData(BaseEquippableData* data) {
    BaseDataApplier::SetEquippableData(data);
    engine::GameObject* model = _prefabInstanceGO.Get();
    // Only an in-run model with no Vehicle in its children, active or not, is hidden; with
    // _prefabOnly set the model stays visible either way.
    if (!_prefabOnly && model && !model->GetComponentInChildren<Vehicle>(true)) model->SetActive(false);
}

void MountDataApplier::OnEnable() {
    BaseDataApplier::OnEnable();
    // The base has already built the model by now, so its vehicle can be found, even on an
    // inactive object. This happens on enable only, not on a later selection change.
    if (Vehicle* vehicle = gameObject()->GetComponentInChildren<Vehicle>(true)) vehicle->gameObject()->SetActive(true);
}

// --- the pet's follow ----------------------------------------------------------------------

void PetSmoothFollow::VisitFields(engine::FieldVisitor& v) {
    v.Field("_targetTransform", _targetTransform);
    v.Field("_targetOffset", _targetOffset);
    v.Field("xSmoothTime", xSmoothTime);
    v.Field("ySmoothTime", ySmoothTime);
    v.Field("maxSpeed", maxSpeed);
    v.Field("maxXDistance", maxXDistance);
    v.Field("maxYDistance", maxYDistance);
}

engine::Vector2 PetSmoothFollow::targetPositon() const {
    const engine::Transform* target = _targetTransform.Get();
    // With no target, the offset itself serves as the world position to move to.
    if (!target) return _targetOffset;
    const engine::Vector3 p = target->position();
    return {p.x + _targetOffset.x, p.y + _targetOffset.y};
}

void PetSmoothFollow::FixedUpdate() {
    if (Tolvane::GameManager::isGamePaused) return;
    Follow(engine::Time::fixedDeltaTime());
}

void PetSmoothFollow::Follow(float deltaTime) {
    const engine::Vector2 target = targetPositon();
    const engine::Vector3 current = transform()->position();
    // The two axes are damped separately, each with a stored velocity that must persist between
    // steps for the motion to stay smooth.
    float x = SmoothDamp(current.x, target.x, curXVelocity, xSmoothTime, deltaTime, maxSpeed);
    float y = SmoothDamp(current.y, target.y, curYVelocity, ySmoothTime, deltaTime, maxSpeed);
    // Keeps a lagging follower within reach: with a limit of 2 and a target at x 10, a damped x of
    // 7 becomes 8. A limit of 0 turns the clamp off.
    if (hasMaxXDistance()) x = std::clamp(x, target.x - maxXDistance, target.x + maxXDistance);
    if (hasMaxYDistance()) y = std::clamp(y, target.y - maxYDistance, target.y + maxYDistance);
    // Depth is carried over unchanged, as the target is two-dimensional.
    transform()->SetPosition({x, y, current.z});
}

} // namespace Quillrun
