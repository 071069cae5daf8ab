#pragma once
// The character's look and motion clips: one of six age sets of body parts is
// shown, and the clip of that age matching the reported motion (run, slide,
// fall) plays, plus riding, death and revive.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/motion/Animation.h"
#include "progression/equippables/EquippableRecords.h"

namespace Quillrun {

class PlayerAnimationController : public engine::Script {
public:
    static constexpr int AGE_SET_COUNT = 6;
    static constexpr int RIDE_LAYER = 2;
    static inline engine::Ref<PlayerAnimationController> inGameInstance;

    // The model's clip player (found on this object when the scene leaves it unset).
    engine::Ref<engine::Animation> anim;

    std::vector<engine::Ref<engine::GameObject>> babySet;
    std::vector<engine::Ref<engine::GameObject>> teenSet;
    std::vector<engine::Ref<engine::GameObject>> youngAdultSet;
    std::vector<engine::Ref<engine::GameObject>> adultSet;
    std::vector<engine::Ref<engine::GameObject>> elderAdultSet;
    std::vector<engine::Ref<engine::GameObject>> oldmanSet;
    bool isRiding = false;
    // Marks the run's character (the data applier sets it; scene-settable until then).
    bool isInGameCharacter = true;

    // The record shown: its stored age level picks the age set; a preview (not the run's
    // character) starts running at once.
    void SetData(CharacterData* d);
    CharacterData* data() const { return _data.Get(); }

    int animSet() const { return _animSet; }
    void SetAnimSet(int value);
    // "n_Run", "n_Slide", "n_Falling", "n_Death" for the current age set.
    std::string AgeClip(const char* suffix) const;

    void SetAgeLook();
    void PlayRunning() { CheckAnimPlay(AgeClip("_Run")); }
    void PlaySliding() { CheckAnimPlay(AgeClip("_Slide")); }
    void PlayFalling() { CheckAnimPlay(AgeClip("_Falling")); }
    void PlayRiding();
    void StopRiding();
    void PlayDead() { PlayNow(AgeClip("_Death")); }
    void PlayHangingAnim();
    void PlayRevive();
    // The growth flash: clears the screen, then switches between age sets 1 and 2 every
    // 0.1 s of game time, 15 times each, ending on set 2 after 3 s.
    void FlashGrow();
    static constexpr int FLASH_COUNT = 15;
    static constexpr float FLASH_STEP = 0.1f;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::GameObject>>* Set(int age);
    void ToggleSet(int age, bool on);
    void CheckAnimPlay(const std::string& clip);
    void PlayNow(const std::string& clip);
    void OnAgeStageUp();
    engine::Routine Flash();
    void ShowFlashSet(int shown, int hidden);

    int _animSet = 0;
    engine::Ref<CharacterData> _data;
    engine::EventTokenList _listeners;
};

} // namespace Quillrun
