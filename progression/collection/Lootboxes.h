#pragma once
// Lootboxes: the menu's button that buys a random record of one kind (showing its price,
// enabled and badged only when the player can pay and something is left to win), and
// the box that shakes on each tap until it opens on a drawn one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/motion/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "progression/equippables/EquippableType.h"

namespace Quillrun {

class LootboxButtonUI : public engine::Script {
public:
    engine::Ref<engine::Button> _lootboxButton;
    engine::Ref<engine::GameObject> _lootboxNotification;
    engine::Ref<engine::Text> _lootboxPriceText;
    EquippableType _type = EquippableType::Character;

    void OnOpenLootboxClick();
    void OnShowInventoryClicked();
    void SetLootboxType(EquippableType type);
    void UpdateUI();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

class LootAnimationHandler : public engine::Script {
public:
    static constexpr int NOT_DRAWN = -1;
    static constexpr int OPENED = -2;
    static constexpr int SHAKE_PARTICLES = 50;

    int minRetries = 2;
    int maxRetries = 6;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::ParticleSystem> particles;
    int tappedCount = 0;
    int openCount = NOT_DRAWN;

    void Tapped();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

} // namespace Quillrun
