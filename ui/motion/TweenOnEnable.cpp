/*
 * Components that animate their object when enabled. In the TweenOnEnable family a DoTween builds
 * one tween and hands it to Keep, which adds the shared timing and stores the id that
 * ForceCancelTween cancels. Those outside the family start theirs in OnEnable, mostly through
 * TweenTiming. The anchored slide and the image fill run as routines instead, stepping once per
 * frame. Callbacks hold an engine::Ref and test it first, so a tween that outlives its component
 * finds nothing to act on.
 */
#include "ui/motion/TweenOnEnable.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/TweenTargets.h"

using engine::Tweens;

namespace Tolvane {

// --- TweenOnEnable ------------------------------------------------------------------

void TweenOnEnable::OnDisable() {
    // A tween that plays once is left to run on after the disable; the other loop types are
    // cancelled.
    if (_loopType != LoopType::Once) ForceCancelTween();
}

void TweenOnEnable::OnTweenComplete() {
    if (_disableOnComplete) gameObject()->SetActive(false);
}

void TweenOnEnable::ForceCancelTween() { Tweens::Cancel(_currentTweenId); }

void TweenOnEnable::RefreshTween() {
    // Off and on again, so that the disable and enable steps run in turn. The component ends up
    // enabled even if it was disabled before.
    SetEnabled(false);
    SetEnabled(true);
}

void TweenOnEnable::Keep(engine::Tween tween) {
    engine::Ref<TweenOnEnable> self(this);
    tween.SetDelay(_delay)
        .SetEase(_tweenType)
        .SetLoop(_loopType)
        .SetIgnoreTimeScale(_ignoreTimeScale)
        .OnComplete([self] {
            if (TweenOnEnable* component = self.Get()) component->OnTweenComplete();
        });
    // Only the latest id is kept, so ForceCancelTween cannot reach a tween from an earlier Keep.
    _currentTweenId = tween.id();
}

// --- TweenScaleOnEnable -------------------------------------------------------------

void TweenScaleOnEnable::Awake() { _initLocalScale = transform()->localScale(); }

// With _isScaleTo the object goes from its present scale to _startScaler itself. Otherwise it
// jumps to its base scale times _startScaler and grows or shrinks back. For a base of (2, 2, 1)
// and a scaler of (0.5, 0.5, 1), the first ends at (0.5, 0.5, 1), while the second starts at (1,
// 1, 1) and ends at (2, 2, 1).
void TweenScaleOnEnable::DoTween() {
    // Has to come before the scale is written below, or the scaled size would become the new base.
    if (_initOnEnable) _initLocalScale = transform()->localScale();
    engine::Vector3 target = _startScaler;
    if (!_isScaleTo) {
        transform()->SetLocalScale(engine::Vector3::Scale(_initLocalScale, _startScaler));
        target = _initLocalScale;
    }
    Keep(Tweens::Scale(gameObject(), target, _duration));
}

void TweenScaleOnEnable::OnTweenComplete() {
    // The base may switch the object off first, in which case the scale is reset out of sight.
    TweenOnEnable::OnTweenComplete();
    if (_resetOnComplete) transform()->SetLocalScale(_initLocalScale);
}

void TweenScaleOnEnable::ForceCancelTween() {
    TweenOnEnable::ForceCancelTween();
    // A cancelled tween would leave the object at whatever size it had reached, so the base scale
    // is put back.
    transform()->SetLocalScale(_initLocalScale);
}

// --- TweenFromOffsetOnEnable --------------------------------------------------------

void TweenFromOffsetOnEnable::DoTween() {
    // Starts displaced and tweens home: with _authored.x at 100 and an offset of -30, it runs from
    // 70 to 100. _authored is not changed here, so repeated runs do not drift.
    Write(_authored + _startOffset);
    Keep(TweenTo(_authored));
}

void TweenFromOffsetOnEnable::ForceCancelTween() {
    TweenOnEnable::ForceCancelTween();
    Write(_authored);
}

// --- TweenMoveOnEnable --------------------------------------------------------------

engine::Vector3 TweenMoveOnEnable::Read() const {
    const engine::Vector3 local = transform()->localPosition();
    // For a rect, x and y are the anchored position and z comes from the local one, as an anchored
    // position has no depth. Write splits the vector the same way.
    if (const engine::RectTransform* rect = Rect()) {
        const engine::Vector2 a = rect->anchoredPosition();
        return {a.x, a.y, local.z};
    }
    return local;
}

void TweenMoveOnEnable::Write(engine::Vector3 p) {
    engine::RectTransform* rect = Rect();
    if (!rect) {
        transform()->SetLocalPosition(p);
        return;
    }
    rect->SetAnchoredPosition({p.x, p.y});
    // Read back after the anchored position is set, as that moves the local x and y. Values read
    // earlier would undo the move when z is written.
    const engine::Vector3 local = rect->localPosition();
    rect->SetLocalPosition({local.x, local.y, p.z});
}

engine::Tween TweenMoveOnEnable::TweenTo(engine::Vector3 p) {
    if (!Rect()) return Tweens::MoveLocal(gameObject(), p, _duration);
    // A local-position tween would aim at where the rect sat before the next layout pass.
    const engine::Vector3 from = Read();
    // Tweens a progress from 0 to 1 and lets Write place the rect. DoTween has already written the
    // offset, so the start read above is the displaced position.
    engine::Ref<TweenMoveOnEnable> self(this);
    return Tweens::Value(gameObject(), 0.0f, 1.0f, _duration, [self, from, p](float k) {
        // At exactly 1 the end itself is written, free of rounding. The unclamped lerp lets an
        // overshooting ease pass the end: from 0 to 100, a k of 1.1 gives 110.
        if (TweenMoveOnEnable* move = self.Get())
            move->Write(k == 1.0f ? p : engine::Vector3::LerpUnclamped(from, p, k));
    });
}

// --- TweenRotateAroundOnEnable ------------------------------------------------------

void TweenRotateAroundOnEnable::Awake() { _initEulerAngles = transform()->localEulerAngles(); }

// Writes no starting pose; the angles stored in Awake come back only through ForceCancelTween.
void TweenRotateAroundOnEnable::DoTween() { Keep(Tweens::RotateAround(gameObject(), _rotateUp, _degree, _duration)); }

void TweenRotateAroundOnEnable::ForceCancelTween() {
    TweenOnEnable::ForceCancelTween();
    transform()->SetLocalEulerAngles(_initEulerAngles);
}

} // namespace Tolvane

