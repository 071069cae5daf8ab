// The character shown as a sprite: made on enable with its pixels per unit, freed on
// disable; an unknown record warns and shows nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "run/hud/EquippableToSprite.h"
#include "tests/run/RunFixture.h"

namespace {

using namespace engine;

TEST_F(RunFixture, EquippableToSpriteShowsTheCharacterAndFreesItsSprite) {
    auto tex = std::make_unique<Texture2D>(4, 4);
    std::unique_ptr<Sprite> body = Sprite::Create(std::move(tex), {0.5f, 0.5f}, 4.0f);
    GameObject* player = GameObject::Create("Player");
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(player->transform(), false);
    model->AddComponent<SpriteRenderer>()->sprite = body.get();

    for (int id : {0, 3}) {
        const int textures = Texture::liveCount();
        GameObject* g = GameObject::Create("Portrait");
        g->SetActive(false);
        auto* e = g->AddComponent<EquippableToSprite>();
        e->_spriteRenderer = g->AddComponent<SpriteRenderer>();
        e->_equipID = id;
        e->_spriteWorldSize = 2.0f;
        g->SetActive(true);
        if (id == 0) {
            ASSERT_NE(e->cachedSprite(), nullptr);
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
