#pragma once
// An animation clip: keyframed curves on object paths below the animated object
// (local position, rotation and scale per axis, the active flag, colour channels and
// sprites) and events that call a bound method at a clip time. Clips are JSON files
// under Resources with the extension .anim:
//
//   { "name": "FadeIn", "length": 1.0, "wrapMode": "Once",
//     "curves": [ { "path": "Panel", "property": "position.y", "keys": [[0, -200], [0.5, 0]] },
//                 { "path": "", "property": "color.a", "keys": [[0, 0, 0, 2], [1, 1, 0, 0]] },
//                 { "path": "Icon", "property": "active", "keys": [[0, 0], [0.1, 1]] },
//                 { "path": "Icon", "property": "sprite", "sprites": [[0, "Sprites/A"], [0.5, "Sprites/B"]] } ],
//     "events": [ { "time": 1.0, "method": "Load", "arg": 3 } ] }
//
// A key is [time, value] (straight lines between keys) or [time, value, inTangent,
// outTangent]; the active flag holds each key until the next. "path" is relative to the
// object that holds the Animation ("" for itself).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/CallList.h"
#include "engine/data/Enum.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

enum class WrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
ENGINE_ENUM(WrapMode, "WrapMode", Default, Once, Loop, PingPong, ClampForever)

enum class ClipProperty : int {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Sprite,
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;
    // Sprite keys: from each time on, the sprite at that resources path.
    std::vector<std::pair<float, std::string>> sprites;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    CallArg arg;
};

class AnimationClip final : public Object {
public:
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events; // kept in time order

    // Adds an event in time order.
    void AddEvent(AnimationEvent event);
    // Poses `root` (and the objects on the curves' paths below it) at `time` of this clip.
    void SampleAnimation(GameObject* root, float time) const;

    // A clip from .anim JSON text; null (logged with `file`) when unusable.
    static std::unique_ptr<AnimationClip> Parse(std::string_view text, const std::string& file);
    // "position.x" and the like; false for an unknown name.
    static bool PropertyFromName(std::string_view name, ClipProperty& property);

    // Shows a sprite on an object: the render module sets this at start (a sprite
    // curve does nothing until then). `path` is the resources path of the sprite.
    static std::function<void(GameObject&, const std::string& path)>& spriteSetter();
};

} // namespace engine