// --- outside the family -------------------------------------------------------------

engine::Tween TweenTiming::Apply(engine::Tween tween, int loopCount) const {
    // The duration is not set here, as callers give it when they make the tween. The result is
    // returned so that they can add a completion step or keep the id.
    return tween.SetDelay(_delay)
        .SetEase(_tweenType)
        .SetLoop(_loopType, loopCount)
        .SetIgnoreTimeScale(_ignoreTimeScale);
}

engine::Component* TweenAlphaTextOnEnable::Text() {
    if (!_text) _text = engine::TweenTargets::FindColor(*gameObject());
    return _text.Get();
}

void TweenAlphaTextOnEnable::Awake() {
    // Stored before OnEnable writes _startAlpha, as this is the alpha the fade ends on; 1 when
    // none can be read.
    if (engine::Component* text = Text()) _initAlpha = engine::TweenTargets::GetAlpha(*text).value_or(1.0f);
}

void TweenAlphaTextOnEnable::OnEnable() {
    engine::Component* text = Text();
    if (!text) return;
    engine::TweenTargets::SetAlpha(*text, _startAlpha);
    engine::Ref<TweenAlphaTextOnEnable> self(this);
    _currentTweenId = timing.Apply(Tweens::Alpha(gameObject(), _initAlpha, timing._duration)).OnComplete([self] {
        TweenAlphaTextOnEnable* component = self.Get();
        if (component && component->_disableOnComplete) component->gameObject()->SetActive(false);
    });
}

void TweenAlphaTextOnEnable::OnDisable() {
    // A tween that plays once runs on after the disable. Others are cancelled and the text returns
    // to _startAlpha, where the next enable starts.
    if (timing._loopType == engine::LoopType::Once) return;
    Tweens::Cancel(_currentTweenId);
    if (engine::Component* text = Text()) engine::TweenTargets::SetAlpha(*text, _startAlpha);
}

void TweenCanvasGroupOnEnable::OnEnable() {
    engine::Component* group = engine::TweenTargets::FindAlpha(*gameObject());
    if (!group) return;
    // Read before the start alpha is written; the other way round, the fade would run from
    // startAlpha to itself.
    const float target = engine::TweenTargets::GetAlpha(*group).value_or(1.0f);
    engine::TweenTargets::SetAlpha(*group, startAlpha);
    timing.Apply(Tweens::Alpha(gameObject(), target, timing._duration));
}

