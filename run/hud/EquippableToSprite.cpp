/*
 * Turns an equippable's prefab into a sprite while the component is enabled. OnEnable settles on
 * an id, finds the record, renders its prefab to a texture and wraps that in a sprite, giving up
 * at the first missing piece. The component owns the sprite and the renderer only refers to it, so
 * OnDisable has to end both.
 */
#include "run/hud/EquippableToSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "progression/equippables/BaseEquippableData.h"
#include "progression/equippables/EquippableManager.h"
#include "ui/render/PrefabToImage.h"

ENGINE_REGISTER_TYPE(EquippableToSprite, "EquippableToSprite", engine::Script)

void EquippableToSprite::VisitFields(engine::FieldVisitor& v) {
    v.Field("_spriteRenderer", _spriteRenderer);
    v.Field("_equipType", _equipType);
    v.Field("_equipID", _equipID);
    v.Field("_useActiveEquip", _useActiveEquip);
    v.Field("_spriteResolutionX", _spriteResolution.first);
    v.Field("_spriteResolutionY", _spriteResolution.second);
    v.Field("_spriteWorldSize", _spriteWorldSize);
}

void EquippableToSprite::OnEnable() {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (!renderer) return;
    const int id = _useActiveEquip ? EquippableManager::GetActiveDataID(_equipType) : _equipID;
    BaseEquippableData* record =
        EquippableManager::QueryDatabase(_equipType, [id](const BaseEquippableData& d) { return d.id == id; });
    engine::GameObject* prefab = record ? record->prefab.Get() : nullptr;
    // Reached both when no record has the id and when the record has no prefab.
    if (!prefab) {
        engine::Log::Warning("[EquippableToSprite] - Unable to generate sprite for equippableID '{0}', ID does not exist!",
                             id);
        return;
    }
    const auto [x, y] = _spriteResolution;
    std::unique_ptr<engine::Texture2D> texture =
        Tolvane::PrefabToImage::GetTextureWithAlphaInstant(prefab, x, y, true,
                                                           Tolvane::PrefabToImage::FRONT_OF_FLAT_MODEL);
    if (!texture) return;
    // Pixels per unit come from the longer side: 64 pixels over a world size of 1.5 is 42.67,
    // floored to 42, so the sprite spans about 1.52 units. The 0.1 minimum keeps a zero size from
    // dividing by zero.
    const float ppu = std::floor(static_cast<float>(std::max(x, y)) / std::max(0.1f, _spriteWorldSize));
    // Copied before the move below gives the texture away.
    const std::string name = texture->name;
    _cachedSprite = engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu);
    _cachedSprite->name = name;
    renderer->sprite = _cachedSprite.get();
}

void EquippableToSprite::OnDisable() {
    Tolvane::PrefabToImage::DestroySprite(_cachedSprite);
    if (engine::SpriteRenderer* r = _spriteRenderer.Get()) r->sprite = nullptr;
}
