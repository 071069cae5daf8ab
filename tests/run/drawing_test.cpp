/*
 * Checks the ink brush, the stroke it leaves and the meter that shows its ink. DrawingTest feeds
 * pointer input through Frame, and BrushController answers by moving the tip, changing the static
 * _currentInk and raising valueUpdated. StrokeTest leaves the brush out and moves the tip itself,
 * so pairs, mesh and collider outline follow from known positions and frame lengths. The meter
 * tests put an InkMeterBar on the first fixture and read its text, slider and tween switches.
 */
#include <cstdlib>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "run/GameModeLoader.h"
#include "run/drawing/InkMeterBar.h"
#include "run/drawing/InkReplacer.h"
#include "run/drawing/TrailRendererWith2DCollider.h"
#include "tests/run/RunFixture.h"
#include "ui/motion/TweenOnEnable.h"

using namespace Quillrun;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

namespace {

// Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The share is of the total, so
// 50 of 200 is 25, and a total of 0 gives 0 instead of a division.
TEST(InkMeter, PercentageRoundsHalvesToEvenAndNeverDividesByZero) {
    struct Case {
        float ink, total;
        int percent;
    } cases[] = {{12.5f, 100, 12}, {13.5f, 100, 14}, {14.4f, 100, 14}, {15, 100, 15},
                 {100, 100, 100},  {50, 200, 25},    {10, 0, 0},       {0, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(BrushController::InkPercentage(c.ink, c.total), c.percent) << c.ink;
}

class DrawingTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Brush");
        engine::GameObject* tipGO = engine::GameObject::Create("Tip");
        tipGO->transform()->SetParent(root->transform(), false);
        trail = tipGO->AddComponent<TrailRendererWith2DCollider>();
        // Long enough that no pair ages out during a test, so changes in the pair count come from
        // drawing or wiping alone.
        trail->lifeTime = 100;
        brush = root->AddComponent<BrushController>();
        brush->trailTF = tipGO->transform();
        brush->trail2D = trail;
        percents.clear();
        // The handler writes to this fixture's percents, so the token is kept as a member;
        // declared after percents, it is destroyed before it.
        token = BrushController::valueUpdated.Subscribe([this](int p) { percents.push_back(p); });
    }
    // One frame with the pointer down (or up) at a screen position (world = screen here).
    void Frame(bool down, engine::Vector2 at = {}, bool overUI = false) {
        RunInput::isOverUI = [overUI](engine::Vector2) { return overUI; };
        // Input is injected as edges: a press or release goes in only when the state changes, and
        // a repeated state becomes a move. Frame(true) twice is therefore a press followed by a
        // drag.
        if (down && !wasDown)
            engine::Input::InjectPointerDown(at);
        else if (!down && wasDown)
            engine::Input::InjectPointerUp(at);
        else
            engine::Input::InjectPointerMove(at);
        wasDown = down;
        Step(1, 0.1);
    }
    // Mirrors the pointer state between frames. Input injected outside Frame has to leave the
    // pointer as this says, or the next Frame injects the wrong edge.
    bool wasDown = false;
    engine::Vector3 tip() const { return trail->transform()->position(); }

    TrailRendererWith2DCollider* trail = nullptr;
    BrushController* brush = nullptr;
    std::vector<int> percents;
    engine::EventToken token;
};

TEST_F(DrawingTest, DrawingInARunSpendsInkByTheTipSpeedAndRegainsWhileUp) {
    StateManager::Set(State::Game);
    BrushController::_currentInk = 100;
    Frame(true, {0, 0});
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 100) << "a press costs nothing";
    Frame(true, {10, 0});
    const float spent = 100 - BrushController::_currentInk;
    // One smoothing step of 0.1 s toward 10 units with smooth time 0.3: the tip's speed times the frame.
    EXPECT_NEAR(spent, 0.1f * brush->_velocity.magnitude(), 1e-3f);
    EXPECT_GT(spent, 1.0f);
    EXPECT_GT(tip().x, 0.0f);
    EXPECT_LT(tip().x, 10.0f);

