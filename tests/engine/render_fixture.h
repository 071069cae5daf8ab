#pragma once
// Engine fixture with a software renderer of 480 × 800 and an orthographic main
// camera at the origin (size 4: the view spans 4.8 × 8 units), plus helpers to
// build solid sprites and read screen pixels.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {

class RenderFixture : public engine::testing::EngineFixture {
protected:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 800;

    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = engine::SdlBackend::CreateSoftware(WIDTH, HEIGHT);
        ASSERT_NE(backend, nullptr);
        engine::Graphics::SetBackend(std::move(backend));
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = 4.0f;
        camera->backgroundColor = engine::Color(0, 0, 0, 1);
    }
    void TearDown() override {
        sprites.clear();
        EngineFixture::TearDown();
        engine::Graphics::SetBackend(nullptr);
    }

    // A sprite of size × size pixels (100 pixels per unit) in one colour, kept by the fixture.
    engine::Sprite* SolidSprite(int size, engine::Color c) {
        auto texture = std::make_unique<engine::Texture2D>(size, size);
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(size * size), engine::Color32(c));
        texture->SetPixels32(pixels);
        sprites.push_back(engine::Sprite::Create(std::move(texture)));
        return sprites.back().get();
    }

    engine::SpriteRenderer* AddSprite(const char* name, engine::Sprite* sprite, engine::Vector3 position,
                                      int order = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }

    // The screen pixel at (x, y), origin bottom left, after the last frame.
    engine::Color32 Pixel(int x, int y) {
        auto shot = engine::ScreenCapture::ReadScreen();
        return shot ? shot->GetPixel32(x, y) : engine::Color32();
    }

    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

} // namespace rendertest
