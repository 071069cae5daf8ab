#pragma once
// Shows the model of an equippable record as a sprite on its sprite renderer, made
// each time it is enabled and freed when disabled; the record comes from the
// equippable managers (the kind's selected one, or a given id).
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "progression/equippables/EquippableType.h"

class EquippableToSprite : public engine::Script {
public:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    EquippableType _equipType = EquippableType::Character;
    int _equipID = 0;
    bool _useActiveEquip = false;
    std::pair<int, int> _spriteResolution{64, 64};
    float _spriteWorldSize = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    engine::Sprite* cachedSprite() const { return _cachedSprite.get(); }

    void VisitFields(engine::FieldVisitor& v);

private:
    std::unique_ptr<engine::Sprite> _cachedSprite;
};