    Frame(false, {10, 0}); // released: no regain in the release frame
    const float afterRelease = BrushController::_currentInk;
    Frame(false, {10, 0});
    // Regain is 5 ink per second, so a 0.1 s frame gives 0.5; with the factor at 2 the next frame
    // gives 1.0, making 1.5 since the release.
    EXPECT_NEAR(BrushController::_currentInk - afterRelease, 5 * 0.1f, 1e-4f);
    BrushController::inkRegenMultiplier = 2;
    Frame(false);
    EXPECT_NEAR(BrushController::_currentInk - afterRelease, 5 * 0.1f + 10 * 0.1f, 1e-4f);
}

TEST_F(DrawingTest, OutsideARunDrawingIsFreeUnlessInkIsInfinite) {
    StateManager::Set(State::Menu);
    BrushController::_currentInk = 50;
    Frame(true, {0, 0});
    Frame(true, {20, 0});
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 50);
    // In the menu a drag costs nothing until this switch is on; then the next dragged frame takes
    // ink.
    brush->ToggleInfiniteInk(true);
    Frame(true, {40, 0});
    EXPECT_LT(BrushController::_currentInk, 50);
}

TEST_F(DrawingTest, APressOverTheInterfaceNeitherWipesNorDrawsNorRegains) {
    StateManager::Set(State::Game);
    BrushController::_currentInk = 60;
    Frame(true, {0, 0});
    Frame(true, {5, 0});
    Frame(true, {10, 0});
    Frame(false, {10, 0});
    // The pair count and ink of a finished stroke are the reference: a press that reached the
    // brush would wipe the pairs, and an ordinary frame with the pointer up would add ink.
    const std::size_t pairs = trail->leftVertices.size();
    ASSERT_GT(pairs, 0u);
    const float ink = BrushController::_currentInk;
    Frame(true, {50, 50}, true);
    Frame(true, {60, 50}, true);
    EXPECT_EQ(trail->leftVertices.size(), pairs) << "the old stroke stays";
    EXPECT_FLOAT_EQ(BrushController::_currentInk, ink);
    Frame(false, {60, 50});

    // A click inside one frame starts and ends a stroke (a mouse that is not also a
    // touch sees both edges in that frame): a later press over the interface, held and
    // moved, does not go on drawing it.
    engine::Input::SetSimulateTouchWithMouse(false);
    std::vector<bool> detected;
    auto detectedToken = BrushController::inputDetected.Subscribe([&](bool on) { detected.push_back(on); });
    RunInput::isOverUI = [](engine::Vector2) { return false; };
    engine::Input::InjectPointerDown({20, 0});
    engine::Input::InjectPointerUp({20, 0});
    Step(1, 0.1);
    EXPECT_EQ(detected, (std::vector<bool>{true, false}));
    EXPECT_FALSE(brush->isInking());
    const engine::Vector3 tapped = tip();
    Frame(true, {30, 0}, true);
    Frame(true, {40, 0}, true);
    Frame(true, {50, 0}, true);
    EXPECT_EQ(tip(), tapped) << "no stroke follows the held press";
    // The switch is engine-wide, so it goes back on for later tests. The checks since it went off
    // are EXPECTs, which let the test run on to this line after a failure.
    engine::Input::SetSimulateTouchWithMouse(true);
}

TEST_F(DrawingTest, InkRunningOutStopsTheTipAndAPressWithoutInkOnlyPlacesIt) {
    StateManager::Set(State::Game);
    BrushController::_currentInk = 0.5f;
    Frame(true, {0, 0});
    // The drag would cost more than the 0.5 left; the ink ends at exactly 0, not below, and from
    // here the tip no longer follows.
    Frame(true, {100, 0});
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 0);
    const engine::Vector3 stopped = tip();
    Frame(true, {200, 0});
    EXPECT_EQ(tip(), stopped);
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 0) << "no regain while held";

    Frame(false);
    // Emptied by hand so that the press begins without ink. Such a press still wipes the old
    // stroke and sets the tip down at the pointer, but the drag after it moves nothing.
    BrushController::_currentInk = 0;
    Frame(true, {30, 7});
    EXPECT_EQ(tip(), engine::Vector3(30, 7, 0));
    EXPECT_TRUE(trail->leftVertices.empty()) << "the old stroke is wiped";
    Frame(true, {90, 7});
    EXPECT_EQ(tip(), engine::Vector3(30, 7, 0));
}

