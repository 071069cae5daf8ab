/*
 * Puts bombs, destructibles, prop generators and planes into a small physics scene and checks what
 * they do as time is stepped on. Mover builds the body that enters, leaves or hits, and Still
 * builds the hazard with a collider but no body of its own. Both assemble their object while it is
 * inactive, so tag, collider and component are all there when it is switched on. A position or
 * velocity set by a test has its effect on the hazards only in the steps that follow. Hazards
 * expected to vanish are watched through engine::Ref, which can be asked whether its object is
 * gone.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/hazards/Hazards.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class HazardsTest : public RunFixture {
protected:
    // A moving collider (kinematic) with the given tag, standing at x.
    engine::GameObject* Mover(const char* name, const char* tag, float x, bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->tag = tag;
        go->SetLayer(8);
        go->transform()->SetPosition({x, 0, 0});
        // A dynamic body with gravity scale 0 keeps its height and moves only as a test sets its
        // position or velocity, or as a collision pushes it.
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
        go->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(trigger);
        go->SetActive(true);
        return go;
    }
    template <class T> T* Still(const char* name, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(trigger);
        T* t = go->AddComponent<T>();
        go->SetActive(true);
        return t;
    }
    // Turns seconds into steps of 0.02 s; the added 0.5 rounds to the nearest step, so 0.1 s gives
    // 5 steps even if the product falls just short of 5.
    void Seconds(float s) { Step(static_cast<int>(s * 50 + 0.5f), 0.02); }
};

TEST_F(HazardsTest, ABombPopsOnlyOnceThePlayerHasLeftIt) {
    engine::GameObject* fx = engine::GameObject::Create("Puff");
    fx->SetActive(false);
    engine::Ref<Bomb> bomb(Still<Bomb>("Bomb", true));
    bomb->_popEffect = fx;
    // Off the origin, so that the later position check tells the bomb's own place from a default
    // one.
    bomb->transform()->SetPosition({0, 0.25f, 0});
    auto puffs = [] {
        std::vector<engine::Vector3> at;
        for (auto* t : engine::FindObjectsOfType<engine::Transform>(true)) {
            if (t->gameObject()->name == "Puff(Clone)") at.push_back(t->position());
        }
        return at;
    };
    engine::GameObject* player = Mover("Player", "Player", -5);
    Seconds(0.1f);
    player->transform()->SetPosition({0, 0, 0});
    // Five times the 0.1 s the bomb lasts after an exit, so a countdown started by entering would
    // show here.
    Seconds(0.5f);
    ASSERT_TRUE(bomb) << "only entered: unchanged";
    EXPECT_TRUE(puffs().empty());
    EXPECT_FLOAT_EQ(bomb->transform()->localScale().x, 1);
    player->transform()->SetPosition({5, 0, 0});
    // Two steps are 0.04 s, short of the 0.1 s: the bomb has grown but must still exist. The 5
    // steps further down bring it to 0.14 s.
    Step(2, 0.02);
    ASSERT_TRUE(bomb);
    EXPECT_FLOAT_EQ(bomb->transform()->localScale().x, 1.1f) << "grows at once";
    ASSERT_EQ(puffs().size(), 1u) << "its pop shows as it grows, where it stands";
    EXPECT_EQ(puffs()[0], engine::Vector3(0, 0.25f, 0));
    Seconds(0.1f);
    EXPECT_TRUE(bomb.IsNull()) << "gone 0.1 s after the player left";
    EXPECT_EQ(puffs().size(), 1u) << "once";
}

TEST_F(HazardsTest, ADestructibleExplodesOnceAtOnceForTheDestroyerAndLaterForThePlayer) {
    struct Case {
        const char* tag;
        float gone;
    };
    // The times run from the moment the hitter gets its velocity. For the player the first check
    // falls at 0.12 + 0.58 = 0.70 s and the second at 0.80 s, either side of 0.75 s.
    for (const Case& c : {Case{"PropDestroyer", 0.05f}, Case{"Player", 0.75f}}) {
        engine::GameObject* fx = engine::GameObject::Create("Boom");
        fx->SetActive(false);
        Destructible* crate = Still<Destructible>("Crate", false);
        crate->_explosionParticle = fx;
        engine::Ref<Destructible> ref(crate);
        engine::GameObject* hitter = Mover("Hitter", c.tag, -3);
        hitter->GetComponent<engine::Rigidbody2D>()->SetVelocity({60, 0});
        Seconds(0.12f);
        hitter->transform()->SetPosition({-20, 0, 0}); // and moves on
        hitter->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
        Seconds(c.gone - 0.12f - 0.05f);
        // The second letter tells the cases apart: 'r' in PropDestroyer, whose crate must already
        // be gone, and 'l' in Player, whose crate must still stand.
        EXPECT_EQ(ref.IsNull(), c.tag[1] == 'r') << c.tag << " before its time";
        Seconds(0.1f);
        EXPECT_TRUE(ref.IsNull()) << c.tag;
        int explosions = 0;
        for (auto* o : engine::FindObjectsOfType<engine::Transform>(true)) explosions += o->gameObject()->name == "Boom(Clone)";
        EXPECT_EQ(explosions, 1) << c.tag;
        // Explosions are counted by name, so one left over would make the next case count 2.
        for (auto* o : engine::FindObjectsOfType<engine::Transform>(true)) {
            if (o->gameObject()->name == "Boom(Clone)") engine::Destroy(o->gameObject());
        }
        engine::Destroy(hitter);
        Step();
    }
}

TEST_F(HazardsTest, APropGeneratorMakesNoneOneOrTwoProps) {
    engine::GameObject* flower = engine::GameObject::Create("Flower");
    flower->SetActive(false);
    std::set<int> counts;
    // One generator yields one count, so many are made to see every outcome. The set must match
    // exactly: a count of 3 fails, and so does a 0, 1 or 2 that never turns up.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Generator");
        go->SetActive(false);
        auto* g = go->AddComponent<PropGenerator>();
        g->props = {flower};
        go->SetActive(true);
        Step();
        const int made = static_cast<int>(go->transform()->childCount());
        counts.insert(made);
        for (int k = 0; k < made; ++k) {
            EXPECT_FLOAT_EQ(go->transform()->GetChild(k)->localScale().x, 2);
        }
        engine::Destroy(go);
    }
    EXPECT_EQ(counts, (std::set<int>{0, 1, 2}));
}

TEST_F(HazardsTest, APlaneFliesAtThePlayerOnlyWhenNearAndNotWhilePaused) {
    Mover("Player", "Player", 0);
    struct Case {
        float x;
        bool paused;
        bool moves;
    };
    for (const Case& c : {Case{50, false, true}, Case{80, false, false}, Case{50, true, false}}) {
        // playerTF is static and outlives each plane, so it is cleared to make every case start
        // without a stored player.
        Plane::playerTF.Reset();
        Tolvane::GameManager::isGamePaused = c.paused;
        auto* plane = Make<Plane>("Plane", {c.x, 0, 0});
        plane->_showDistance = 60;
        plane->speed = 10;
        Seconds(1);
        // The player stands at 0, so flying at it lowers x. From 50 at speed 10, one second leads
        // towards 40, well under the limit of 45; a plane that stays at 80 is not under 75.
        EXPECT_EQ(plane->transform()->position().x < c.x - 5, c.moves) << c.x << " " << c.paused;
        engine::Destroy(plane->gameObject());
        // The pause flag is static as well and would carry over into the next case and into other
        // tests.
        Tolvane::GameManager::isGamePaused = false;
        Step();
    }
}

} // namespace
