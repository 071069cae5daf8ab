// The colours of renderers and UI graphics, the alpha of canvas groups and the sprites
// of sprite renderers as targets of tweens and clips.
#include "engine/data/Resources.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/TweenTargets.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Initialising this constant runs the registrations; the returned true serves just to give it a
// value.
[[maybe_unused]] const bool registered = [] {
    // The lambdas must capture nothing: RegisterColor takes plain function pointers, and a lambda
    // with captures does not convert to one.
    TweenTargets::RegisterColor<SpriteRenderer>([](const SpriteRenderer& r) { return r.color; },
                                                [](SpriteRenderer& r, Color c) { r.color = c; });
    TweenTargets::RegisterColor<MeshRenderer>([](const MeshRenderer& r) { return r.color; },
                                              [](MeshRenderer& r, Color c) { r.color = c; });
    TweenTargets::RegisterColor<TextRenderer>([](const TextRenderer& r) { return r.color; },
                                              [](TextRenderer& r, Color c) { r.color = c; });
    // Matching is by dynamic_cast to Graphic, so this one entry serves the types derived from it
    // as well.
    TweenTargets::RegisterColor<Graphic>([](const Graphic& g) { return g.color; },
                                         [](Graphic& g, Color c) { g.color = c; });
    TweenTargets::RegisterAlpha<CanvasGroup>([](const CanvasGroup& g) { return g.alpha; },
                                             [](CanvasGroup& g, float a) { g.alpha = a; });
    AnimationClip::spriteSetter() = [](GameObject& object, const std::string& path) {
        // An object without a SpriteRenderer is left unchanged, and the path is then not loaded.
        if (auto* renderer = object.GetComponent<SpriteRenderer>()) renderer->sprite = Resources::Load<Sprite>(path);
    };
    return true;
}();
} // namespace
} // namespace engine