TEST_F(DrawingTest, TheMeterClampsToCapacityAndBothFactorsResetWhenTheGameCompletes) {
    // Capacity is 100 times this factor, here 200: 250 is cut to 200 and reported as 100%.
    // Completing the game resets the factor but leaves the ink at 200; the next frame measures it
    // against 100 and cuts it.
    BrushController::maxInkMultiplier = 2;
    BrushController::_currentInk = 250;
    Frame(false);
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 200);
    EXPECT_EQ(percents.back(), 100);
    BrushController::inkRegenMultiplier = 3;
    Tolvane::GameManager::CompleteGame();
    EXPECT_FLOAT_EQ(BrushController::maxInkMultiplier, 1);
    EXPECT_FLOAT_EQ(BrushController::inkRegenMultiplier, 1);
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 200) << "kept until the next refresh";
    Frame(false);
    EXPECT_FLOAT_EQ(BrushController::_currentInk, 100);
}

class StrokeTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        engine::Time::SetMaximumDeltaTime(0); // frames of any length, so ages are exact
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::GameObject* tipGO = engine::GameObject::Create("Tip");
        tipGO->transform()->SetParent(root->transform(), false);
        trail = tipGO->AddComponent<TrailRendererWith2DCollider>();
    }
    // Moves the tip and runs one frame of dt.
    void MoveTo(float x, float y, double dt = 0.1) {
        trail->transform()->SetPosition({x, y, 0});
        Step(1, dt);
    }
    TrailRendererWith2DCollider* trail = nullptr;
};

// The minimum is 0.1 and has to be exceeded: a move of exactly 0.1 lays nothing, 0.11 does. The
// centre list also holds the starting point, so it is one longer than the pair lists. The jump
// from 0.11 to 5 still adds a single pair.
TEST_F(StrokeTest, APairIsLaidOnlyBeyondTheMinimumDistance) {
    MoveTo(0.1f, 0);
    EXPECT_TRUE(trail->leftVertices.empty());
    MoveTo(0.11f, 0);
    EXPECT_EQ(trail->leftVertices.size(), 1u);
    EXPECT_EQ(trail->centerPositions.size(), 2u);
    MoveTo(5, 0);
    EXPECT_EQ(trail->leftVertices.size(), 2u) << "at most one pair a frame";
}

TEST_F(StrokeTest, ALeftToRightStrokeHasItsLeftEdgeAboveAndItsOutlineGoesOutAndBack) {
    MoveTo(1, 0);
    MoveTo(2, 0);
    MoveTo(3, 0);
    ASSERT_EQ(trail->leftVertices.size(), 3u);
    EXPECT_EQ(trail->leftVertices.front().Position, engine::Vector3(3, 0.5f, 0));
    EXPECT_EQ(trail->rightVertices.front().Position, engine::Vector3(3, -0.5f, 0));
    // The newest pair is at the front, so the outline runs along the left edge from newest to
    // oldest and back along the right edge, which closes it round the ribbon.
    const std::vector<engine::Vector2> expected = {{3, 0.5f}, {2, 0.5f}, {1, 0.5f}, {1, -0.5f}, {2, -0.5f}, {3, -0.5f}};
    EXPECT_EQ(trail->colliderPath(), expected);
    const StrokeMeshData& mesh = trail->mesh();
    // The ribbon's pairs and triangles come first; a rounded cap on each end follows.
    constexpr std::size_t CAP = TrailRendererWith2DCollider::CAP_SEGMENTS;
    // Three pairs give 6 vertices, and a cap adds a centre and CAP rim points. The two gaps
    // between pairs take two triangles of three indices each, 12 in all; a cap adds CAP triangles.
    ASSERT_EQ(mesh.vertices.size(), 6 + 2 * (CAP + 1));
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.triangles.size(), 12 + 6 * CAP);
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 12),
              (std::vector<int>{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}));
    // Texture u runs by age over the stroke's span: newest 0, oldest 1.
    EXPECT_FLOAT_EQ(mesh.uv[0].x, 0);
    EXPECT_FLOAT_EQ(mesh.uv[5].x, 1);
    EXPECT_FLOAT_EQ(mesh.uv[5].y, 1);
    // Each cap is a half disc beyond its end pair: the newest reaches to x 3.5, the oldest to
    // 0.5, and the border's texture row (0 or 1) runs round its rim, the middle row at its centre.
    for (const auto& [first, centreX, reachX] : {std::tuple{std::size_t{6}, 3.0f, 3.5f}, std::tuple{6 + CAP + 1, 1.0f, 0.5f}}) {
        SCOPED_TRACE(centreX);
        EXPECT_EQ(mesh.vertices[first], engine::Vector3(centreX, 0, 0));
        EXPECT_FLOAT_EQ(mesh.uv[first].y, 0.5f);
        float reach = centreX;
        for (std::size_t k = first + 1; k <= first + CAP; ++k) {
            const engine::Vector3 rim = mesh.vertices[k];
            EXPECT_NEAR((rim - mesh.vertices[first]).magnitude(), 0.5f, 1e-5f);
            EXPECT_TRUE(mesh.uv[k].y == 0 || mesh.uv[k].y == 1) << k;
            // Keeps the rim point farthest from the centre along x, on either side, so one loop
            // serves the cap that points right and the one that points left.
            if (std::fabs(rim.x - centreX) > std::fabs(reach - centreX)) reach = rim.x;
        }
        EXPECT_NEAR(reach, reachX, 1e-5f);
    }
    // Cap triangles are only checked for staying within the vertex list; 24 is its size when
    // CAP_SEGMENTS is 8, from 6 + 2 × 9.
    for (std::size_t t = 12; t < mesh.triangles.size(); ++t) EXPECT_LT(mesh.triangles[t], 24);
}

