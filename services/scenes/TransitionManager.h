/*
 * Holds the request data and the builders that callers use to ask for a transition. A caller can
 * fill a Transition by hand and call its Show, or use one of the static builders; both ways end at
 * transitionShowEvent, where a panel picks the request up. The overloads taking a Priority only
 * cast it and forward, so the behaviour lies in the int versions. Apart from the event's
 * subscribers no state is kept between requests.
 */
#pragma once
// Screen transitions: a request record `Transition` (a coloured full-screen overlay
// that fades, optionally loads a scene, calls back or waits for a routine while
// opaque, and fades back) and the static `TransitionManager` that builds requests
// and announces them to the one transition panel of the UI.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/Enum.h"
#include "engine/math/Color.h"
#include "engine/motion/Ease.h"
#include "services/time/Priority.h"

namespace Tolvane {

// The type goes with the optional fields its builder fills: SceneChange with sceneName,
// loadSceneMode and onSceneLoaded, Flash with onHalfway, and IEnumerator with yieldRoutine.
// Default uses none of these.
enum class TransitionType : std::int32_t { Default = 0, SceneChange = 1, Flash = 2, IEnumerator = 3 };
ENGINE_ENUM(TransitionType, "Tolvane.TransitionType", Default, SceneChange, Flash, IEnumerator)

enum class TransitionVisual : std::int32_t { FullFill = 0, Vignette = 1, AnimatedPanel = 2 };
ENGINE_ENUM(TransitionVisual, "Tolvane.TransitionVisual", FullFill, Vignette, AnimatedPanel)

class Transition {
public:
    TransitionType type = TransitionType::Default;
    // A plain int, so callers aren't limited to the values of Priority. The builders replace this
    // -1 with the caller's number or with the highest priority.
    int priority = -1;
    TransitionVisual transitionImage = TransitionVisual::FullFill;
    // Only FadeTransition takes this as a parameter; requests from the other builders keep true.
    bool fadeOut = true;
    float duration = 1.0f;
    // The builders also default to false, so a caller that wants real time must ask for it, as
    // GameSceneManager::LoadScene does.
    bool realtime = false;
    engine::Color transitionColour{1, 1, 1, 1};
    engine::Ease easeType = engine::Ease::Linear;
    // No builder sets this one; a caller that needs it has to fill a Transition itself and call
    // Show.
    std::function<void()> onBegan;
    std::function<void()> onCompleted;
    std::string sceneName;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    std::function<void()> onSceneLoaded;
    std::function<void()> onHalfway;
    // Makes the routine waited for while the overlay is opaque.
    std::function<engine::Routine()> yieldRoutine;

    // Leaves the request unchanged, so one filled Transition can be shown more than once.
    void Show() const;
    std::string ToString() const;
};

class TransitionManager {
public:
    // One event shared by the whole program. Whether it has subscribers is also the test for
    // whether a transition can be shown at all.
    static inline engine::Event<const Transition&> transitionShowEvent;

    static void FadeTransition(float duration, int priority, bool fadeOut, TransitionVisual image, engine::Color colour,
                               engine::Ease ease, std::function<void()> onCompleted = {}, bool realtime = false);
    static void FadeTransition(float duration, Priority priority, bool fadeOut, TransitionVisual image,
                               engine::Color colour, engine::Ease ease, std::function<void()> onCompleted = {},
                               bool realtime = false) {
        // The cast selects the int overload. Passing the Priority on unchanged would match this
        // same function again and recurse without end.
        FadeTransition(duration, static_cast<int>(priority), fadeOut, image, colour, ease, std::move(onCompleted),
                       realtime);
    }
    static void FadeInOutTransition(float duration, int priority, TransitionVisual image, engine::Color colour,
                                    engine::Ease ease, std::function<void()> onHalfway = {},
                                    std::function<void()> onCompleted = {}, bool realtime = false);
    static void FadeInOutTransition(float duration, Priority priority, TransitionVisual image, engine::Color colour,
                                    engine::Ease ease, std::function<void()> onHalfway = {},
                                    std::function<void()> onCompleted = {}, bool realtime = false) {
        // Callbacks are taken by value and moved on, so forwarding adds no further copy of what
        // they captured.
        FadeInOutTransition(duration, static_cast<int>(priority), image, colour, ease, std::move(onHalfway),
                            std::move(onCompleted), realtime);
    }
    static void LoadSceneTransition(const std::string& sceneName, engine::LoadSceneMode loadMode, float duration,
                                    TransitionVisual image, engine::Color colour, engine::Ease ease,
                                    std::function<void()> onSceneLoaded = {}, std::function<void()> onCompleted = {},
                                    bool realtime = false);
    static void FadeEnumeratorTransition(float duration, int priority, TransitionVisual image, engine::Color colour,
                                         engine::Ease ease, std::function<engine::Routine()> yieldRoutine,
                                         std::function<void()> onCompleted = {}, bool realtime = false);
    static void FadeEnumeratorTransition(float duration, Priority priority, TransitionVisual image,
                                         engine::Color colour, engine::Ease ease,
                                         std::function<engine::Routine()> yieldRoutine,
                                         std::function<void()> onCompleted = {}, bool realtime = false) {
        FadeEnumeratorTransition(duration, static_cast<int>(priority), image, colour, ease, std::move(yieldRoutine),
                                 std::move(onCompleted), realtime);
    }
    static void Show(const Transition& transition);
};

} // namespace Tolvane
