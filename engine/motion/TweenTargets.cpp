/*
 * Keeps two tables of type-erased accessors, one for colours and one for alphas, and reads and
 * writes components through them without knowing their types. Registration appends a cast, a
 * getter and a setter; a lookup tries the casts in order of registration and uses the first that
 * fits. Alpha requests that find no alpha entry fall back to the colour table and work on the
 * colour's a.
 */
#include "engine/motion/TweenTargets.h"

#include <vector>

namespace engine {

namespace {
struct ColorEntry {
    std::function<Component*(Component*)> cast;
    // Does a static_cast to the registered type, so call it after cast has accepted the same
    // component.
    std::function<Color(const Component&)> get;
    std::function<void(Component&, Color)> set;
};
struct AlphaEntry {
    std::function<Component*(Component*)> cast;
    std::function<float(const Component&)> get;
    std::function<void(Component&, float)> set;
};
std::vector<ColorEntry>& Colors() {
    // Built on first use, so registrations made by static initialisers in other source files find
    // the table ready whatever order they run in.
    static std::vector<ColorEntry> entries;
    return entries;
}
std::vector<AlphaEntry>& Alphas() {
    static std::vector<AlphaEntry> entries;
    return entries;
}
template <class E> const E* EntryFor(const std::vector<E>& entries, const Component& component) {
    auto* c = const_cast<Component*>(&component);
    for (const E& e : entries) {
        if (e.cast(c)) return &e;
    }
    return nullptr;
}
template <class E> Component* FindIn(const std::vector<E>& entries, const GameObject& object) {
    // The object's component order decides, not the order of registration: with a MeshRenderer
    // ahead of a SpriteRenderer, the MeshRenderer is found.
    for (const auto& c : object.components()) {
        if (c->isBeingDestroyed()) continue;
        if (EntryFor(entries, *c)) return c.get();
    }
    return nullptr;
}
} // namespace

void TweenTargets::AddColor(Cast cast, std::function<Color(const Component&)> get,
                            std::function<void(Component&, Color)> set) {
    Colors().push_back({std::move(cast), std::move(get), std::move(set)});
}
void TweenTargets::AddAlpha(Cast cast, std::function<float(const Component&)> get,
                            std::function<void(Component&, float)> set) {
    Alphas().push_back({std::move(cast), std::move(get), std::move(set)});
}

Component* TweenTargets::FindColor(const GameObject& object) { return FindIn(Colors(), object); }
Component* TweenTargets::FindAlpha(const GameObject& object) {
    // A full pass over the alpha entries comes first, so a CanvasGroup behind a SpriteRenderer is
    // still preferred.
    if (Component* c = FindIn(Alphas(), object)) return c;
    return FindIn(Colors(), object);
}

std::optional<Color> TweenTargets::GetColor(const Component& component) {
    if (const ColorEntry* e = EntryFor(Colors(), component)) return e->get(component);
    return std::nullopt;
}
bool TweenTargets::SetColor(Component& component, Color color) {
    const ColorEntry* e = EntryFor(Colors(), component);
    if (!e) return false;
    e->set(component, color);
    return true;
}
std::optional<float> TweenTargets::GetAlpha(const Component& component) {
    if (const AlphaEntry* e = EntryFor(Alphas(), component)) return e->get(component);
    if (auto color = GetColor(component)) return color->a;
    return std::nullopt;
}
bool TweenTargets::SetAlpha(Component& component, float alpha) {
    if (const AlphaEntry* e = EntryFor(Alphas(), component)) {
        e->set(component, alpha);
        return true;
    }
    if (const ColorEntry* e = EntryFor(Colors(), component)) {
        // Reads the whole colour so that r, g and b are written back as they were.
        Color c = e->get(component);
        c.a = alpha;
        e->set(component, c);
        return true;
    }
    return false;
}

} // namespace engine
