/*
 * Turns an object path into a screen point and plays pointer events there, with the caller's frame
 * function run between them so that the game can react to each event.
 */
#include "tests/support/UiClicks.h"

#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"

namespace Quillrun::testing {

engine::GameObject* ObjectAt(const std::string& path) {
    // "MainCanvas/MainMenuPanel/PlayButton" splits into the root "MainCanvas" and the rest
    // "MainMenuPanel/PlayButton"; a path without a slash is the root alone.
    const std::size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

bool ShownAt(const std::string& path) {
    engine::GameObject* go = ObjectAt(path);
    return go && go->activeInHierarchy();
}

std::optional<engine::Vector2> ScreenCentreOf(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    if (!g || !g->activeInHierarchy()) return std::nullopt;
    auto* rect = dynamic_cast<engine::RectTransform*>(g->transform());
    if (!rect) return std::nullopt;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 40) and
    // (300, 100) give (200, 70).
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

bool HoldPath(const std::string& path, int frames, const std::function<void()>& frame) {
    // The point is taken once, so an object that moves during the hold is not followed.
    const std::optional<engine::Vector2> at = ScreenCentreOf(path);
    if (!at) return false;
    engine::Input::InjectPointerMove(*at);
    frame();
    engine::Input::InjectPointerDown(*at);
    for (int i = 0; i < frames; ++i) frame();
    engine::Input::InjectPointerUp(*at);
    frame();
    frame();
    return true;
}

bool ClickPath(const std::string& path, const std::function<void()>& frame) { return HoldPath(path, 1, frame); }

} // namespace Quillrun::testing
