#pragma once
// Helpers over the clip player: playing a clip as a routine (scaled, or in real
// time to its end), safe state lookup, posing for previews, clip removal, new
// clips and animation-relative paths. AnimationLayer sets one clip's layer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/motion/Animation.h"
#include "engine/motion/AnimationClip.h"

namespace Tolvane {

class AnimationUtils {
public:
    // With useTimeScale the state plays under the game's time scale and the routine ends
    // at once (onComplete is not called). Without, the routine poses the clip each frame
    // in real time and calls onComplete after a clip that does not loop has ended.
    // A missing state is warned about and the routine ends at once (calling onComplete
    // in real-time mode, so a waiting caller goes on).
    static engine::Routine Play(engine::Animation* animation, std::string clipName, bool useTimeScale = true,
                                std::function<void()> onComplete = {});
    static std::unique_ptr<engine::AnimationClip> CreateNewLegacyClip(std::string name);
    static engine::Animation* GetManagingAnimation(const engine::Transform* childTF);
    static std::string GetAnimationRelativePath(const engine::Transform* childTF);
    static std::string GetAnimationRelativePath(const engine::Animation* animation, const engine::Transform* childTF);
    static std::string GetAnimationRelativePath(const engine::Transform* rootTF, const engine::Transform* childTF);
    static engine::AnimationState* GetAnimationStateSafely(const engine::Animation* anim,
                                                           std::string_view animationName);
    static void RemoveAllAnimationClips(engine::Animation* anim);
    // Poses each enabled state (every state, when forced) at time; the states stay enabled.
    static void SampleAndPreviewAnimation(engine::Animation* animation, float time,
                                          bool forceAllAnimationStatesActive = false);
    // Poses one state at time alone on a high layer; the state's wrap mode, weight,
    // layer and enabled flag are as before afterwards.
    static void SampleAndPreviewAnimation(engine::Animation* animation, std::string_view animationName, float time);
};

// Gives the state of _clip on this object's animation the layer _layer when it is
// created, then removes itself. Without an animation or a clip it stays and does nothing.
class AnimationLayer : public engine::Script {
public:
    engine::Ref<engine::AnimationClip> _clip;
    int _layer = 2;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_clip", _clip);
        v.Field("_layer", _layer);
    }
    void Awake() override;
};

} // namespace Tolvane
