// The sound demo as shipped in "SoundDemo", driven by key scripts with the silent sound
// backend recording what plays.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"
#include "samples/sound/Demo.h"
#include "tests/samples/DemoFixture.h"

namespace {

using engine::KeyCode;

class SoundDemoTest : public DemoSceneTest {
protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        Open("SoundDemo");
        demo = engine::FindObjectOfType<Demo>();
        ASSERT_NE(demo, nullptr);
        engine::SoundManager::silent()->ClearPlayed();
    }
    // A press and release of a key, one frame each.
    void Press(KeyCode key) {
        engine::Input::InjectKeyDown(key);
        Step();
        engine::Input::InjectKeyUp(key);
        Step();
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : engine::SoundManager::silent()->played()) out.push_back(p.clip);
        return out;
    }
    static std::string Clip(const std::string& kind, int i) {
        return kind + (i < 10 ? "0" : "") + std::to_string(i);
    }
    std::string SpriteName(const engine::Ref<engine::SpriteRenderer>& r) const {
        engine::Sprite* s = r.Get() ? r->sprite.Get() : nullptr;
        return s ? s->name : "";
    }
    Demo* demo = nullptr;
};

struct KeyCase {
    KeyCode key;
    const char* kind;
    int framesBetween; // long enough for the key's animation to end
};

TEST_F(SoundDemoTest, ThirtyOnePressesOfAKeyPlayItsThirtyClipsInOrderThenTheFirstAgain) {
    const KeyCase cases[] = {{KeyCode::Alpha1, "Jump", 60},  {KeyCode::Alpha2, "PowerUp", 50},
                             {KeyCode::Alpha3, "GameOver", 130}, {KeyCode::Alpha4, "Laser", 2},
                             {KeyCode::Alpha5, "Coin", 30},  {KeyCode::Alpha6, "Explosion", 60}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::SoundManager::silent()->ClearPlayed();
        std::vector<std::string> expected;
        for (int press = 0; press < 31; ++press) {
            Press(c.key);
            Step(c.framesBetween);
            expected.push_back(Clip(c.kind, press % 30));
        }
        EXPECT_EQ(Played(), expected);
    }
}

TEST_F(SoundDemoTest, HoldingKeyOneJumpsAgainAtEachLandingAndNeverInTheAir) {
    engine::GameObject* player = demo->player.Get();
    ASSERT_NE(player, nullptr);
    engine::Input::InjectKeyDown(KeyCode::Alpha1);
    int jumps = 0;
    bool wasAirborne = false;
    for (int frame = 0; frame < 360; ++frame) {
        const float before = player->transform()->position().y;
        const std::size_t sounds = Played().size();
        Step();
        const float after = player->transform()->position().y;
        EXPECT_GE(after, 0.0f);
        if (Played().size() > sounds) {
            ++jumps;
            EXPECT_EQ(before, 0.0f) << "a jump from the air at frame " << frame;
            EXPECT_GT(after, 0.0f);
            EXPECT_TRUE(jumps == 1 || wasAirborne) << "no landing between two jumps";
            wasAirborne = false;
        } else if (after > 0.0f) {
            wasAirborne = true;
        }
        // Sprite 0 on the floor, sprite 1 in the air (as it stood when the frame looked).
        EXPECT_EQ(SpriteName(demo->playerSpriteRenderer), before == 0.0f ? "PlayerFloor" : "PlayerAir");
    }
    engine::Input::InjectKeyUp(KeyCode::Alpha1);
    // A jump lasts 2 x 5 / 15 s in the air: about nine jumps in six seconds.
    EXPECT_GE(jumps, 8);
    EXPECT_LE(jumps, 10);

    // Released, the player lands and stays; a tap in the air does nothing.
    Step(60);
    EXPECT_EQ(player->transform()->position().y, 0.0f);
    engine::SoundManager::silent()->ClearPlayed();
    Press(KeyCode::Alpha1);
    ASSERT_EQ(Played().size(), 1u);
    Step(5);
    ASSERT_GT(player->transform()->position().y, 0.0f);
    Press(KeyCode::Alpha1);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundDemoTest, GameOverIgnoresKeyThreeWhileItRunsAndEndsAtHeightZeroUpright) {
    engine::GameObject* go = demo->gameOverGo.Get();
    ASSERT_NE(go, nullptr);
    const engine::Vector3 start = go->transform()->position();
    Press(KeyCode::Alpha3);
    EXPECT_EQ(SpriteName(demo->gameOverSpriteRenderer), "GameOverActive");
    float highest = start.y, lowest = start.y;
    bool turned = false;
    for (int frame = 0; frame < 100; ++frame) {
        if (frame == 30) Press(KeyCode::Alpha3);
        Step();
        highest = std::max(highest, go->transform()->position().y);
        lowest = std::min(lowest, go->transform()->position().y);
        turned = turned || go->transform()->rotation() != engine::Quaternion::identity();
    }
    EXPECT_EQ(Played().size(), 1u);
    EXPECT_GT(highest, start.y + 1.0f); // hops up first
    EXPECT_LT(lowest, start.y - 5.0f);  // then falls away
    EXPECT_TRUE(turned);
    Step(30); // past 2 s
    EXPECT_FALSE(demo->aniGameOver);
    EXPECT_EQ(go->transform()->position(), engine::Vector3(start.x, 0.0f, start.z));
    EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity());
    EXPECT_EQ(SpriteName(demo->gameOverSpriteRenderer), "GameOverRest");
    // Over, it can be started again.
    Press(KeyCode::Alpha3);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundDemoTest, ALaserRisesUntilItLeavesTheViewThenIsDestroyedAndLeavesTheList) {
    engine::Transform* spawn = demo->laserSpawnPosition.Get();
    ASSERT_NE(spawn, nullptr);
    Press(KeyCode::Alpha4);
    ASSERT_EQ(demo->laserGameObjects.size(), 1u);
    engine::Ref<engine::GameObject> laser = demo->laserGameObjects[0];
    float last = laser->transform()->position().y;
    EXPECT_NEAR(laser->transform()->position().x, spawn->position().x, 1e-4f);
    int frames = 0;
    while (laser.Get() && frames < 300) {
        Step();
        ++frames;
        if (!laser.Get()) break;
        const float y = laser->transform()->position().y;
        EXPECT_GE(y, last);
        last = y;
    }
    EXPECT_EQ(laser.Get(), nullptr) << "still flying after " << frames << " frames";
    // Destroyed once above the view's top (height 10), at 12 units a second from -4.6.
    EXPECT_GT(last, 10.0f);
    EXPECT_LT(last, 11.5f);
    Step();
    EXPECT_TRUE(demo->laserGameObjects.empty());
    // Each press launches one more.
    Press(KeyCode::Alpha4);
    Press(KeyCode::Alpha4);
    EXPECT_EQ(demo->laserGameObjects.size(), 2u);
}

