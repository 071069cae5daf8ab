#pragma once
// Components that play a tween on their own object each time they are enabled: from a
// start state back to the state the object was authored in, with a delay, an ease, a
// loop kind and real or scaled time. Switching the component off cancels a looping
// tween and restores the authored state; a play-once tween runs on to its end.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Tweens.h"

namespace Tolvane {

using Ease = engine::Ease;
using LoopType = engine::LoopType;

class TweenOnEnable : public engine::Script {
public:
    void OnEnable() override { DoTween(); }
    void OnDisable() override;

    virtual void DoTween() = 0;
    virtual void OnTweenComplete();
    virtual void ForceCancelTween();

    void SetTweenDelay(float newDelay) { _delay = newDelay; }
    void SetTweenDuration(float newDuration) { _duration = newDuration; }
    // Off and on again: a looping tween is cancelled and a new one starts.
    void RefreshTween();
    engine::TweenId currentTweenId() const { return _currentTweenId; }

    float _duration = 0.3f;
    float _delay = 0.0f;
    Ease _tweenType = Ease::Linear;
    LoopType _loopType = LoopType::Once;
    bool _ignoreTimeScale = false;
    bool _disableOnComplete = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_duration", _duration);
        v.Field("_delay", _delay);
        v.Field("_tweenType", _tweenType);
        v.Field("_loopType", _loopType);
        v.Field("_ignoreTimeScale", _ignoreTimeScale);
        v.Field("_disableOnComplete", _disableOnComplete);
    }

protected:
    // Sets delay, ease, loop kind, time base and the completion on a new tween and keeps its id.
    void Keep(engine::Tween tween);
    engine::TweenId _currentTweenId = engine::NO_TWEEN;
};

class TweenScaleOnEnable : public TweenOnEnable {
public:
    void Awake() override;
    void DoTween() override;
    void OnTweenComplete() override;
    void ForceCancelTween() override;

    // A factor on the authored scale for the start; with _isScaleTo the target itself.
    engine::Vector3 _startScaler = engine::Vector3::one();
    bool _isScaleTo = false;
    bool _resetOnComplete = false;
    bool _initOnEnable = false;
    engine::Vector3 _initLocalScale = engine::Vector3::one();

    void VisitFields(engine::FieldVisitor& v) {
        TweenOnEnable::VisitFields(v);
        v.Field("_startScaler", _startScaler);
        v.Field("_isScaleTo", _isScaleTo);
        v.Field("_resetOnComplete", _resetOnComplete);
        v.Field("_initOnEnable", _initOnEnable);
    }
};

// Starts at the authored value (read on creation) plus _startOffset and tweens back to it;
// a cancel restores it. Moves and rotations differ only in the value they read and write.
class TweenFromOffsetOnEnable : public TweenOnEnable {
public:
    void Awake() override { _authored = Read(); }
    void DoTween() override;
    void ForceCancelTween() override;

    engine::Vector3 _startOffset;

    void VisitFields(engine::FieldVisitor& v) {
        TweenOnEnable::VisitFields(v);
        v.Field("_startOffset", _startOffset);
    }

protected:
    virtual engine::Vector3 Read() const = 0;
    virtual void Write(engine::Vector3 value) = 0;
    virtual engine::Tween TweenTo(engine::Vector3 value) = 0;
    engine::Vector3 _authored;
};

// The local position; on a UI rect the anchored position (x, y) and the local z, since
// its local position moves whenever the parent's rect is laid out again (a screen canvas
// takes the screen's size only in the layout pass after the object was created).
class TweenMoveOnEnable : public TweenFromOffsetOnEnable {
public:
    engine::Vector3 initLocalPosition() const { return _authored; }

protected:
    engine::Vector3 Read() const override;
    void Write(engine::Vector3 p) override;
    engine::Tween TweenTo(engine::Vector3 p) override;

private:
    engine::RectTransform* Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }
};

// The local Euler angles.
class TweenRotateOnEnable : public TweenFromOffsetOnEnable {
public:
    engine::Vector3 initEulerAngles() const { return _authored; }

protected:
    engine::Vector3 Read() const override { return transform()->localEulerAngles(); }
    void Write(engine::Vector3 e) override { transform()->SetLocalEulerAngles(e); }
    engine::Tween TweenTo(engine::Vector3 e) override {
        return engine::Tweens::RotateLocal(gameObject(), e, _duration);
    }
};

class TweenRotateAroundOnEnable : public TweenOnEnable {
public:
    void Awake() override;
    void DoTween() override;
    void ForceCancelTween() override;

    engine::Vector3 _rotateUp;
    float _degree = 0.0f;
    engine::Vector3 _initEulerAngles;

    void VisitFields(engine::FieldVisitor& v) {
        TweenOnEnable::VisitFields(v);
        v.Field("_rotateUp", _rotateUp);
        v.Field("_degree", _degree);
    }
};

} // namespace Tolvane

// --- outside the family: plain components with the same timing fields ---------------

// Settings every one of these shares (duration 0.3 s, no delay, linear, once, scaled time).
struct TweenTiming {
    float _duration = 0.3f;
    float _delay = 0.0f;
    engine::Ease _tweenType = engine::Ease::Linear;
    engine::LoopType _loopType = engine::LoopType::Once;
    bool _ignoreTimeScale = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_duration", _duration);
        v.Field("_delay", _delay);
        v.Field("_tweenType", _tweenType);
        v.Field("_loopType", _loopType);
        v.Field("_ignoreTimeScale", _ignoreTimeScale);
    }
    engine::Tween Apply(engine::Tween tween, int loopCount = 0) const;
};

