#pragma once
// The on-screen stand-in for a rewarded video: a grey full-screen overlay that
// counts 3, 2, 1, 0 (one second of real time each) and then completes; F1
// skips it. An overlay that goes away any other way before it completes (a
// scene teardown, a destroy) reports a cancel, so the caller always hears once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/gui/Text.h"

namespace Tolvane {

class AdsSimulatorController : public engine::Script {
public:
    static constexpr int COUNTDOWN_START = 3;

    void SetCancelledCallback(std::function<void()> cancelled) { _cancelled = std::move(cancelled); }
    void SetCompletedCallback(std::function<void()> completed) { _completed = std::move(completed); }
    void SetCountText(engine::Text* text) { _countText = text; }
    int count() const { return _count; }

    engine::Routine Countdown();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Runs at most one of the two callbacks, once.
    void Settle(bool completed);

    std::function<void()> _cancelled;
    std::function<void()> _completed;
    engine::Ref<engine::Text> _countText;
    int _count = COUNTDOWN_START;
    bool _settled = false;
};

class AdsSimulator {
public:
    static constexpr int SORTING_ORDER = 999;
    // Shows the overlay; returns its object.
    static engine::GameObject* Show(std::function<void()> onCompleted, std::function<void()> onCancelled);
};

} // namespace Tolvane
