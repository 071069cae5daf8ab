#pragma once
// The clip player on an object: named states over clips, each with a time, a speed, a
// wrap mode, a weight, a layer and an enabled flag. Play starts a state at once on its
// layer, CrossFade blends into it, Stop ends states, Sample poses the object at the
// states' present times. States advance in scaled time in the frame's tween slot, and
// a clip's events call a bound method on the object's components when the clip's time
// crosses them (once per crossing, however long the frame).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/motion/AnimationClip.h"

namespace engine {

class Animation;

class AnimationState {
public:
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 0.0f;
    int layer = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;

    float length() const;
    // time / length (0 for a clip of no length).
    float normalizedTime() const;
    void SetNormalizedTime(float t) { time = t * length(); }

private:
    friend class Animation;
    bool fading_ = false;
    float fadeTarget_ = 0.0f;
    float fadeSpeed_ = 0.0f;
    bool fresh_ = false; // started and not yet advanced: an event at its start time fires
    int playCount_ = 0;  // changes with each start or stop, so event handlers can cut a pass short
};

class Animation : public Script {
public:
    static constexpr float DEFAULT_FADE_LENGTH = 0.3f;

    // The default clip, played when enabled with playAutomatically.
    Ref<AnimationClip> clip;
    std::vector<Ref<AnimationClip>> animations;
    bool playAutomatically = true;
    // For states whose own wrap mode is Default; Default here plays once.
    WrapMode wrapMode = WrapMode::Default;

    void VisitFields(FieldVisitor& v) {
        v.Field("clip", clip);
        v.Field("animations", animations);
        v.Field("playAutomatically", playAutomatically);
        v.Field("wrapMode", wrapMode);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- states -----------------------------------------------------------------------
    // By exact name; null when none.
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
    // A state named after the clip (or `name`); an existing state of that name is replaced.
    AnimationState* AddClip(AnimationClip* clip, std::string name = {});
    void RemoveClip(AnimationClip* clip);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // --- playback ---------------------------------------------------------------------
    // Starts the state at once (from its start unless it is playing) and stops the other
    // states of its layer. False (logged) without such a state.
    bool Play(std::string_view name);
    bool Play(); // the default clip
    // Fades the state in and the other states of its layer out over fadeLength seconds.
    bool CrossFade(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH);
    void Stop();
    void Stop(std::string_view name);
    // Playing and not fading out.
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Poses the object at the present times of the enabled states.
    void Sample();

    // Advances the states by dt seconds, firing the events crossed, then poses the object.
    void Advance(float dt);
    // Advances every enabled animation (the frame's tween slot calls this).
    static void AdvanceAll(float dt);

private:
    void StartState(AnimationState& state, float weight);
    void StopState(AnimationState& state);
    WrapMode ModeOf(const AnimationState& state) const;
    // Fires the events of the state between two times of its unfolded timeline; false when
    // a handler stopped or restarted the state, or destroyed the animation.
    bool FireEvents(AnimationState& state, double from, double to, WrapMode mode);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<AnimationState*> endedThisFrame_;
};

} // namespace engine