TEST_F(StrokeTest, PairsNarrowAfterTheChangeTimeOnlyInFramesThatChangeTheStroke) {
    trail->lifeTime = 3;
    trail->changeTime = 1;
    trail->widthStart = 1;
    trail->widthEnd = 0;
    MoveTo(1, 0, 0.5); // pair A at t = 0.5
    MoveTo(2, 0, 0.5); // pair B at t = 1.0
    Step(1, 1.0);      // t = 2: nothing added or removed, nothing moves
    EXPECT_FLOAT_EQ(trail->leftVertices.back().Position.y, 0.5f);
    MoveTo(3, 0, 0.5); // t = 2.5: A aged 2 s, B aged 1.5 s
    EXPECT_NEAR(trail->leftVertices.back().Position.y, 0.25f, 1e-5f);
    auto b = std::next(trail->leftVertices.begin());
    EXPECT_NEAR(b->Position.y, 0.375f, 1e-5f);
    EXPECT_NEAR(std::next(trail->rightVertices.begin())->Position.y, -0.375f, 1e-5f);
    EXPECT_FLOAT_EQ(trail->leftVertices.front().Position.y, 0.5f) << "a new pair keeps its full width";
}

TEST_F(StrokeTest, AStillTipLetsTheStrokeVanishFromItsTail) {
    // Pairs are laid at 0.25, 0.5 and 0.75 s. After the 0.6 s step the clock is at 1.35 s: the
    // first is 1.1 s old and goes, the second is 0.85 s old and stays.
    trail->lifeTime = 1;
    MoveTo(1, 0, 0.25);
    MoveTo(2, 0, 0.25);
    MoveTo(3, 0, 0.25);
    EXPECT_EQ(trail->leftVertices.size(), 3u);
    Step(1, 0.6); // oldest is 1.1 s old
    EXPECT_EQ(trail->leftVertices.size(), 2u);
    EXPECT_EQ(trail->centerPositions.size(), 3u) << "lists shrink together";
    const auto strokeBelow = [](float x) {
        return static_cast<bool>(engine::Physics2D::Raycast({x, 5}, {0, -1}, 10, engine::LayerMask(1u << 9)));
    };
    EXPECT_TRUE(strokeBelow(2.5f)) << "the ribbon is solid";
    // One long frame ages out both last pairs: the drawing and the ground go with them.
    Step(1, 1.0);
    EXPECT_TRUE(trail->leftVertices.empty());
    EXPECT_TRUE(trail->mesh().vertices.empty());
    EXPECT_TRUE(trail->colliderPath().empty());
    ASSERT_NE(trail->ribbonRenderer(), nullptr);
    EXPECT_TRUE(trail->ribbonRenderer()->mesh()->vertices.empty()) << "nothing left to draw";
    EXPECT_FALSE(strokeBelow(2.5f)) << "nothing left to stand on";
}

