/*
 * Plays named clips on a game object, blending them by weight and layer. Play and CrossFade only
 * set up states; the work happens when AdvanceAll calls Advance on each active, enabled component.
 * There each enabled state updates its fade, fires the events it crossed and moves its time, then
 * Sample poses the object and finished play-once states are stopped. Event handlers can call back
 * into the component, so a play counter and weak-style checks after each call detect when a state
 * was restarted or stopped.
 */
#include "engine/motion/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/AnimationSampler.h"

namespace engine {

namespace {
// The list is built on first use, so it does not depend on initialisation order between source
// files. OnEnable adds to it, OnDisable removes, and AdvanceAll sweeps out empty references.
std::vector<Ref<Animation>>& Enabled() {
    static std::vector<Ref<Animation>> list;
    return list;
}
// Cycles walked for one state in one frame before the rest are skipped.
constexpr int MAX_CYCLES_PER_FRAME = 1000;
} // namespace

float AnimationState::length() const {
    const AnimationClip* c = clip.Get();
    return c ? c->length : 0.0f;
}

// Gives 0 for a missing or zero-length clip instead of dividing by zero.
float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0.0f ? time / l : 0.0f;
}

// --- lifecycle -----------------------------------------------------------------------

void Animation::Awake() {
    if (AnimationClip* c = clip.Get()) {
        // AddClip replaces a state of the same name, so this check keeps existing states. The
        // default clip goes first and wins over a same-named entry in the list.
        if (!GetState(c->name)) AddClip(c);
    }
    for (const auto& ref : animations) {
        AnimationClip* c = ref.Get();
        if (c && !GetState(c->name)) AddClip(c);
    }
}

void Animation::OnEnable() {
    Enabled().emplace_back(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Animation>& a) { return a.Get() == this || !a; });
}

// --- states --------------------------------------------------------------------------

AnimationState* Animation::GetState(std::string_view name) const {
    // The vector holds unique_ptrs, so a returned pointer survives growth of the vector, but not
    // removal of its state.
    for (const auto& s : states_) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

AnimationState* Animation::AddClip(AnimationClip* newClip, std::string name) {
    if (!newClip) return nullptr;
    if (name.empty()) name = newClip->name;
    // Names stay unique by dropping the old state first; pointers to it become invalid, and the
    // new state starts disabled or not as its own defaults say.
    RemoveClip(std::string_view(name));
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(name);
    state->clip = newClip;
    states_.push_back(std::move(state));
    return states_.back().get();
}

void Animation::RemoveClip(AnimationClip* removed) {
    // Matches by clip, so every state using it goes, whatever its name.
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->clip.Get() == removed; });
    // The list holds raw pointers into states_, so it is emptied whenever states may be destroyed.
    // A finished state dropped here still has its time at the clip's end, and the next forward
    // Advance lists it again.
    endedThisFrame_.clear();
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name == name; });
    endedThisFrame_.clear();
}

// --- playback ------------------------------------------------------------------------

void Animation::StartState(AnimationState& state, float weight) {
    // A stopped or fading-out state restarts from 0, while one already playing keeps its time. The
    // fresh mark lets an event placed exactly at the start fire.
    if (!state.enabled || (state.fading_ && state.fadeTarget_ == 0.0f)) {
        state.time = 0.0f;
        state.fresh_ = true;
    }
    state.enabled = true;
    state.weight = weight;
    state.fading_ = false;
    // Changing the count tells a FireEvents call in progress that its state was started again from
    // a handler.
    ++state.playCount_;
}

void Animation::StopState(AnimationState& state) {
    state.enabled = false;
    state.time = 0.0f;
    state.weight = 0.0f;
    state.fading_ = false;
    state.fresh_ = false;
    // Counted as well, so a stop followed by a start within one handler is still noticed.
    ++state.playCount_;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("[Animation] Play: '{0}' has no animation state '{1}'", gameObject()->name, name);
        return false;
    }
    for (const auto& s : states_) {
        // Only the target's own layer is cleared; states on other layers keep playing and
        // blending.
        if (s.get() != target && s->layer == target->layer && s->enabled) StopState(*s);
    }
    const bool wasPlaying = IsPlaying(name);
    StartState(*target, 1.0f);
    if (wasPlaying) target->fresh_ = false;
    return true;
}

