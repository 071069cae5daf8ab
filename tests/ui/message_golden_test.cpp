// The authored main canvas of "Main" drawn by the software painter: the dialog in
// its layouts compared with committed images, and its buttons reached by clicks.
// Set QUILLRUN_UPDATE_GOLDEN=1 to rewrite the images.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/gui/SdlCanvasPainter.h"
#include "tests/ui/UiFrameFixture.h"

namespace uitest {
namespace {

constexpr int W = 480;
constexpr int H = 800;
const std::filesystem::path GOLDEN_DIR = std::filesystem::path(QUILLRUN_TESTS_DIR) / "ui" / "golden";

class MainCanvasGolden : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Panel::Clear();
        MessageManager::ResetForTests();
        UISystem::SetScreenSize({W, H});
        // Only the canvas and the event system of the real scene.
        std::ifstream in(std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Scenes" / "Main.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scene = nlohmann::json::parse(text.str());
        nlohmann::json kept = nlohmann::json::array();
        for (auto& o : scene["objects"])
            if (o.value("name", "") == "MainCanvas" || o.value("name", "") == "EventSystem") kept.push_back(o);
        ASSERT_EQ(kept.size(), 2u);
        WriteScene("Main", nlohmann::json{{"objects", kept}}.dump());
        LoadSceneNow("Main");
        ASSERT_EQ(Errors(), "");
        panel = MessagePanel::instance();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        Panel::Clear();
        EngineFixture::TearDown();
    }

    std::vector<unsigned char> Render() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
        std::vector<unsigned char> pixels;
        if (renderer) {
            // The sky of "Main" behind the canvas.
            SDL_SetRenderDrawColor(renderer, 158, 204, 237, 255);
            SDL_RenderClear(renderer);
            {
                SdlCanvasPainter painter(renderer);
                UIDrawList list;
                UISystem::BuildDrawList(list);
                painter.Draw(list);
                SDL_RenderPresent(renderer);
            }
            SDL_LockSurface(surface);
            const auto* p = static_cast<const unsigned char*>(surface->pixels);
            for (int y = 0; y < H; ++y)
                pixels.insert(pixels.end(), p + y * surface->pitch, p + y * surface->pitch + W * 4);
            SDL_UnlockSurface(surface);
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(surface);
        return pixels;
    }

    void ExpectGolden(const std::string& name) {
        Step(2); // the layout comes up a frame after the panel
        const std::vector<unsigned char> actual = Render();
        ASSERT_EQ(actual.size(), static_cast<std::size_t>(W * H * 4));
        const auto written = std::filesystem::temp_directory_path() / (name + "_actual.png");
        stbi_write_png(written.string().c_str(), W, H, 4, actual.data(), W * 4);
        const auto golden = GOLDEN_DIR / (name + ".png");
        const char* update = std::getenv("QUILLRUN_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            ASSERT_TRUE(stbi_write_png(golden.string().c_str(), W, H, 4, actual.data(), W * 4));
            return;
        }
        int w = 0, h = 0, n = 0;
        unsigned char* expected = stbi_load(golden.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(expected, nullptr) << "no golden image at " << golden;
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
        // A channel may differ a little (font hinting, blending); few pixels may differ more.
        int off = 0;
        for (int i = 0; i < W * H; ++i) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(actual[i * 4 + c]) - int(expected[i * 4 + c])));
            if (worst > 24) ++off;
        }
        stbi_image_free(expected);
        EXPECT_LE(off, W * H / 200) << off << " pixels differ from " << golden << "; drawn: " << written;
    }

    void Click(Vector2 p) {
        auto* es = EventSystem::current();
        es->input.pointerPosition = p;
        es->input.pointerHeld = false;
        Step();
        es->input.pointerHeld = true;
        Step();
        es->input.pointerHeld = false;
        Step();
    }

    MessagePanel* panel = nullptr;
};

TEST_F(MainCanvasGolden, DialogLayoutsMatchTheCommittedImages) {
    auto notice = std::make_shared<Message>();
    notice->title = "Well done!";
    notice->content = "You drew 120 metres of ink in one run.";
    notice->Show();
    ExpectGolden("dialog_notice");
    panel->OnConfirmClick();

    auto decision = std::make_shared<Message>();
    decision->format = MessageFormat::Decision;
    decision->title = "Out of energy";
    decision->content = "Wait for it to refill, or watch a short video?";
    decision->extraContent = "Energy refills every 10 minutes.";
    decision->confirmButtonText = "Watch";
    decision->extraButtonText = "Wait";
    decision->Show();
    ExpectGolden("dialog_decision");
    panel->OnCancelClick();

    auto input = std::make_shared<Message>();
    input->format = MessageFormat::Input;
    input->title = "Redeem code";
    input->content = "Type the code from your gift card.";
    input->Show();
    ExpectGolden("dialog_input");
    panel->OnCancelClick();
}

TEST_F(MainCanvasGolden, EscapeAsksToQuitAndTheCancelButtonKeepsTheGame) {
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
    ASSERT_TRUE(panel->isShown());
    ExpectGolden("dialog_quit");
    // The Cancel button of the confirm layout: left of centre near the card's bottom.
    auto* cancel =
        dynamic_cast<RectTransform*>(GameObject::Find("MainCanvas/MessagePanel/Confirm/CancelButton")->transform());
    Vector3 corners[4];
    cancel->GetWorldCorners(corners);
    Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(Engine::isQuitRequested());
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(panel->isShown()) << "a second press after Cancel asks again";
}

} // namespace
} // namespace uitest
