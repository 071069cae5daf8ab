#pragma once
// The panels that draw floating texts for one screen position. They follow
// FloatingTextManager's events, not the app state. FloatingTextPanel is a banner line
// that shows the latest request and hides after its duration; FloatingTextHudPanel
// spawns a rising FloatingTextHudSlot per request, at least `_minInterval` seconds
// apart, queueing texts that arrive too soon.
#include <deque>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/gui/Text.h"
#include "ui/FloatingText.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class FloatingTextPanel : public Panel {
public:
    void Init() override;
    void Reset() override;
    void OnDisable() override;

    void OnShown(const FloatingText& floatingText);
    void OnHid(FloatingTextPosition position);

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_position", _position);
        v.Field("_text", _text);
    }

    FloatingTextPosition _position = FloatingTextPosition::Top;
    engine::Ref<engine::Text> _text;

private:
    engine::Routine WaitAndHide(float seconds);

    engine::RoutineHandle _waitAndHideCoroutine;
    engine::EventTokenList tokens_;
};

// One rising text: pops in, floats 65 units up over 3 s and destroys itself.
class FloatingTextHudSlot : public engine::Script {
public:
    static constexpr float RISE = 65.0f;
    static constexpr float RISE_SECONDS = 3.0f;
    static constexpr float POP_SECONDS = 0.3f;

    void Set(const std::string& text);

    void VisitFields(engine::FieldVisitor& v) { v.Field("_text", _text); }

    engine::Ref<engine::Text> _text;
};

class FloatingTextHudPanel : public Panel {
public:
    void Init() override;
    void Reset() override;

    void OnShown(const FloatingText& floatingText);
    void OnHid(FloatingTextPosition position);

    const std::deque<FloatingText>& queue() const { return _floatingTextQueue; }
    float lastShownTime() const { return _lastShownTime; }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_position", _position);
        v.Field("_floatingTextHudSlotPrefab", _floatingTextHudSlotPrefab);
        v.Field("_minInterval", _minInterval);
    }

    FloatingTextPosition _position = FloatingTextPosition::Top;
    engine::Ref<engine::GameObject> _floatingTextHudSlotPrefab;
    float _minInterval = 1.5f;

private:
    engine::Routine ShowNextAfter(float seconds);

    float _lastShownTime = 0.0f;
    // The very first text has no interval to wait for, whatever the game time.
    bool shownAny_ = false;
    std::deque<FloatingText> _floatingTextQueue;
    engine::EventTokenList tokens_;
};

} // namespace Tolvane::UI