void TweenColourOnEnable::OnEnable() {
    if (!_graphicComponent) _graphicComponent = engine::TweenTargets::FindColor(*gameObject());
    engine::Component* graphic = _graphicComponent.Get();
    if (!graphic) {
        engine::Log::Error("Cannot tween colour on non-existent graphic component");
        return;
    }
    // This colour is both the tween's end and what OnDisable restores, so it must be read before
    // _startColour overwrites it.
    _originalGraphicColour = engine::TweenTargets::GetColor(*graphic).value_or(engine::Color::white());
    engine::TweenTargets::SetColor(*graphic, _startColour);
    _currentTweenId = timing.Apply(Tweens::Color(gameObject(), _originalGraphicColour, timing._duration));
}

void TweenColourOnEnable::OnDisable() {
    // Cancelled whatever the loop type, and then restored, so that the next OnEnable reads the
    // original colour and not one caught midway.
    Tweens::Cancel(_currentTweenId);
    if (engine::Component* graphic = _graphicComponent.Get()) {
        engine::TweenTargets::SetColor(*graphic, _originalGraphicColour);
    }
}

// Both ends are fields, so nothing is read from the object, and this is the caller that gives
// Apply a loop count.
void TweenColourFromToOnEnable::OnEnable() {
    engine::Component* target = engine::TweenTargets::FindColor(*gameObject());
    if (!target) return;
    engine::TweenTargets::SetColor(*target, _startColor);
    timing.Apply(Tweens::Color(gameObject(), _finalColor, timing._duration), loopCount());
}

engine::GameObject* TweenTargetInAndOut::Target() { return _target ? _target.Get() : gameObject(); }

void TweenTargetInAndOut::Awake() { _initLocalPosition = Target()->transform()->localPosition(); }

// Slides the target in from its offset, and the completion step starts the way out. With a resting
// x of 0 and an offset of -50, it runs from -50 to 0, waits _waitTime and returns to -50.
void TweenTargetInAndOut::OnEnable() {
    engine::GameObject* target = Target();
    // An earlier MoveOut may have switched the target off.
    target->SetActive(true);
    target->transform()->SetLocalPosition(_initLocalPosition + _startOffset);
    engine::Ref<TweenTargetInAndOut> self(this);
    Tweens::MoveLocal(target, _initLocalPosition, _duration)
        .SetEase(_tweenType)
        .SetLoop(_loopType)
        .SetIgnoreTimeScale(_ignoreTimeScale)
        .OnComplete([self] {
            if (TweenTargetInAndOut* component = self.Get()) component->MoveOut();
        });
}

void TweenTargetInAndOut::MoveOut() {
    // The reference and the flag are copied into the callback, so the last step does not need this
    // component to exist any more.
    engine::Ref<engine::GameObject> target(Target());
    const bool disable = _disableOnComplete;
    Tweens::MoveLocal(target.Get(), _initLocalPosition + _startOffset, _duration)
        .SetDelay(_waitTime)
        .SetEase(_tweenType)
        .SetLoop(_loopType)
        .SetIgnoreTimeScale(_ignoreTimeScale)
        .OnComplete([target, disable] {
            if (disable && target) target->SetActive(false);
        });
}

void TweenTargetInAndOut::OnDisable() {
    // Cancels by object, as the ids of the two moves are not kept.
    if (_loopType != engine::LoopType::Once) Tweens::Cancel(Target());
}

void TweenAnchorPosOnEnable::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    // Read once, before a slide moves the rect, so each slide ends at the same place.
    if (engine::RectTransform* rect = _rectTransform.Get()) _finalPosition = rect->anchoredPosition();
}

void TweenAnchorPosOnEnable::OnEnable() {
    // Ends an earlier slide first, so that two routines do not write the same position.
    StopRoutine(_routine);
    if (_rectTransform) _routine = StartRoutine(Slide());
}