bool Animation::Play() {
    AnimationClip* c = clip.Get();
    return c ? Play(c->name) : false;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN, like zero or a negative length, falls back to an
    // immediate Play.
    if (!(fadeLength > 0.0f)) return Play(name);
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("[Animation] CrossFade: '{0}' has no animation state '{1}'", gameObject()->name, name);
        return false;
    }
    // Weight change per second: a fade of 0.25 gives 4. A state starting at weight 0.5 therefore
    // reaches its goal in half the fade time.
    const float speed = 1.0f / fadeLength;
    for (const auto& s : states_) {
        if (s.get() == target || s->layer != target->layer || !s->enabled) continue;
        // Outgoing states stay enabled and keep contributing to the pose until Advance brings
        // their weight to 0 and stops them.
        s->fading_ = true;
        s->fadeTarget_ = 0.0f;
        s->fadeSpeed_ = speed;
    }
    // Read before StartState overwrites the weight. A target that was fading out resumes from its
    // current weight, though its time restarts; a disabled one begins at 0.
    const float startWeight = IsPlaying(name) ? target->weight : (target->enabled ? target->weight : 0.0f);
    StartState(*target, startWeight);
    target->fading_ = true;
    target->fadeTarget_ = 1.0f;
    target->fadeSpeed_ = speed;
    return true;
}

void Animation::Stop() {
    for (const auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    // A state fading to 0 is still enabled and still posed, but does not count as playing.
    return s && s->enabled && !(s->fading_ && s->fadeTarget_ == 0.0f);
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [this](const auto& s) { return IsPlaying(s->name); });
}

void Animation::Sample() {
    // All states are gathered before the single Apply, so weights and layers are resolved
    // together. Time does not move here.
    AnimationSampler sampler;
    for (const auto& s : states_) {
        if (s->enabled && s->clip) sampler.Add(*gameObject(), *s->clip, s->time, s->weight, s->layer);
    }
    sampler.Apply();
}

