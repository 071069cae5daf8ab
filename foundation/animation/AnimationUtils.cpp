/*
 * Drives, poses and looks up the states of an Animation component, and works out transform paths
 * relative to it. Playback and single-state previews find their state by name through
 * GetAnimationStateSafely and warn when it is missing. Real-time playback is a coroutine that sets
 * the state's time itself each frame, while scaled playback is handed to the component.
 * AnimationLayer is a one-shot script that does its work in Awake.
 */
#include "foundation/animation/AnimationUtils.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "foundation/scene/TransformUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::AnimationLayer, "Tolvane.AnimationLayer", engine::Script)

namespace Tolvane {

using engine::Animation;
using engine::AnimationState;
using engine::WrapMode;

namespace {

constexpr int PREVIEW_LAYER = 100;

void WarnMissingState(std::string_view stateName, const Animation& animation) {
    engine::Log::Warning("Could not get animation state '{0}', off of animation '{1}'", stateName,
                         animation.gameObject() ? animation.gameObject()->name : std::string());
}

// Resolves the wrap mode in the order state, clip, component, moving on only while the mode is
// Default. A Default state with a Loop clip loops whatever the component says; Default in all
// three places counts as not looping.
bool Loops(const Animation& animation, const AnimationState& state) {
    WrapMode mode = state.wrapMode;
    if (mode == WrapMode::Default && state.clip) mode = state.clip->wrapMode;
    if (mode == WrapMode::Default) mode = animation.wrapMode;
    return mode == WrapMode::Loop;
}

// The parameters are taken by value because the coroutine outlives the call that made it. A
// looping clip keeps this running until the state or the animation is gone; those exits also reach
// onComplete.
engine::Routine PlayRealtime(engine::Ref<Animation> animation, std::string clipName, std::function<void()> onComplete) {
    bool playing = true;
    double progress = 0.0;
    double lastStep = 0.0;
    animation->Play(clipName);
    // Read after Play, so the first step counts only the time since playback began.
    lastStep = engine::Time::realtimeSinceStartupAsDouble();
    while (playing && animation) {
        AnimationState* state = animation->GetState(clipName);
        if (!state) break;
        double now = engine::Time::realtimeSinceStartupAsDouble();
        progress += now - lastStep;
        lastStep = now;
        float length = state->length();
        // For a 2 second clip, progress 0.5 gives 0.25. A clip without length is posed at its end,
        // which also avoids dividing by zero.
        state->SetNormalizedTime(length > 0.0f ? static_cast<float>(progress / length) : 1.0f);
        animation->Sample();
        // Tested after Sample, so the pose at the end is applied before playback stops or starts
        // over.
        if (progress >= length) {
            if (Loops(*animation, *state)) {
                // The overshoot is dropped: at 2.1 of 2 seconds the next round starts from 0, not
                // 0.1.
                progress = 0.0;
            } else {
                playing = false;
            }
        }
        co_await engine::WaitForEndOfFrame();
    }
    co_await engine::NextFrame();
    if (onComplete) onComplete();
}

engine::Routine Finished() { co_return; }

engine::Routine FinishedCalling(std::function<void()> onComplete) {
    if (onComplete) onComplete();
    co_return;
}

} // namespace

// Not a coroutine itself: the null check, the lookup and the scaled Play run during the call, and
// only the returned routine is left to be run. A null animation ends like a missing state, but
// without a warning.
engine::Routine AnimationUtils::Play(Animation* animation, std::string clipName, bool useTimeScale,
                                     std::function<void()> onComplete) {
    if (!animation) return useTimeScale ? Finished() : FinishedCalling(std::move(onComplete));
    if (!GetAnimationStateSafely(animation, clipName)) {
        WarnMissingState(clipName, *animation);
        return useTimeScale ? Finished() : FinishedCalling(std::move(onComplete));
    }
    if (useTimeScale) {
        animation->Play(clipName);
        return Finished();
    }
    return PlayRealtime(engine::Ref<Animation>(animation), std::move(clipName), std::move(onComplete));
}

std::unique_ptr<engine::AnimationClip> AnimationUtils::CreateNewLegacyClip(std::string name) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = std::move(name);
    // With this mode on the clip, a state left at Default loops, so PlayRealtime does not end it
    // by itself.
    clip->wrapMode = WrapMode::Loop;
    return clip;
}

