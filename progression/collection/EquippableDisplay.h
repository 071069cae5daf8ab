#pragma once
// Shows a record's model on a screen: the model is placed under the screen's object,
// made inert (no colliders, vehicles or on-enable moves) and drawn through a picture of
// its template, since scene renderers draw under the screens' canvases. The run fills
// the hooks for what it owns (the character's look and clips, vehicles, the brush).
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/gui/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "progression/equippables/BaseEquippableData.h"

namespace Quillrun {

struct CollectionHooks {
    // Gives a character model the record's look (its animation controller's data).
    static inline void (*applyCharacterData)(engine::GameObject& model, BaseEquippableData& record) = nullptr;
    // Switches off the run-only parts of a model that only shows (its vehicles).
    static inline void (*switchOffRunParts)(engine::GameObject& model) = nullptr;
    // Plays a clip of a model's animation controller ("hanging" picked, "running" not).
    static inline void (*playHanging)(engine::GameObject& model) = nullptr;
    static inline void (*playRunning)(engine::GameObject& model) = nullptr;
    // Switches the drawing of strokes on or off (a screen over the run's drawing area).
    static inline void (*toggleBrush)(bool on) = nullptr;
    // The analytics events of a record acquired or upgraded on the collection screen.
    static inline void (*acquireEquippable)(EquippableType type, std::string_view name) = nullptr;
    static inline void (*upgradeEquippable)(EquippableType type, std::string_view name) = nullptr;
};

class EquippableDisplay {
public:
    // Makes a placed model inert for a screen: its sprite renderers take the sorting of
    // the canvas above `screenObject` (or the layer "UI"), and its colliders, vehicles and
    // on-enable moves are switched off; its renderers stop drawing in the world.
    static void PrepareForScreen(engine::GameObject& model, const engine::GameObject& screenObject);
    // The look of a record's model: the character data when it is a character.
    static void ApplyRecordLook(engine::GameObject& model, BaseEquippableData& record);
    // The picture of a template, rendered once per process and kept (null without one); a
    // picture that came out empty (rendered with no backend that draws) is rendered again.
    static engine::Sprite* PictureOf(const engine::GameObject* prefab);
    // The largest side of what the template draws, in its own units (1 without renderers).
    static float ExtentOf(const engine::GameObject* prefab);
    // The tint of a material ("_Color", white without one).
    static engine::Color TintOf(const engine::Material* material);
    static void ForgetPictures();
};

} // namespace Quillrun