WrapMode Animation::ModeOf(const AnimationState& state) const {
    // The first setting other than Default wins: state, then clip, then component, with Once as
    // the last resort.
    WrapMode mode = state.wrapMode;
    if (mode == WrapMode::Default && state.clip) mode = state.clip->wrapMode;
    if (mode == WrapMode::Default) mode = wrapMode;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

// Returns false when a handler restarted or stopped the state or the component is gone; Advance
// then leaves the state's time as the handler set it.
bool Animation::FireEvents(AnimationState& state, double from, double to, WrapMode mode) {
    AnimationClip* c = state.clip.Get();
    if (!c || c->events.empty()) return true;
    const double length = c->length;
    const bool cycles = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0.0;
    const Ref<Animation> self(this);
    const int playCount = state.playCount_;
    // The window normally excludes its start and includes its end, so an event on a frame boundary
    // fires in one frame, not two. Only a fresh state includes the start.
    const bool inclusive = state.fresh_;
    // With length 2, going from 1.5 to 4.5 covers cycles 0 to 2. A looping event at 0.5 then sits
    // at 0.5, 2.5 and 4.5, and the last two fire.
    const long firstCycle = cycles ? static_cast<long>(std::floor(std::max(0.0, from) / length)) : 0;
    const long lastCycle = cycles ? static_cast<long>(std::floor(to / length)) : 0;
    for (long cycle = firstCycle; cycle <= lastCycle && cycle - firstCycle < MAX_CYCLES_PER_FRAME; ++cycle) {
        const bool backward = mode == WrapMode::PingPong && (cycle % 2) == 1;
        // A backward leg meets the events in reverse order.
        for (std::size_t k = 0; k < c->events.size(); ++k) {
            const AnimationEvent& e = c->events[backward ? c->events.size() - 1 - k : k];
            // Places the event on the unwrapped timeline. On a backward leg it is mirrored: with
            // length 2, an event at 0.5 in cycle 1 lies at 2 + 1.5 = 3.5.
            const double at = cycles ? cycle * length + (backward ? length - e.time : e.time) : e.time;
            const bool crossed = (inclusive && at == from) || (at > from && at <= to);
            if (!crossed) continue;
            CallList call;
            call.Add(gameObject(), e.functionName, e.arg);
            call.Invoke();
            if (!self || state.playCount_ != playCount || !state.enabled) return false;
        }
    }
    return true;
}

void Animation::Advance(float dt) {
    const Ref<Animation> self(this);
    endedThisFrame_.clear();
    // States by index: a handler may add or remove states.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled) continue;
        if (s.fading_) {
            const float step = s.fadeSpeed_ * dt;
            // A final step that would reach or pass the target assigns it exactly, which the
            // equality test below relies on. At weight 0.9 with target 1, speed 4 and dt 0.05, the
            // step is 0.2 and the weight becomes 1.
            s.weight = std::fabs(s.fadeTarget_ - s.weight) <= step
                           ? s.fadeTarget_
                           : s.weight + (s.fadeTarget_ > s.weight ? step : -step);
            if (s.weight == s.fadeTarget_) {
                s.fading_ = false;
                if (s.fadeTarget_ == 0.0f) {
                    // A completed fade-out leaves before events and sampling, so it fires nothing
                    // and adds nothing to this frame's pose.
                    StopState(s);
                    continue;
                }
            }
        }
        const WrapMode mode = ModeOf(s);
        const double length = s.length();
        const double from = s.time;
        const double to = from + static_cast<double>(dt) * s.speed;
        // Stops the event window at the clip's end for modes that do not repeat; the unclamped
        // value is kept to detect the finish.
        const double end = (mode == WrapMode::Once || mode == WrapMode::ClampForever) ? std::min(to, length) : to;
        const bool kept = FireEvents(s, from, end, mode);
        if (!self) return;
        // Handlers may have changed states_, so time is written only if slot i still holds this
        // state.
        if (!kept || i >= states_.size() || states_[i].get() != &s) continue;
        s.fresh_ = false;
        if (mode == WrapMode::Loop) {
            // Carries the overshoot into the next cycle: length 2 and a target time of 4.5 leave
            // 0.5.
            s.time = length > 0.0 ? static_cast<float>(std::fmod(to, length)) : 0.0f;
        } else if (mode == WrapMode::PingPong) {
            s.time = length > 0.0 ? Mathf::PingPong(static_cast<float>(to), static_cast<float>(length)) : 0.0f;
        } else {
            s.time = static_cast<float>(end);
            // Only listed here, because StopState would zero time and weight before Sample uses
            // them. ClampForever is not listed and holds its last frame.
            if (mode == WrapMode::Once && to >= length) endedThisFrame_.push_back(&s);
        }
    }
    Sample();
    // A play-once state ends posed at its last frame.
    for (AnimationState* s : endedThisFrame_) StopState(*s);
    endedThisFrame_.clear();
}

void Animation::AdvanceAll(float dt) {
    // Iterates a copy, since handlers may enable or disable components and so alter the list. One
    // disabled during the pass is skipped by the active check; one enabled during it waits for the
    // next pass.
    const std::vector<Ref<Animation>> snapshot = Enabled();
    for (const Ref<Animation>& ref : snapshot) {
        if (Animation* a = ref.Get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(Enabled(), [](const Ref<Animation>& a) { return !a; });
}

} // namespace engine

ENGINE_REGISTER_TYPE(engine::Animation, "Animation", engine::Script)
