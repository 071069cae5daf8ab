// One frame of 2,000 sprites (build the draw list, cull, sort, draw) on the software
// backend at 480 × 800, as a share of the 16.7 ms frame budget. The floor beside it
// is the same 2,000 textured rectangles handed straight to SDL's software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Sprite.h"

namespace {

// Draws one random sprite scene through the engine and, as a yardstick, by hand with SDL, then
// prints the quotient of the two times and the engine's share of a frame. Both benchmarks take
// their rectangles from Placements(), whose fixed seed gives them the same positions and orders.
// The engine side works on global state (backend, clock, scene) that is set up before its timed
// loop and torn down after it, while the raw side owns its surface, renderer and textures. main
// runs both under one reporter and looks the times up by benchmark name.
constexpr int SPRITES = 2000;
constexpr int SIZE = 24; // pixels
constexpr int WIDTH = 480;
constexpr int HEIGHT = 800;
constexpr double FRAME_BUDGET_NS = 1e9 / 60.0;

struct Placement {
    float x, y;
    int order;
};

// The bounds equal the camera's view: orthographicSize 4 gives y from -4 to 4, and 480 / 800 of
// that gives x from -2.4 to 2.4. So each centre lies in view and no sprite is wholly off screen.
std::vector<Placement> Placements() {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(-2.4f, 2.4f), y(-4.0f, 4.0f);
    std::uniform_int_distribution<int> order(0, 4);
    std::vector<Placement> out;
    for (int i = 0; i < SPRITES; ++i) out.push_back({x(random), y(random), order(random)});
    return out;
}

void BM_SpriteFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(WIDTH, HEIGHT));
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Engine::Init(std::filesystem::temp_directory_path(), clock);
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    for (auto shape : {engine::SpriteShape::Circle, engine::SpriteShape::Rectangle}) {
        auto tex = engine::Sprite::Rasterize(shape, SIZE, SIZE, engine::Color(1, 0.5f, 0.2f, 1), {},
                                             engine::Color::black(), 2);
        // This vector owns the sprites. The renderers below get bare pointers from get(), so it
        // has to outlive the scene; it is destroyed when the function returns, after
        // Engine::Shutdown().
        sprites.push_back(engine::Sprite::Create(std::move(tex)));
    }
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.0f;
    int i = 0;
    for (const Placement& p : Placements()) {
        engine::GameObject* go = engine::GameObject::Create("Sprite");
        go->transform()->SetPosition({p.x, p.y, 0});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprites[static_cast<std::size_t>(i++ % 2)].get();
        r->sortingOrder = p.order;
    }
    // One frame runs untimed first, so work done only on a scene's first frame stays out of the
    // measurement.
    clock->Advance(1.0 / 60.0);
    engine::Engine::Step();
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        engine::Engine::Step();
    }
    engine::Engine::Shutdown();
    engine::Graphics::SetBackend(nullptr);
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMicrosecond);

void BM_RawSdlRects(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* textures[2];
    for (int t = 0; t < 2; ++t) {
        auto texture =
            engine::Sprite::Rasterize(t == 0 ? engine::SpriteShape::Circle : engine::SpriteShape::Rectangle, SIZE, SIZE,
                                      engine::Color(1, 0.5f, 0.2f, 1), {}, engine::Color::black(), 2);
        textures[t] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SIZE, SIZE);
        // The last argument is the row pitch: 24 pixels of 4 bytes are 96 bytes.
        SDL_UpdateTexture(textures[t], nullptr, texture->GetPixels32().data(), SIZE * 4);
        SDL_SetTextureBlendMode(textures[t], SDL_BLENDMODE_BLEND);
    }
    std::vector<Placement> placements = Placements();
    // Sorted once, outside the timed loop, so the floor holds no sorting cost. The stable sort
    // keeps placements of equal order in the sequence they were generated.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& a, const Placement& b) { return a.order < b.order; });
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int i = 0;
        for (const Placement& p : placements) {
            // World to pixels at 800 / 8 = 100 pixels per unit, with y flipped because SDL counts
            // downwards. The centre (0, 0) becomes (240, 400), and taking off half the size puts
            // the corner at (228, 388).
            const SDL_FRect dst{(p.x + 2.4f) * 100.0f - SIZE / 2.0f, (4.0f - p.y) * 100.0f - SIZE / 2.0f, SIZE, SIZE};
            SDL_RenderCopyF(renderer, textures[i++ % 2], nullptr, &dst);
        }
        // SDL may queue the copies; the flush makes it rasterise them inside the iteration that is
        // being timed.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    // Textures go before their renderer, which would otherwise free them itself, and the surface
    // goes last because the renderer draws into it.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RawSdlRects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_SpriteFrame", "BM_RawSdlRects")) {
        std::printf("frame of %d sprites / the same rectangles straight to SDL: %.2fx\n", SPRITES, *ratio);
    }
    // Both numbers are in nanoseconds: the goal of 0.2 is about 3.33 ms of 16.67 ms.
    if (auto ns = reporter.TimeNs("BM_SpriteFrame")) {
        std::printf("frame of %d sprites (software backend) ratio: %.4f (goal: at most 0.2)\n", SPRITES,
                    *ns / FRAME_BUDGET_NS);
    }
    benchmark::Shutdown();
    return 0;
}
