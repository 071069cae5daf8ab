#pragma once
// Shows the model of an equippable record as a sprite on its sprite renderer, made
// each time it is enabled and freed when disabled. The records come from
// EquippableSprites (STAND-IN for the equippable managers: it knows only the run's
// character, whose model is the "Main" scene's "Player/Model", as record 0 of the
// Character kind and as the kind's selected record).
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "progression/equippables/EquippableDatabases.h"

class EquippableSprites {
public:
    // The selected record's id of a kind; -1 (logged) for a kind without a case.
    static int GetActiveDataID(EquippableType type);
    // The model template of the record of that kind and id; null when there is none.
    static engine::GameObject* QueryPrefab(EquippableType type, int id);
};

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
