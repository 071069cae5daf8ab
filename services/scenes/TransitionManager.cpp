/*
 * Builds transition requests and raises them on transitionShowEvent, without drawing or loading
 * anything itself. The builders fill the shared fields through Request, add the ones their kind
 * needs and call Transition::Show. That leads back to TransitionManager::Show, the one place here
 * where the event is raised.
 */
#include "services/scenes/TransitionManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Tolvane {

void Transition::Show() const { TransitionManager::Show(*this); }

// Callbacks can't be printed, so they appear only as "callback" or "null". The image, the ease and
// yieldRoutine are left out of the text.
std::string Transition::ToString() const {
    auto set = [](const std::function<void()>& f) { return std::string(f ? "callback" : "null"); };
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    const engine::Color& c = transitionColour;
    return engine::Format("[Transition: type={0}, priority={1}, duration={2}, fadeOut={3}, transitionColour={4}, "
                          "realtime={5}, onBeginAction={6}, onCompleteAction={7}, sceneName={8}, loadSceneMode={9}, "
                          "onSceneLoadedAction={10}, onHalfwayAction={11}]",
                          engine::EnumName(type), priority, duration, flag(fadeOut),
                          engine::Format("RGBA({0:0.000}, {1:0.000}, {2:0.000}, {3:0.000})", c.r, c.g, c.b, c.a),
                          flag(realtime), set(onBegan), set(onCompleted), sceneName,
                          std::string(loadSceneMode == engine::LoadSceneMode::Single ? "Single" : "Additive"),
                          set(onSceneLoaded), set(onHalfway));
}

void TransitionManager::Show(const Transition& transition) {
    // A request without a listener is dropped and none of its callbacks run. Callers whose work
    // depends on them have to check HasSubscribers first, as GameSceneManager::LoadScene does.
    if (!transitionShowEvent.HasSubscribers()) {
        engine::Log::Error(
            "[Transition Manager] - Unable to use transition panel, as there is nothing listening to our "
            "Show Event. Make sure we have a Transition Panel in the scene.");
        return;
    }
    // The request goes out by reference and is a local variable of the builder when one made it,
    // so a subscriber that needs it after the call must keep a copy.
    transitionShowEvent.Raise(transition);
}

namespace {

// The fields every kind of transition request shares.
Transition Request(TransitionType type, float duration, int priority, TransitionVisual image, engine::Color colour,
                   engine::Ease ease, std::function<void()> onCompleted, bool realtime) {
    // Starts from the defaults in the class, so whatever a builder doesn't set afterwards keeps
    // them, such as an empty sceneName or LoadSceneMode::Single.
    Transition t;
    t.type = type;
    t.duration = duration;
    t.priority = priority;
    t.transitionImage = image;
    t.transitionColour = colour;
    t.easeType = ease;
    t.onCompleted = std::move(onCompleted);
    t.realtime = realtime;
    return t;
}

} // namespace

void TransitionManager::FadeTransition(float duration, int priority, bool fadeOut, TransitionVisual image,
                                       engine::Color colour, engine::Ease ease, std::function<void()> onCompleted,
                                       bool realtime) {
    Transition t =
        Request(TransitionType::Default, duration, priority, image, colour, ease, std::move(onCompleted), realtime);
    t.fadeOut = fadeOut;
    t.Show();
}

void TransitionManager::FadeInOutTransition(float duration, int priority, TransitionVisual image, engine::Color colour,
                                            engine::Ease ease, std::function<void()> onHalfway,
                                            std::function<void()> onCompleted, bool realtime) {
    Transition t =
        Request(TransitionType::Flash, duration, priority, image, colour, ease, std::move(onCompleted), realtime);
    // Shares its parameters with FadeTransition except that the midpoint callback takes the place
    // of the fadeOut choice.
    t.onHalfway = std::move(onHalfway);
    t.Show();
}

void TransitionManager::LoadSceneTransition(const std::string& sceneName, engine::LoadSceneMode loadMode,
                                            float duration, TransitionVisual image, engine::Color colour,
                                            engine::Ease ease, std::function<void()> onSceneLoaded,
                                            std::function<void()> onCompleted, bool realtime) {
    // Scene changes take no priority from the caller; they are always sent with the highest one.
    Transition t = Request(TransitionType::SceneChange, duration, static_cast<int>(Priority::Highest), image, colour,
                           ease, std::move(onCompleted), realtime);
    t.sceneName = sceneName;
    t.loadSceneMode = loadMode;
    t.onSceneLoaded = std::move(onSceneLoaded);
    t.Show();
}

void TransitionManager::FadeEnumeratorTransition(float duration, int priority, TransitionVisual image,
                                                 engine::Color colour, engine::Ease ease,
                                                 std::function<engine::Routine()> yieldRoutine,
                                                 std::function<void()> onCompleted, bool realtime) {
    Transition t =
        Request(TransitionType::IEnumerator, duration, priority, image, colour, ease, std::move(onCompleted), realtime);
    // Only the function that makes the routine is stored. Nothing of the routine is created or run
    // here; that is left to whoever handles the request.
    t.yieldRoutine = std::move(yieldRoutine);
    t.Show();
}

} // namespace Tolvane