// Fades a text's alpha in from _startAlpha to the alpha it was authored with.
class TweenAlphaTextOnEnable : public engine::Script {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    TweenTiming timing;
    float _startAlpha = 0.0f;
    bool _disableOnComplete = false;
    engine::Ref<engine::Component> _text; // the text; the object's coloured component when unset
    float _initAlpha = 1.0f;

    void VisitFields(engine::FieldVisitor& v) {
        timing.VisitFields(v);
        v.Field("_startAlpha", _startAlpha);
        v.Field("_disableOnComplete", _disableOnComplete);
        v.Field("_text", _text);
    }

private:
    engine::Component* Text();
    engine::TweenId _currentTweenId = engine::NO_TWEEN;
};

// Fades a canvas group in from startAlpha to its present alpha.
class TweenCanvasGroupOnEnable : public engine::Script {
public:
    void OnEnable() override;

    TweenTiming timing;
    float startAlpha = 0.0f;

    void VisitFields(engine::FieldVisitor& v) {
        timing.VisitFields(v);
        v.Field("startAlpha", startAlpha);
    }
};

// Tints a graphic from _startColour back to the colour it had when enabled.
class TweenColourOnEnable : public engine::Script {
public:
    void OnEnable() override;
    void OnDisable() override;

    TweenTiming timing;
    engine::Color _startColour = engine::Color::white();
    engine::Ref<engine::Component> _graphicComponent;
    engine::Color _originalGraphicColour;

    void VisitFields(engine::FieldVisitor& v) {
        timing.VisitFields(v);
        v.Field("_startColour", _startColour);
        v.Field("_graphicComponent", _graphicComponent);
    }

private:
    engine::TweenId _currentTweenId = engine::NO_TWEEN;
};

// Tints the object's coloured component from _startColor to _finalColor when enabled.
class TweenColourFromToOnEnable : public engine::Script {
public:
    void OnEnable() override;

    TweenTiming timing;
    engine::Color _startColor;
    engine::Color _finalColor;

    void VisitFields(engine::FieldVisitor& v) {
        timing.VisitFields(v);
        v.Field("_startColor", _startColor);
        v.Field("_finalColor", _finalColor);
    }

protected:
    virtual int loopCount() const { return 0; }
};

// A sprite's colour.
class TweenSpriteRendererColorOnEnable : public TweenColourFromToOnEnable {};

// A text's colour, _loopTimes loops (0: without end).
class TweenTextColourOnEnable : public TweenColourFromToOnEnable {
public:
    int _loopTimes = 0;

    void VisitFields(engine::FieldVisitor& v) {
        TweenColourFromToOnEnable::VisitFields(v);
        v.Field("_loopTimes", _loopTimes);
    }

protected:
    int loopCount() const override { return _loopTimes; }
};

// Moves a target in from an offset, holds it for _waitTime, then moves it back out.
class TweenTargetInAndOut : public engine::Script {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    float duration() const { return _duration; }

    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _startOffset;
    float _duration = 0.3f;
    float _waitTime = 0.0f;
    engine::Ease _tweenType = engine::Ease::Linear;
    engine::LoopType _loopType = engine::LoopType::Once;
    bool _ignoreTimeScale = false;
    bool _disableOnComplete = true;
    engine::Vector3 _initLocalPosition;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_target", _target);
        v.Field("_startOffset", _startOffset);
        v.Field("_duration", _duration);
        v.Field("_waitTime", _waitTime);
        v.Field("_tweenType", _tweenType);
        v.Field("_loopType", _loopType);
        v.Field("_ignoreTimeScale", _ignoreTimeScale);
        v.Field("_disableOnComplete", _disableOnComplete);
    }

private:
    engine::GameObject* Target();
    void MoveOut();
};

// Slides a UI element from an offset to its authored anchored position, without the tween
// library: after a wait of _delay real seconds each axis moves toward its place by
// |final - _startOffset| / _speed a second (an axis whose rate is not positive snaps).
class TweenAnchorPosOnEnable : public engine::Script {
public:
    void Awake() override;
    void OnEnable() override;

    bool _ignoreTimeScale = false;
    engine::Vector2 _startOffset;
    float _speed = 0.3f;
    float _delay = 0.0f;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _finalPosition;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_ignoreTimeScale", _ignoreTimeScale);
        v.Field("_startOffset", _startOffset);
        v.Field("_speed", _speed);
        v.Field("_delay", _delay);
    }

private:
    engine::Routine Slide();
    engine::RoutineHandle _routine;
};

// Fills an image from _startFill to _endFill over a time of scaled seconds, holding while
// paused, and reports the end.
class FillImageOverTime : public engine::Script {
public:
    void Awake() override;

    void StartFill() { StartFill(fillTime); }
    void StartFill(float time);
    // Also replaces the callback kept for later fills.
    void StartFill(float time, std::function<void()> callback);
    // Stops every fill started.
    void StopFill();
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    bool isPaused() const { return _isPaused; }
    void SetPaused(bool paused) { _isPaused = paused; }

    float fillTime = 1.0f;
    float _startFill = 0.0f;
    float _endFill = 1.0f;
    engine::Ref<engine::Image> _image;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("fillTime", fillTime);
        v.Field("_startFill", _startFill);
        v.Field("_endFill", _endFill);
        v.Field("_isPaused", _isPaused);
        v.Field("_image", _image);
    }

private:
    engine::Routine Fill(float duration);
    bool _isPaused = false;
    std::function<void()> _callback;
    std::vector<engine::RoutineHandle> _fills;
};
