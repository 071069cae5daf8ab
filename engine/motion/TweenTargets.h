#pragma once
// How tweens and clips reach the colour and alpha of component types that live in
// higher modules (graphics, sprites, texts, canvas groups). Each module registers an
// accessor per type at start; the motion code then finds the first registered
// component on an object.
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {

class TweenTargets {
public:
    template <class T> static void RegisterColor(Color (*get)(const T&), void (*set)(T&, Color)) {
        AddColor([](Component* c) -> Component* { return dynamic_cast<T*>(c); },
                 [get](const Component& c) { return get(static_cast<const T&>(c)); },
                 [set](Component& c, Color v) { set(static_cast<T&>(c), v); });
    }
    // For types whose alpha is not a colour's (canvas groups).
    template <class T> static void RegisterAlpha(float (*get)(const T&), void (*set)(T&, float)) {
        AddAlpha([](Component* c) -> Component* { return dynamic_cast<T*>(c); },
                 [get](const Component& c) { return get(static_cast<const T&>(c)); },
                 [set](Component& c, float v) { set(static_cast<T&>(c), v); });
    }

    // The first component of the object with a colour accessor; null when none.
    static Component* FindColor(const GameObject& object);
    // The first with an alpha accessor, else the first with a colour.
    static Component* FindAlpha(const GameObject& object);

    static std::optional<Color> GetColor(const Component& component);
    static bool SetColor(Component& component, Color color);
    // A colour type's alpha is its colour's.
    static std::optional<float> GetAlpha(const Component& component);
    static bool SetAlpha(Component& component, float alpha);

private:
    using Cast = std::function<Component*(Component*)>;
    static void AddColor(Cast cast, std::function<Color(const Component&)> get,
                         std::function<void(Component&, Color)> set);
    static void AddAlpha(Cast cast, std::function<float(const Component&)> get,
                         std::function<void(Component&, float)> set);
};

} // namespace engine
