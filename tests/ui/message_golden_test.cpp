// The authored main canvas of "Main" drawn by the software painter: the dialog in
// its layouts compared with committed images, and its buttons reached by clicks.
// Set QUILLRUN_UPDATE_GOLDEN=1 to rewrite the images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Localization.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlBackend.h"
#include "services/loading/LoadingManager.h"
#include "services/localization/LocalizeUtils.h"
#include "services/scenes/TransitionManager.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/LanguageSelectionPanel.h"
#include "ui/SettingPanel.h"

namespace uitest {
namespace {

// Every committed image has this size, and ExpectGolden asserts it before comparing pixels, so
// changing W or H means regenerating all the images.
constexpr int W = 480;
constexpr int H = 800;
const std::filesystem::path GOLDEN_DIR = std::filesystem::path(QUILLRUN_TESTS_DIR) / "ui" / "golden";

// Fixture that draws a cut-down "Main" scene on a software backend of W by H pixels. SetUp builds
// temporary scene and resource files, loads them and stops at the first failed assertion; gtest
// then skips the test body but still runs TearDown.
class MainCanvasGolden : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The panel registry and the message bus are reached through static calls, so what an
        // earlier test left in them is cleared before the scene loads.
        Panel::Clear();
        MessageManager::ResetForTests();
        UISystem::SetScreenSize({0, 0}); // the backend's size
        auto backend = SdlBackend::CreateSoftware(W, H);
        ASSERT_NE(backend, nullptr);
        Graphics::SetBackend(std::move(backend));
        // Only the canvas, the transition panel and the event system of the real scene.
        std::ifstream in(std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Scenes" / "Main.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scene = nlohmann::json::parse(text.str());
        nlohmann::json kept = nlohmann::json::array();
        // The matches are copied into kept in scene order, so the child filtering below edits the
        // copies and not the parsed scene.
        for (auto& o : scene["objects"])
            for (const char* name : {"MainCanvas", "EventSystem", "TransitionPanel"})
                if (o.value("name", "") == name) kept.push_back(o);
        // The run's screens (ids 30000 to 34999), the shop's (45000 to 49999) and the equipment's
        // (65000 to 69999), with their
        // own resources, are not this canvas's; the dialogs and overlays are drawn without them.
        for (auto& o : kept) {
            // Only direct children are tested, and a dropped child takes its whole subtree with
            // it. The upper bounds are exclusive: id 34999 is dropped and 35000 stays. A child
            // without an id counts as 0 and stays.
            nlohmann::json children = nlohmann::json::array();
            for (auto& c : o["children"]) {
                const int id = c.value("id", 0);
                if ((id < 30000 || id >= 35000) && (id < 45000 || id >= 50000) && (id < 65000 || id >= 70000))
                    children.push_back(c);
            }
            o["children"] = children;
        }
        // Catches a root object that was renamed, removed or duplicated in the scene. An
        // unreadable scene file doesn't get this far, because parsing empty text throws.
        ASSERT_EQ(kept.size(), 3u);
        // Written under the real scene's name, so the load below picks up the reduced version.
        WriteScene("Main", nlohmann::json{{"objects", kept}}.dump());
        // The real term table, so the screens show every authored language, and the
        // resources the canvas's panels load.
        for (const char* resource :
             {"Localization/Terms.csv", "Sprites/UI/Vignette.png", "Prefabs/UI/FloatingTextHudSlot.json",
              "Sprites/Items/Coin.json", "Sprites/Items/Gem.json", "VideoAd.png",
              "SettingSettings.json"}) {
            // Opened in binary mode so that the PNG bytes are copied without newline translation.
            // A canvas panel that starts to load another resource needs its path added to this
            // list.
            std::ifstream file(std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Resources" / resource, std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            WriteResource(resource, bytes.str());
        }
        // Has to come after Terms.csv is written and before the scene loads, so the labels find
        // their terms when they come up.
        engine::Localization::Reload();
        LoadSceneNow("Main");
        // Any error logged during the load fails the test here, before an incomplete canvas is
        // compared with an image.
        ASSERT_EQ(Errors(), "");
        panel = MessagePanel::instance();
        ASSERT_NE(panel, nullptr);
        EventSystem::current()->readPlatformInput = false; // the test sets the pointer itself
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the backend goes first, then the panels, and the engine
        // last.
        Graphics::SetBackend(nullptr);
        Panel::Clear();
        EngineFixture::TearDown();
    }

    // Advances one frame and reads the screen back. If there is no picture it returns an empty
    // vector, which the callers' size assertions turn into a clean stop instead of an out-of-range
    // read.
    std::vector<Color32> Render() {
        Step();
        std::unique_ptr<Texture2D> shot = ScreenCapture::ReadScreen();
        EXPECT_NE(shot, nullptr);
        return shot ? shot->GetPixels32() : std::vector<Color32>{};
    }

    // Advances three frames in all, two here and one in Render, so callers with timed content must
    // allow for them. A failed ASSERT leaves only this helper; the calling test carries on with
    // its next step.
    void ExpectGolden(const std::string& name) {
        Step(2); // the layout comes up a frame after the panel
        const std::vector<Color32> actual = Render();
        ASSERT_EQ(actual.size(), static_cast<std::size_t>(W * H));
        // The drawn image is saved before any comparison, so a failed run leaves a file to look at
        // beside the committed one.
        const auto drawn = std::filesystem::temp_directory_path() / (name + "_actual.png");
        ImageCodec::WriteFile(drawn, PixelImage{W, H, actual});
        const auto golden = GOLDEN_DIR / (name + ".png");
        const char* update = std::getenv("QUILLRUN_UPDATE_GOLDEN");
        // Only the exact value 1 switches to rewriting; any other value, such as 0 or true, still
        // compares. In rewrite mode nothing is compared.
        if (update && std::string(update) == "1") {
            ASSERT_TRUE(ImageCodec::WriteFile(golden, PixelImage{W, H, actual}));
            return;
        }
        PixelImage expected;
        ASSERT_TRUE(ImageCodec::ReadFile(golden, expected)) << "no golden image at " << golden;
        ASSERT_EQ(expected.width, W);
        ASSERT_EQ(expected.height, H);
        ASSERT_EQ(expected.pixels.size(), actual.size());
        // A channel may differ a little (font hinting, blending); few pixels may differ more.
        int off = 0;
        // A pixel is judged by its worst channel, not by the sum. With channels 100, 100, 100, 255
        // against 110, 130, 100, 255 the worst difference is 30 and the pixel counts as off; a
        // difference of exactly 24 doesn't.
        for (std::size_t i = 0; i < actual.size(); ++i) {
            const Color32 a = actual[i], e = expected.pixels[i];
            const int worst =
                std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            if (worst > 24) ++off;
        }
        // The limit is half a percent of the picture: 480 * 800 / 200 = 1920 pixels, and exactly
        // 1920 still passes.
        EXPECT_LE(off, W * H / 200) << off << " pixels differ from " << golden << "; drawn: " << drawn;
    }

    // Spreads a click over three frames: pointer moved and up, pointer down, pointer up. Each
    // state needs its own Step so the event system sees the press and the release as changes. This
    // works only because SetUp turned platform input off, which would otherwise compete for the
    // pointer.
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

    // Clicks the middle of the object's rectangle, halfway between two opposite corners: corners
    // at (100, 200) and (180, 260) give (140, 230). The pointer goes through the event system, so
    // the button's wiring is tested as well as its handler.
    void ClickObject(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        ASSERT_NE(g, nullptr) << path;
        Vector3 corners[4];
        dynamic_cast<RectTransform*>(g->transform())->GetWorldCorners(corners);
        Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // Every drawn text under the object, by its path below it.
    static void VisibleTexts(GameObject* g, const std::string& path, std::map<std::string, std::string>& out) {
        // An inactive object ends the walk for its whole subtree, so texts under a hidden panel
        // are left out even if their own objects are switched on.
        if (!g->activeInHierarchy()) return;
        // The path is the key, so siblings with the same name share one entry and the later one
        // wins.
        if (auto* t = g->GetComponent<Text>(); t && !t->text.empty()) out[path] = t->text;
        for (const auto& c : g->children()) VisibleTexts(c.get(), path + "/" + c->name, out);
    }

    MessagePanel* panel = nullptr;
};

TEST_F(MainCanvasGolden, DialogLayoutsMatchTheCommittedImages) {
    // Each message is closed before the next is posted; otherwise the next one would wait in the
    // queue and the image would show the old dialog.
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
    // The key is held for one frame and released in the next, so the second press further down
    // registers as a new one.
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
    // Cancelling with a real click, not by calling the panel, also proves that the button is
    // connected and can be reached on screen.
    Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(Engine::isQuitRequested());
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
    EXPECT_TRUE(panel->isShown()) << "a second press after Cancel asks again";
}

TEST_F(MainCanvasGolden, SettingsScreenOpensOnTheServicesToggleAndItsButtonsWork) {
    // Music on and sound off put both toggle states into one image and fix the starting point for
    // the click below, which turns music off.
    Tolvane::SettingManager::ToggleMusic(true);
    Tolvane::SettingManager::ToggleSound(false);
    Tolvane::SettingManager::ToggleUI(); // what a settings button asks
    Vector3 corners[4];
    auto* settings = PanelManager::Get<SettingPanel>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isShown()) << "the service's toggle opens the settings screen";
    ExpectGolden("settings_screen");
    auto* musicToggle =
        dynamic_cast<RectTransform*>(GameObject::Find("MainCanvas/SettingPanel/Box/Music/ToggleButton")->transform());
    musicToggle->GetWorldCorners(corners);
    Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_FALSE(Tolvane::SettingManager::isMusicEnabled());
    EXPECT_EQ(GameObject::Find("MainCanvas/SettingPanel/Box/Music/ToggleButton/Label")->GetComponent<Text>()->text,
              "Off");
}

TEST_F(MainCanvasGolden, LanguageScreenOpensFromSettingsAndEveryVisibleTextFollowsTheLanguage) {
    // Sets the language explicitly so that the image and the baseline texts don't depend on what
    // was selected before.
    engine::Localization::SetCurrentLanguage("English");
    Tolvane::SettingManager::ToggleUI(true);
    Step(2);
    ClickObject("MainCanvas/SettingPanel/Box/LanguageButton");
    auto* languages = PanelManager::Get<LanguageSelectionPanel>();
    ASSERT_NE(languages, nullptr);
    ASSERT_TRUE(languages->isShown()) << "the settings screen's button opens the language screen";
    ExpectGolden("language_screen");

    // The baseline holds the texts of both screens by path while both are open. Each language is
    // then compared with it entry by entry.
    std::map<std::string, std::string> english;
    GameObject* settingsGo = GameObject::Find("MainCanvas/SettingPanel");
    GameObject* languagesGo = GameObject::Find("MainCanvas/LanguageSelectionPanel");
    VisibleTexts(settingsGo, "Settings", english);
    VisibleTexts(languagesGo, "Languages", english);
    EXPECT_EQ(english["Settings/Box/Graphics/Name"], "Graphics");
    EXPECT_EQ(english["Languages/Box/Title"], "Language");
    // Step glyphs and the quality level's own name read the same in every language.
    const std::set<std::string> fixed{"Settings/Box/Graphics/LowerButton/Label",
                                      "Settings/Box/Graphics/HigherButton/Label", "Settings/Box/Graphics/Value"};
    struct Case {
        const char* row;
        const char* language;
        const char* graphicsRow;
    };
    for (const Case c : {Case{"Deutsch", "German", "Grafik"}, Case{"Español", "Spanish", "Gráficos"},
                         Case{"Français", "French", "Graphismes"}}) {
        SCOPED_TRACE(c.language);
        // Every case starts again from English. Without this, a label stuck on the previous case's
        // language would differ from English and pass as translated.
        engine::Localization::SetCurrentLanguage("English");
        Step();
        GameObject* row = nullptr;
        for (auto& slot : languages->languageSlots())
            if (slot->language == c.language) row = slot->gameObject();
        ASSERT_NE(row, nullptr);
        Vector3 corners[4];
        dynamic_cast<RectTransform*>(row->transform())->GetWorldCorners(corners);
        Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        EXPECT_EQ(engine::Localization::currentLanguage(), c.language);
        std::map<std::string, std::string> now;
        VisibleTexts(settingsGo, "Settings", now);
        VisibleTexts(languagesGo, "Languages", now);
        // Checked before the loop because now[path] yields an empty string for a missing path, and
        // that would satisfy the EXPECT_NE below.
        ASSERT_EQ(now.size(), english.size());
        for (const auto& [path, text] : english) {
            if (fixed.count(path))
                EXPECT_EQ(now[path], text) << path;
            else
                EXPECT_NE(now[path], text) << path << " still reads " << text;
        }
        EXPECT_EQ(now["Settings/Box/Graphics/Name"], c.graphicsRow);
        // This test doesn't set the music state itself, so the expected term is chosen from the
        // current setting.
        EXPECT_EQ(now["Settings/Box/Music/ToggleButton/Label"],
                  Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Setting,
                                              Tolvane::SettingManager::isMusicEnabled() ? "On" : "Off"));
    }
    // The last case leaves French selected, so the shared language is put back.
    engine::Localization::SetCurrentLanguage("English");
}

TEST_F(MainCanvasGolden, EachOverlayTemplateCoversTheScreenInTheRequestsColourAndLeaves) {
    struct Case {
        Tolvane::TransitionVisual visual;
        const char* golden;
    };
    for (const Case c : {Case{Tolvane::TransitionVisual::FullFill, "transition_full_fill"},
                         Case{Tolvane::TransitionVisual::Vignette, "transition_vignette"},
                         Case{Tolvane::TransitionVisual::AnimatedPanel, "transition_animated"}}) {
        SCOPED_TRACE(c.golden);
        bool covered = false;
        // Checked at the halfway call: the whole screen is the overlay's, every pixel opaque.
        Tolvane::TransitionManager::FadeEnumeratorTransition(
            1.0f, 40, c.visual, Color(0.20f, 0.50f, 0.90f, 1), Ease::Linear,
            [&covered]() -> Routine {
                covered = true;
                co_await WaitForSecondsRealtime(1.0f);
            },
            {}, true);
        // Waits for the halfway callback, for at most 120 frames, so a transition that never
        // covers the screen fails the assertion instead of looping forever.
        for (int i = 0; i < 120 && !covered; ++i) Step();
        ASSERT_TRUE(covered);
        // The callback holds the overlay for one second. These 20 frames, one in Render and three
        // in ExpectGolden make 24, and all must fall within that second. Longer waits here could
        // photograph the overlay while it is leaving.
        Step(20); // the animated card settles
        const std::vector<Color32> shot = Render();
        ASSERT_EQ(shot.size(), static_cast<std::size_t>(W * H));
        // Rows are W pixels long, so the middle is index 400 * 480 + 240 = 192240. The requested
        // blue of 0.90 is about 230 of 255, well above the limit of 150.
        const Color32 centre = shot[(H / 2) * W + W / 2];
        EXPECT_GT(centre.b, 150) << "the request's colour shows in the middle";
        ExpectGolden(c.golden);
        Step(150);
        // Three children must remain after every case; a leftover copy would raise the count and
        // also stay over the next case's picture.
        EXPECT_EQ(GameObject::Find("TransitionPanel")->transform()->childCount(), 3) << "the copy removed itself";
    }
}

TEST_F(MainCanvasGolden, LoadingOverlayWithItsOptionalParts) {
    Loading request;
    request.content = "Buying";
    request.extraText = "Talking to the store";
    // The callback does nothing and is never clicked; it is set so that the image includes the
    // overlay's cancel part.
    request.cancelCallback = [] {};
    request.Show();
    // Progress is set through a static call and not on the request, so it follows Show, when the
    // overlay is up.
    Loading::SetProgress(0.6f);
    ExpectGolden("loading_overlay");
}

} // namespace
} // namespace uitest