TEST_F(StrokeTest, ResetWipesRibbonAndOutlineAndADisabledColliderKeepsItsLastOutline) {
    MoveTo(1, 0);
    MoveTo(2, 0);
    ASSERT_FALSE(trail->colliderPath().empty());
    // Takes effect without a frame. One centre remains, as in a fresh stroke, where that list is
    // one longer than the pairs.
    trail->ResetMesh();
    EXPECT_TRUE(trail->colliderPath().empty());
    EXPECT_TRUE(trail->mesh().vertices.empty());
    EXPECT_EQ(trail->centerPositions.size(), 1u);

    MoveTo(3, 0);
    MoveTo(4, 0);
    const std::vector<engine::Vector2> kept = trail->colliderPath();
    trail->ChangeColliderEnabled(false);
    MoveTo(5, 0);
    EXPECT_EQ(trail->colliderPath(), kept);
    EXPECT_EQ(trail->mesh().vertices.size(), 6 + 2 * (TrailRendererWith2DCollider::CAP_SEGMENTS + 1))
        << "the mesh keeps updating";
}

TEST_F(StrokeTest, APausedStrokeNeitherGrowsNorAges) {
    trail->lifeTime = 0.5f;
    MoveTo(1, 0);
    MoveTo(2, 0);
    trail->pausing = true;
    // A 2 s frame would outlast the 0.5 s lifetime, and the move would lay a pair; with pausing
    // set, both are held off.
    MoveTo(3, 0, 2.0);
    EXPECT_EQ(trail->leftVertices.size(), 2u);
}

TEST_F(StrokeTest, TheRibbonSortsLikeTheTipsTrailRendererAndAResetClearsBoth) {
    engine::GameObject* tipGO = engine::GameObject::Create("TrailTip");
    // The trail renderer and its sorting order are set while the object is inactive, since the
    // stroke picks them up on activation.
    tipGO->SetActive(false);
    auto* platform = tipGO->AddComponent<engine::TrailRenderer>();
    platform->sortingOrder = 12;
    auto* stroke = tipGO->AddComponent<TrailRendererWith2DCollider>();
    tipGO->SetActive(true);
    EXPECT_EQ(stroke->trailRenderer.Get(), platform);
    EXPECT_EQ(stroke->ribbonRenderer()->sortingOrder, 12);
    EXPECT_EQ(trail->ribbonRenderer()->sortingOrder, trail->sortingOrder) << "without one, its own order";
    platform->Sample();
    ASSERT_EQ(platform->positionCount(), 1);
    stroke->ResetMesh();
    EXPECT_EQ(platform->positionCount(), 0);
}

TEST_F(StrokeTest, TheStrokeDrawsInItsMaterialAndAnInkPetSwapsItAFifthOfASecondLater) {
    ASSERT_TRUE(CopyResource("Materials/Ink.json"));
    ASSERT_TRUE(CopyResource("Sprites/Run/InkEdge.png"));
    engine::Material* ink = engine::Resources::Load<engine::Material>("Materials/Ink");
    ASSERT_NE(ink, nullptr);
    EXPECT_TRUE(ink->HasProperty(engine::MeshRenderer::COLOR_PROPERTY))
        << "the shipped ink gives the ribbon its colour";
    // And its texture across the width: dark edges, the ink's own colour in the middle.
    const auto* edge = dynamic_cast<const engine::Texture2D*>(ink->GetTexture(engine::MeshRenderer::TEXTURE_PROPERTY));
    ASSERT_NE(edge, nullptr);
    EXPECT_LT(edge->GetPixel32(0, 0).r, 80);
    EXPECT_LT(edge->GetPixel32(0, edge->height() - 1).r, 80);
    EXPECT_EQ(edge->GetPixel32(0, edge->height() / 2).r, 255);

    // Before the ribbon exists a material is only recorded; the ribbon starts with it.
    engine::GameObject* tipGO = engine::GameObject::Create("LaterTip");
    tipGO->SetActive(false);
    auto* later = tipGO->AddComponent<TrailRendererWith2DCollider>();
    later->ChangeTrailMaterial(ink);
    EXPECT_EQ(later->ribbonRenderer(), nullptr);
    tipGO->SetActive(true);
    ASSERT_NE(later->ribbonRenderer(), nullptr);
    EXPECT_EQ(later->ribbonRenderer()->sharedMaterial.Get(), ink);

    engine::Material petInk;
    petInk.SetColor(engine::MeshRenderer::COLOR_PROPERTY, engine::Color(0.8f, 0.1f, 0.5f, 1));
    auto* replacer = Make<InkReplacer>("InkPetModel");
    replacer->inkMaterial = &petInk;
    replacer->ReplaceMaterial();
    // The swap waits 0.2 s: one 0.1 s frame is too early, three are past it.
    Step(1, 0.1);
    EXPECT_EQ(later->ribbonRenderer()->sharedMaterial.Get(), ink) << "not yet";
    Step(2, 0.1);
    EXPECT_EQ(later->trailMaterial.Get(), &petInk);
    EXPECT_EQ(later->ribbonRenderer()->sharedMaterial.Get(), &petInk);

    // Without a stroke the swap finds nothing to change.
    engine::DestroyImmediate(tipGO);
    // With the static instance cleared, the swap has no stroke to reach. The fixture's own trail
    // is still in the scene, and its unset material shows that it is not picked instead.
    TrailRendererWith2DCollider::instance = nullptr;
    replacer->ReplaceMaterial();
    Step(3, 0.1);
    EXPECT_EQ(trail->trailMaterial.Get(), nullptr);
}

} // namespace

