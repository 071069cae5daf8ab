/*
 * Turns a record's template into something a screen can show. PrepareForScreen silences a placed
 * copy, while PictureOf renders the template to a sprite once and keeps it in a process-wide cache
 * keyed by the template's address. The cache owns the sprites and callers receive plain pointers,
 * which stay valid until ForgetPictures runs. Work on parts owned by the run goes through
 * CollectionHooks, each checked for being set first.
 */
#include "progression/collection/EquippableDisplay.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/gui/Canvas.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "ui/motion/TweenOnEnable.h"
#include "ui/render/PrefabToImage.h"

namespace Quillrun {

namespace {
// Rendered once per template: the picture never changes while the process runs.
std::map<const engine::GameObject*, std::unique_ptr<engine::Sprite>>& pictures() {
    // Built on first use, so it does not depend on the initialisation order of other static
    // objects.
    static std::map<const engine::GameObject*, std::unique_ptr<engine::Sprite>> cache;
    return cache;
}
constexpr int PICTURE_PIXELS = 160;
} // namespace

void EquippableDisplay::PrepareForScreen(engine::GameObject& model, const engine::GameObject& screenObject) {
    const engine::Canvas* canvas = screenObject.GetComponentInParent<engine::Canvas>(true);
    for (engine::SpriteRenderer* r : model.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (canvas) {
            // Adding keeps the parts' order among themselves: parts at 0 and 2 under a canvas at
            // 10 become 10 and 12. The shift accumulates, so a copy should be prepared only once.
            r->sortingOrder += canvas->renderOrder();
        }
        r->SetSortingLayerName("UI");
        // The picture draws it on the screen; the copy only carries its state.
        r->SetEnabled(false);
    }
    for (engine::Collider2D* c : model.GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(false);
    for (Tolvane::TweenMoveOnEnable* t : model.GetComponentsInChildren<Tolvane::TweenMoveOnEnable>(true)) {
        // Cancelled before it is disabled, so a move already under way does not keep shifting the
        // model.
        t->ForceCancelTween();
        t->SetEnabled(false);
    }
    if (CollectionHooks::switchOffRunParts) CollectionHooks::switchOffRunParts(model);
}

void EquippableDisplay::ApplyRecordLook(engine::GameObject& model, BaseEquippableData& record) {
    if (record.type() == EquippableType::Character && CollectionHooks::applyCharacterData)
        CollectionHooks::applyCharacterData(model, record);
}

engine::Sprite* EquippableDisplay::PictureOf(const engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    auto& cache = pictures();
    auto found = cache.find(prefab);
    if (found != cache.end()) return found->second.get();
    std::unique_ptr<engine::Sprite> sprite = Tolvane::PrefabToImage::GetSpriteWithAlphaInstant(
        const_cast<engine::GameObject*>(prefab), PICTURE_PIXELS, PICTURE_PIXELS, true,
        Tolvane::PrefabToImage::FRONT_OF_FLAT_MODEL);
    // The plain pointer is taken before the move, which leaves the local owner empty.
    engine::Sprite* raw = sprite.get();
    cache[prefab] = std::move(sprite);
    return raw;
}

float EquippableDisplay::ExtentOf(const engine::GameObject* prefab) {
    if (!prefab) return 1.0f;
    // The whole model as its picture frames it, so a model of many parts keeps its size.
    const engine::Vector3 size = Tolvane::PrefabToImage::VisibleBounds(prefab).size();
    // A model 2 wide and 3 high gives 3. An empty one gives 1, so the result is always above zero.
    const float extent = std::max(size.x, size.y);
    return extent > 0.0f ? extent : 1.0f;
}

engine::Color EquippableDisplay::TintOf(const engine::Material* material) {
    return material && material->HasProperty("_Color") ? material->GetColor("_Color") : engine::Color::white();
}

void EquippableDisplay::ForgetPictures() {
    // Sprites are released before their entries go. Pointers handed out earlier by PictureOf must
    // not be used after this.
    for (auto& [prefab, sprite] : pictures()) Tolvane::PrefabToImage::DestroySprite(sprite);
    pictures().clear();
}

} // namespace Quillrun
