// Fills the collection screens' hooks with what the run owns: the character's look and
// clips on a shown model, its vehicles switched off, the brush, the head the claw goes
// to, and the analytics of acquired and upgraded records.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/collection/ClawSelector.h"
#include "progression/collection/EquippableDisplay.h"
#include "progression/equippables/EquippableRecords.h"
#include "run/analytics/AnalyticsManager.h"
#include "run/drawing/BrushController.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerCompanions.h"
#include "run/powerups/Vehicle.h"

namespace Quillrun {
namespace {

PlayerAnimationController* AnimationOf(engine::GameObject& model) {
    return model.GetComponentInChildren<PlayerAnimationController>(true);
}

const bool collectionLinked = [] {
    CollectionHooks::applyCharacterData = [](engine::GameObject& model, BaseEquippableData& record) {
        if (PlayerAnimationController* a = AnimationOf(model)) a->SetData(dynamic_cast<CharacterData*>(&record));
    };
    CollectionHooks::switchOffRunParts = [](engine::GameObject& model) {
        for (Vehicle* v : model.GetComponentsInChildren<Vehicle>(true)) v->SetEnabled(false);
    };
    CollectionHooks::playHanging = [](engine::GameObject& model) {
        if (PlayerAnimationController* a = AnimationOf(model)) a->PlayHangingAnim();
    };
    CollectionHooks::playRunning = [](engine::GameObject& model) {
        if (PlayerAnimationController* a = AnimationOf(model)) a->PlayRunning();
    };
    CollectionHooks::toggleBrush = [](bool on) {
        if (BrushController* brush = BrushController::instance.Get()) brush->ToggleBrush(on);
    };
    CollectionHooks::acquireEquippable = [](EquippableType type, std::string_view name) {
        AnalyticsManager::AcquireEquippable(type, name);
    };
    CollectionHooks::upgradeEquippable = [](EquippableType type, std::string_view name) {
        AnalyticsManager::UpgradeEquippable(type, name);
    };
    ClawPositioner::headPosition = [](engine::Vector3& position) {
        engine::Transform* head = PlayerHeadTransform::tf.Get();
        if (head) position = head->position();
        return head != nullptr;
    };
    return true;
}();

} // namespace
} // namespace Quillrun