namespace {

using Tolvane::StateManagement::State;

// Stands for the meter's shake and pulse tweens: only its switch matters here.
struct TweenSwitch : engine::Script {};

// Stands for the meter's slide-in: remembers the delay of every play.
struct SlideInRecorder : Tolvane::TweenOnEnable {
    std::vector<float> plays;
    void DoTween() override { plays.push_back(_delay); }
};

TEST_F(DrawingTest, TheInkMeterSlidesInAsItAppearsALittleLaterAfterTheFirstTutorialLevel) {
    for (int passed : {0, 1, 2}) {
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, passed);
        engine::GameObject* hud = engine::GameObject::Create("InkMeter");
        hud->SetActive(false);
        auto* slide = hud->AddComponent<SlideInRecorder>();
        slide->_delay = 0.1f;
        // Starts disabled, so the meter has to switch it on when the object is activated. The list
        // must then hold exactly one play, with 0.25 for a stored 1 and the set 0.1 for 0 and 2.
        slide->SetEnabled(false);
        hud->AddComponent<InkMeterBar>()->_startSlideInTween = slide;
        hud->SetActive(true);
        EXPECT_TRUE(slide->enabled()) << passed;
        EXPECT_EQ(slide->plays, std::vector<float>{passed == 1 ? 0.25f : 0.1f}) << passed;
        engine::DestroyImmediate(hud);
    }
}

TEST_F(DrawingTest, TheInkMeterShowsThePercentageAndShakesBelow15) {
    engine::GameObject* hud = engine::GameObject::Create("InkMeter");
    hud->SetActive(false);
    auto* text = hud->AddComponent<engine::Text>();
    auto* slider = hud->AddComponent<engine::Slider>();
    slider->maxValue = 100;
    auto* shake = hud->AddComponent<TweenSwitch>();
    auto* pulse = hud->AddComponent<TweenSwitch>();
    auto* meter = hud->AddComponent<InkMeterBar>();
    meter->_percentageText = text;
    meter->_slider = slider;
    meter->_sliderShakeTween = shake;
    meter->_imagePulseTween = pulse;
    hud->SetActive(true);
    Step(1, 0.1);
    struct Case {
        float ink;
        const char* text;
        bool shaking;
    } cases[] = {{14.4f, "14%", true}, {15.0f, "15%", false}, {12.5f, "12%", true}, {13.5f, "14%", true}};
    // 14.4 shows 14% and shakes, 15.0 shows 15% and does not, so 15 itself is outside the shaking
    // range. The slider gets the rounded number, which atoi reads from the text up to the percent
    // sign.
    for (const Case& c : cases) {
        BrushController::_currentInk = c.ink - 0.5f; // one regain frame of 0.1 s adds 0.5
        Frame(false);
        EXPECT_EQ(text->text, c.text) << c.ink;
        EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(std::atoi(c.text)));
        EXPECT_EQ(shake->enabled(), c.shaking) << c.ink;
    }
    Frame(true, {1, 1});
    EXPECT_TRUE(pulse->enabled());
    Frame(false);
    EXPECT_FALSE(pulse->enabled());
}

} // namespace
