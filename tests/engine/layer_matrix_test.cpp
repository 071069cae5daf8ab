#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineFixture.h"

namespace {

class LayerMatrixTest : public engine::testing::EngineFixture {
protected:
    void Restart(const char* buildList) {
        WriteAsset("build.json", buildList);
        engine::EngineOptions options;
        options.assetsDir = assetsDir();
        options.dataDir = dataDir();
        engine::Engine::Shutdown();
        engine::Engine::Init(options);
    }
};

TEST_F(LayerMatrixTest, TheBuildListsIgnoredPairsAreThePhysicsWorldsStartAndABadPairIsLogged) {
    ExpectErrorLog("field 'ignoredLayerCollisions[1]' is not two layers 0..31");
    Restart(R"({"scenes": [], "layers": {"8": "Character", "12": "Hazards"},
               "ignoredLayerCollisions": [[8, 12], [3, 40], [14, 14]]})");
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(8, 12));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(12, 8));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(14, 14));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(3, 3)) << "the bad pair changed nothing";
    EXPECT_EQ(engine::LayerMask::NameToLayer("Hazards"), 12);

    Restart(R"({"scenes": []})");
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 12)) << "a new start forgets the old matrix";
}

} // namespace
