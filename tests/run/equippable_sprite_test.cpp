// An equippable shown as a sprite: the selected character's model made into a sprite on
// enable with its pixels per unit, freed on disable; an unknown record warns and shows nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "run/hud/EquippableToSprite.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using namespace engine;

TEST_F(ProgressionTest, EquippableToSpriteShowsTheSelectedCharacterAndFreesItsSprite) {
    WriteResource("Sprites/Body.json", R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 16,
        "height": 16, "color": [1, 0.5, 0.7, 1], "pixelsPerUnit": 16}})");
    WriteResource("Prefabs/Hero.json", R"({"root": {"id": 1, "name": "Hero", "components": [
        {"id": 2, "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Body"}}}]}})");
    Record("CharacterData", 0, R"("prefab": {"asset": "Prefabs/Hero"})");
    for (const char* kind : {"PetData", "InkPetData", "MountData"}) Record(kind, 0);
    // The model's own sprite is made on first use and kept: count from there.
    ASSERT_NE(Resources::Load<Sprite>("Sprites/Body")->texture(), nullptr);
    for (auto [active, id] : {std::pair{true, 0}, std::pair{false, 3}}) {
        const int textures = Texture::liveCount();
        GameObject* g = GameObject::Create("Portrait");
        g->SetActive(false);
        auto* e = g->AddComponent<EquippableToSprite>();
        e->_spriteRenderer = g->AddComponent<SpriteRenderer>();
        e->_useActiveEquip = active;
        e->_equipID = id;
        e->_spriteWorldSize = 2.0f;
        g->SetActive(true);
        if (active) {
            ASSERT_NE(e->cachedSprite(), nullptr) << Errors();
            EXPECT_EQ(e->_spriteRenderer->sprite.Get(), e->cachedSprite());
            EXPECT_FLOAT_EQ(e->cachedSprite()->pixelsPerUnit, 32.0f) << "64 pixels over 2 units";
        } else {
            EXPECT_EQ(e->cachedSprite(), nullptr);
            EXPECT_TRUE(log().Contains(LogLevel::Warning, "Unable to generate sprite for equippableID '3'"));
        }
        g->SetActive(false);
        EXPECT_EQ(e->_spriteRenderer->sprite.Get(), nullptr);
        EXPECT_EQ(Texture::liveCount(), textures);
    }
}

} // namespace
