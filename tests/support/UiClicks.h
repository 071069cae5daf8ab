#pragma once
// Clicks on interface objects found by their object path ("MainCanvas/MainMenuPanel/
// PlayButton"), through injected pointer input as a player's mouse would: a move onto
// the object's centre, a press in one frame, the release in the next. The caller's
// `frame` advances the game by one frame (a fixture's Step, a pilot's Frame).
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Quillrun::testing {

// The object at the path, hidden ones too: its first name is an active root, the rest
// is looked up under that root whatever is active. Null when there is none.
engine::GameObject* ObjectAt(const std::string& path);
// The object at the path is there and active in the hierarchy.
bool ShownAt(const std::string& path);

// The screen point at the centre of the object's rect; none when there is no such
// object, it has no rect or it is not active in the hierarchy.
std::optional<engine::Vector2> ScreenCentreOf(const std::string& path);

// Clicks the object; false (nothing injected) when it cannot be found or is hidden.
bool ClickPath(const std::string& path, const std::function<void()>& frame);

// Holds the pointer down on the object for `frames` frames, then releases it.
bool HoldPath(const std::string& path, int frames, const std::function<void()>& frame);

} // namespace Quillrun::testing