TEST_F(SoundDemoTest, CoinAndExplosionFramesStepAtTheirDelaysAndEndOnRestAndOnNothing) {
    struct FrameCase {
        KeyCode key;
        engine::Ref<engine::SpriteRenderer> renderer;
        const char* frame;
        float delay;
        const char* last; // shown at the end ("" for no sprite)
    };
    const FrameCase cases[] = {{KeyCode::Alpha5, demo->coinSpriteRenderer, "Coin", 0.05f, "Coin0"},
                               {KeyCode::Alpha6, demo->explosionSpriteRenderer, "Explosion", 0.1f, ""}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.frame);
        // The frames shown, one entry per change, with the frame count at which each came.
        std::vector<std::pair<std::string, int>> changes;
        std::string current = SpriteName(c.renderer);
        engine::Input::InjectKeyDown(c.key);
        for (int f = 1; f <= 90; ++f) {
            Step();
            if (f == 1) engine::Input::InjectKeyUp(c.key);
            if (SpriteName(c.renderer) != current) {
                current = SpriteName(c.renderer);
                changes.emplace_back(current, f);
            }
        }
        // Frames 0 to 5 in turn (the coin already rests on frame 0), then the end.
        std::vector<std::string> names;
        for (const auto& [name, frame] : changes) names.push_back(name);
        std::vector<std::string> expected;
        for (int i = c.last[0] ? 1 : 0; i < 6; ++i) expected.push_back(c.frame + std::to_string(i));
        expected.push_back(c.last);
        EXPECT_EQ(names, expected);
        // Each change comes one delay after the last, to within a frame.
        for (std::size_t i = 1; i < changes.size(); ++i) {
            const double gap = (changes[i].second - changes[i - 1].second) / 60.0;
            EXPECT_GE(gap, c.delay - 1e-4) << i;
            EXPECT_LE(gap, c.delay + 1.0 / 60 + 1e-4) << i;
        }
    }
}

// A demo put together in code, with lists shorter than the scene's.
TEST_F(SoundDemoTest, ShortAndEmptyListsWrapByTheirOwnSizeAndShowNothingOutsideThem) {
    engine::GameObject* root = engine::GameObject::Create("Short");
    auto* source = root->AddComponent<engine::AudioSource>();
    auto* other = root->AddComponent<Demo>();
    other->audioSource = source;
    other->coinSounds = {demo->coinSounds[0], demo->coinSounds[1]};
    other->coinSpriteRenderer = root->AddComponent<engine::SpriteRenderer>();
    other->explosionSounds = {};
    other->explosionSpriteRenderer = other->coinSpriteRenderer;
    other->playerSprites = {demo->playerSprites[0]};
    demo->gameObject()->SetActive(false);
    Step();
    engine::SoundManager::silent()->ClearPlayed();
    for (int i = 0; i < 5; ++i) {
        Press(KeyCode::Alpha5);
        Step(30);
    }
    EXPECT_EQ(Played(), (std::vector<std::string>{"Coin00", "Coin01", "Coin00", "Coin01", "Coin00"}));
    // No coin frames: the animation ends at once on no sprite.
    EXPECT_FALSE(other->aniCoin);
    EXPECT_EQ(SpriteName(other->coinSpriteRenderer), "");
    engine::SoundManager::silent()->ClearPlayed();
    Press(KeyCode::Alpha6);
    Step(10);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(other->aniExplosion);
}

} // namespace