Animation* AnimationUtils::GetManagingAnimation(const engine::Transform* childTF) {
    return childTF ? childTF->gameObject()->GetComponentInParent<Animation>(true) : nullptr;
}

std::string AnimationUtils::GetAnimationRelativePath(const engine::Transform* childTF) {
    Animation* animation = GetManagingAnimation(childTF);
    return animation ? GetAnimationRelativePath(animation->transform(), childTF) : std::string();
}

std::string AnimationUtils::GetAnimationRelativePath(const Animation* animation, const engine::Transform* childTF) {
    return GetAnimationRelativePath(animation ? animation->transform() : nullptr, childTF);
}

std::string AnimationUtils::GetAnimationRelativePath(const engine::Transform* rootTF,
                                                     const engine::Transform* childTF) {
    if (!rootTF || !childTF) return {};
    if (childTF == rootTF || TransformUtils::IsChildOfTransform(rootTF, childTF)) {
        return TransformUtils::ToPath(childTF, rootTF, "/");
    }
    // A transform outside the root's hierarchy gives the root object's name rather than an empty
    // string.
    return rootTF->gameObject()->name;
}

// Compares names one by one and returns the first match, or null. The pointer is borrowed from the
// animation's own list, so it must not be deleted or kept beyond the state's life.
AnimationState* AnimationUtils::GetAnimationStateSafely(const Animation* anim, std::string_view animationName) {
    if (!anim) return nullptr;
    for (const auto& state : anim->states()) {
        if (state->name == animationName) return state.get();
    }
    return nullptr;
}

void AnimationUtils::RemoveAllAnimationClips(Animation* anim) {
    if (!anim) return;
    // Clips are gathered first because removing one may change the state list being walked. States
    // without a clip leave null entries, skipped below.
    std::vector<engine::Ref<engine::AnimationClip>> clips;
    for (const auto& state : anim->states()) clips.push_back(state->clip);
    for (const auto& clip : clips) {
        if (clip) anim->RemoveClip(clip.Get());
    }
}

void AnimationUtils::SampleAndPreviewAnimation(Animation* animation, float time, bool forceAllAnimationStatesActive) {
    if (!animation) return;
    std::vector<AnimationState*> states;
    for (const auto& state : animation->states()) states.push_back(state.get());
    for (AnimationState* state : states) {
        if (!state->enabled && !forceAllAnimationStatesActive) continue;
        state->time = time;
        state->enabled = true;
        // Sampling happens once per state, inside the loop, and earlier states remain enabled, so
        // later calls see them too.
        animation->Sample();
    }
}

// Borrows the state for one Sample: saves its settings, overrides them, poses the object and puts
// them back.
void AnimationUtils::SampleAndPreviewAnimation(Animation* animation, std::string_view animationName, float time) {
    if (!animation) return;
    AnimationState* state = GetAnimationStateSafely(animation, animationName);
    if (!state) {
        WarnMissingState(animationName, *animation);
        return;
    }
    // A preview must not change how the state plays afterwards.
    const WrapMode wrapMode = state->wrapMode;
    const float weight = state->weight;
    const int layer = state->layer;
    const bool enabled = state->enabled;
    state->wrapMode = WrapMode::Once;
    state->time = time;
    state->weight = 1.0f;
    // Full weight on a layer this high lets the state outrank enabled states on lower layers.
    state->layer = PREVIEW_LAYER;
    state->enabled = true;
    animation->Sample();
    // Restored only after Sample, which needs the overrides in place to give the preview pose.
    state->enabled = enabled;
    state->wrapMode = wrapMode;
    state->weight = weight;
    state->layer = layer;
}

void AnimationLayer::Awake() {
    auto* animation = gameObject()->GetComponent<Animation>();
    if (!animation || !_clip) return;
    // A clip with no state on this animation changes nothing, yet the script still removes itself
    // below.
    if (AnimationState* state = animation->GetState(_clip->name)) state->layer = _layer;
    engine::Destroy(this);
}

} // namespace Tolvane
