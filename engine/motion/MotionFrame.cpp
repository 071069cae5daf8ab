// Tweens, then clips, advance in the frame's tween slot; both are cleared with the engine.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Tweens.h"

namespace engine {
namespace {
[[maybe_unused]] const bool subscribed = [] {
    Engine::hooks()
        .tweens
        .Subscribe([] {
            Tweens::Advance(Time::deltaTime(), Time::unscaledDeltaTime());
            Animation::AdvanceAll(Time::deltaTime());
        })
        .Detach();
    Engine::initialized().Subscribe([] { Tweens::CancelAll(); }).Detach();
    Engine::shuttingDown().Subscribe([] { Tweens::CancelAll(); }).Detach();
    return true;
}();
} // namespace
} // namespace engine
