/*
 * Keeps the character's visible body parts and its clips on the same age set. The set index comes
 * from the stored level in SetData, from the run's level on an age-up, or from the growth flash;
 * it selects the parts to show and prefixes the clip names. Motion events from
 * PlayerLandInteraction go through CheckAnimPlay, which refuses them while the character is dead
 * or riding. Death, riding and revive use PlayNow, which skips that check.
 */
#include "run/player/PlayerAnimationController.h"

#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "run/checkpoints/AgeStageManager.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"

ENGINE_REGISTER_TYPE(Quillrun::PlayerAnimationController, "Quillrun.PlayerAnimationController", engine::Script,
                     ENGINE_METHOD(FlashGrow))

namespace Quillrun {

// Keeps the index on an existing set: 7 becomes 5 and -1 becomes 0.
void PlayerAnimationController::SetAnimSet(int value) { _animSet = engine::Mathf::Clamp(value, 0, AGE_SET_COUNT - 1); }

std::string PlayerAnimationController::AgeClip(const char* suffix) const { return std::to_string(_animSet) + suffix; }

std::vector<engine::Ref<engine::GameObject>>* PlayerAnimationController::Set(int age) {
    switch (age) {
    case 0: return &babySet;
    case 1: return &teenSet;
    case 2: return &youngAdultSet;
    case 3: return &adultSet;
    case 4: return &elderAdultSet;
    case 5: return &oldmanSet;
    // No set for other ages; ToggleSet then does nothing, which lets SetAgeLook pass -1 on its
    // first turn.
    default: return nullptr;
    }
}

void PlayerAnimationController::ToggleSet(int age, bool on) {
    auto* set = Set(age);
    if (!set) return;
    for (auto& part : *set) {
        if (engine::GameObject* g = part.Get()) g->SetActive(on);
    }
}

void PlayerAnimationController::SetAgeLook() {
    for (int age = 0; age <= _animSet; ++age) {
        // Hides the younger set before showing the next, so a part listed in both ends up active.
        // With _animSet 2 the calls show 0, hide 0, show 1, hide 1 and show 2.
        ToggleSet(age - 1, false);
        ToggleSet(age, true);
    }
}

void PlayerAnimationController::CheckAnimPlay(const std::string& clip) {
    engine::Animation* a = anim.Get();
    // A clip already playing is left alone, so repeated reports of the same motion do not restart
    // it.
    if (!a || PlayerController::playerDead || isRiding || a->IsPlaying(clip)) return;
    a->CrossFade(clip);
}

void PlayerAnimationController::PlayNow(const std::string& clip) {
    if (engine::Animation* a = anim.Get()) a->Play(clip);
}

void PlayerAnimationController::PlayRiding() {
    isRiding = true;
    PlayNow("Ride");
}

void PlayerAnimationController::StopRiding() {
    isRiding = false;
    // Stops the ride clip alone; motion clips on the other layers carry on.
    if (engine::Animation* a = anim.Get()) a->Stop("Ride");
}

void PlayerAnimationController::SetData(CharacterData* d) {
    _data = d;
    // Without a record, the level of character 0 is used.
    SetAnimSet(CheckpointManager::GetCharacterLevel(d ? d->id : 0));
    SetAgeLook();
    if (inGameInstance.Get() != this) PlayRunning();
}

void PlayerAnimationController::PlayHangingAnim() {
    if (engine::Animation* a = anim.Get()) a->CrossFade("hanging", 1.0f);
}

void PlayerAnimationController::PlayRevive() {
    if (isRiding) {
        PlayRiding();
    } else {
        PlayNow(AgeClip("_Slide"));
    }
}

void PlayerAnimationController::FlashGrow() { StartRoutine(Flash()); }

engine::Routine PlayerAnimationController::Flash() {
    // Done once, before the first wait, so the screen is cleared as the flash begins.
    if (PlayerController* player = PlayerController::instance.Get()) player->ClearScreenEnemy();
    for (int i = 0; i < FLASH_COUNT; ++i) {
        ShowFlashSet(1, 2);
        co_await engine::WaitForSeconds(FLASH_STEP);
        ShowFlashSet(2, 1);
        co_await engine::WaitForSeconds(FLASH_STEP);
    }
}

void PlayerAnimationController::ShowFlashSet(int shown, int hidden) {
    SetAnimSet(shown);
    // Hiding comes first here too, so parts common to both sets stay visible.
    ToggleSet(hidden, false);
    ToggleSet(shown, true);
    PlayNow(AgeClip("_Run"));
}

void PlayerAnimationController::Awake() {
    // SetData and OnAgeStageUp compare themselves with this reference to tell the run's character
    // from a preview.
    if (isInGameCharacter) inGameInstance = this;
    if (!anim) anim = GetComponent<engine::Animation>();
    // Riding plays over the motion clips, so they carry on beneath it.
    if (engine::Animation* a = anim.Get()) {
        if (engine::AnimationState* ride = a->GetState("Ride")) ride->layer = RIDE_LAYER;
    }
}

void PlayerAnimationController::OnEnable() {
    SetAgeLook();
    _listeners += AgeStageManager::OnAgeStageUp.Subscribe([this](AgeStage) { OnAgeStageUp(); });
    _listeners += PlayerLandInteraction::playerClimbingUp.Subscribe([this] { PlayRunning(); });
    _listeners += PlayerLandInteraction::playerSliding.Subscribe([this] { PlaySliding(); });
    _listeners += PlayerLandInteraction::playerFalling.Subscribe([this] { PlayFalling(); });
    // A snap slide shares the falling clip.
    _listeners += PlayerLandInteraction::playerSnapSliding.Subscribe([this] { PlayFalling(); });
}

void PlayerAnimationController::OnDisable() { _listeners.Clear(); }

void PlayerAnimationController::OnAgeStageUp() {
    // Previews subscribe as well, but the run's level must not change their look.
    if (inGameInstance.Get() != this) return;
    SetAnimSet(CheckpointManager::level);
    SetAgeLook();
    if (isRiding) {
        // PlayRunning would be refused while riding, so the ride clip is played again instead.
        PlayRiding();
    } else {
        PlayRunning();
    }
}

void PlayerAnimationController::VisitFields(engine::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("babySet", babySet);
    v.Field("teenSet", teenSet);
    v.Field("youngAdultSet", youngAdultSet);
    v.Field("adultSet", adultSet);
    v.Field("elderAdultSet", elderAdultSet);
    v.Field("oldmanSet", oldmanSet);
    v.Field("isInGameCharacter", isInGameCharacter);
}

} // namespace Quillrun