engine::Routine TweenAnchorPosOnEnable::Slide() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) co_return;
    rect->SetAnchoredPosition(_finalPosition + _startOffset);
    // The rect waits at its offset, and the wait is in real time even when the slide follows
    // scaled time.
    co_await engine::WaitForSecondsRealtime(_delay);
    const engine::Vector2 rate{std::fabs(_finalPosition.x - _startOffset.x) / _speed,
                               std::fabs(_finalPosition.y - _startOffset.y) / _speed};
    auto toward = [](float now, float final, float rate, float dt) {
        // The negated comparison also catches NaN, which a plain rate <= 0 would let through.
        if (!(rate > 0.0f) || !std::isfinite(rate)) return final; // no usable rate: the axis snaps
        return engine::Mathf::MoveTowards(now, final, rate * dt);
    };
    while (rect && rect->anchoredPosition() != _finalPosition) {
        const float dt = _ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        const engine::Vector2 now = rect->anchoredPosition();
        rect->SetAnchoredPosition(
            {toward(now.x, _finalPosition.x, rate.x, dt), toward(now.y, _finalPosition.y, rate.y, dt)});
        co_yield nullptr;
        // Fetched again after each frame, as the rect may have gone while the routine was
        // suspended.
        rect = _rectTransform.Get();
    }
    if (rect) rect->SetAnchoredPosition(_finalPosition); // equality above is within a tolerance
}

void FillImageOverTime::Awake() {
    if (!_image) _image = GetComponent<engine::Image>();
}

void FillImageOverTime::StartFill(float time) {
    // Finished handles are dropped so the list does not grow with each call; running ones stay
    // within reach of StopFill.
    std::erase_if(_fills, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    _fills.push_back(StartRoutine(Fill(time)));
}

void FillImageOverTime::StartFill(float time, std::function<void()> callback) {
    // Stays set after the fill, so a later StartFill(time) without a callback runs this one again.
    _callback = std::move(callback);
    StartFill(time);
}

// The image keeps the amount it has reached, and the callback is not run.
void FillImageOverTime::StopFill() {
    for (const engine::RoutineHandle& h : _fills) StopRoutine(h);
    _fills.clear();
}

// A duration of 0 or less skips the loop, and with it the division, and goes straight to _endFill
// and the callback. From 0 to 1 over 2 seconds, an elapsed time of 0.5 gives 0.25.
engine::Routine FillImageOverTime::Fill(float duration) {
    if (engine::Image* image = _image.Get()) image->SetFillAmount(_startFill);
    // In double and with a tolerance: a float sum of frame times falls short of the duration.
    double elapsed = 0.0;
    while (elapsed < duration - 1e-6) {
        // Paused frames add nothing to elapsed, so the fill resumes where it stopped.
        if (_isPaused) {
            co_yield nullptr;
            continue;
        }
        if (engine::Image* image = _image.Get()) {
            image->SetFillAmount(engine::Mathf::Lerp(_startFill, _endFill, static_cast<float>(elapsed / duration)));
        }
        elapsed += engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (engine::Image* image = _image.Get()) image->SetFillAmount(_endFill);
    if (_callback) _callback();
    co_yield nullptr;
}

// The third argument is the base type and has to agree with the class declaration.
ENGINE_REGISTER_TYPE(Tolvane::TweenOnEnable, "Tolvane.TweenOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::TweenScaleOnEnable, "Tolvane.TweenScaleOnEnable", Tolvane::TweenOnEnable)
ENGINE_REGISTER_TYPE(Tolvane::TweenMoveOnEnable, "Tolvane.TweenMoveOnEnable", Tolvane::TweenOnEnable)
ENGINE_REGISTER_TYPE(Tolvane::TweenRotateOnEnable, "Tolvane.TweenRotateOnEnable", Tolvane::TweenOnEnable)
ENGINE_REGISTER_TYPE(Tolvane::TweenRotateAroundOnEnable, "Tolvane.TweenRotateAroundOnEnable", Tolvane::TweenOnEnable)
ENGINE_REGISTER_TYPE(TweenAlphaTextOnEnable, "TweenAlphaTextOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(TweenCanvasGroupOnEnable, "TweenCanvasGroupOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(TweenColourOnEnable, "TweenColourOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(TweenColourFromToOnEnable, "TweenColourFromToOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(TweenSpriteRendererColorOnEnable, "TweenSpriteRendererColorOnEnable", TweenColourFromToOnEnable)
ENGINE_REGISTER_TYPE(TweenTextColourOnEnable, "TweenTextColourOnEnable", TweenColourFromToOnEnable)
ENGINE_REGISTER_TYPE(TweenTargetInAndOut, "TweenTargetInAndOut", engine::Script)
ENGINE_REGISTER_TYPE(TweenAnchorPosOnEnable, "TweenAnchorPosOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(FillImageOverTime, "FillImageOverTime", engine::Script)
