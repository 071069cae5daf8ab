// The highlight step as a player sees it, drawn by the software painter with the shipped
// overlay template: the darkened screen, the lifted button above the mask, the hand at a
// fixed time of its tap clip and the instruction text, against a committed image.
// QUILLRUN_UPDATE_GOLDEN=1 rewrites the image.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "foundation/animation/AnimationUtils.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/tutorial/TutorialFixture.h"

namespace tutorialtest {
namespace {

constexpr int W = 480;
constexpr int H = 800;

class TutorialGoldenTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        UISystem::SetScreenSize({0, 0}); // the backend's size
        auto backend = SdlBackend::CreateSoftware(W, H);
        ASSERT_NE(backend, nullptr);
        Graphics::SetBackend(std::move(backend));
        // The shipped overlay and what it draws with.
        for (const char* resource :
             {"TutorialPanel.json", "Sprites/UI/Rounded.json", "Sprites/UI/Disc.json", "Animations/Tutorial/HandIdle.anim",
              "Animations/Tutorial/HandClick.anim", "Animations/Tutorial/HandDrag.anim",
              "Animations/Tutorial/HandDragDouble.anim", "Animations/Tutorial/HandPinch.anim",
              "Animations/Tutorial/CharacterIdle.anim", "Animations/Tutorial/CharacterTalk.anim"}) {
            std::ifstream file(std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Resources" / resource, std::ios::binary);
            ASSERT_TRUE(file) << resource;
            std::stringstream bytes;
            bytes << file.rdbuf();
            WriteResource(resource, bytes.str());
        }
        // The character is hidden in this step: a plain stand-in for its template will do.
        WriteResource("Prefabs/Equippables/Characters/Inky.json", R"({"root": {"id": 1, "name": "Inky"}})");
    }
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        TutorialFixture::TearDown();
    }
};

TEST_F(TutorialGoldenTest, TheHighlightStepReadsAsALesson) {
    // A menu of two buttons on a paper background.
    auto* back = root->AddComponent<Image>();
    back->color = Color(0.93f, 0.91f, 0.85f, 1);
    GameObject* menu = Layer("Menu", root);
    for (auto [name, y, color] : {std::tuple{"Play", 300.0f, Color(0.96f, 0.66f, 0.2f, 1)},
                                  std::tuple{"Mode", 200.0f, Color(0.2f, 0.5f, 0.9f, 1)}}) {
        Button* b = MakeButton(name, menu, {240, y}, {240, 80});
        auto* image = b->GetComponent<Image>();
        image->color = color;
        image->sprite = Resources::Load<Sprite>("Sprites/UI/Rounded");
        auto* label = Label("Label", b->gameObject()).Get();
        static_cast<RectTransform*>(label->transform())->SetAnchors({0, 0}, {1, 1});
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({0, 0});
        label->text = name;
        label->fontSize = 32;
        label->color = Color::white();
        label->alignment = TextAnchor::MiddleCenter;
    }
    GameObject* t = Template("Highlight", StepJson(10, "Only", R"({"id": 100, "type": "Tolvane.TutorialClickButtonTask",
        "fields": {"targetPath": "Canvas/Menu/Play", "clickToComplete": false, "text": "Tap Play to start!",
                   "textSize": [380, 84], "textLocalPosition": [0, 130, 0], "fontSize": 26, "alignment": 4,
                   "textColor": [0.13, 0.14, 0.2, 1], "handLocalPosition": [86, -30, 0],
                   "handLocalRotation": [0, 0, 24], "disableButtonPaths": ["Canvas/Menu/Mode"]}})",
                                                    0, true));
    Add(1, t);
    UiFrameFixture::Step(); // the canvas takes the screen's size
    TutorialManager::StartTutorial(1);
    // 18 frames of 1/60 s: the tap clip is 0.3 s in, the hand pressed down.
    UiFrameFixture::Step(18);
    ASSERT_TRUE(TutorialManager::isTutorialRunning());
    std::unique_ptr<Texture2D> shot = ScreenCapture::ReadScreen();
    ASSERT_NE(shot, nullptr);
    engine::testing::ExpectImageMatchesGolden(PixelImage{W, H, shot->GetPixels32()},
                                              std::filesystem::path(QUILLRUN_TESTS_DIR) / "ui" / "golden" /
                                                  "tutorial_highlight.png");
}

} // namespace
} // namespace tutorialtest
