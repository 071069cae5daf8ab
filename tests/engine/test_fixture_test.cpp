// The test harness itself: an error log the test did not declare fails it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

// A fixture driven by hand, so its tear-down's verdict can be watched.
class Probe : public engine::testing::EngineFixture {
public:
    void TestBody() override {}
    void Begin() { SetUp(); }
    void End() { TearDown(); }
    using EngineFixture::AllowErrorLogs;
    using EngineFixture::ExpectErrorLog;
};

Probe* probe = nullptr;

TEST(EngineFixtureTest, AnErrorTheTestDidNotDeclareFailsIt) {
    Probe p;
    probe = &p;
    EXPECT_NONFATAL_FAILURE(
        {
            probe->Begin();
            probe->ExpectErrorLog("disk full");
            engine::Log::Error("[Save] disk full");
            engine::Log::Warning("only a warning");
            engine::Log::Error("[Save] the save is gone");
            probe->End();
        },
        "did not declare: [Save] the save is gone");
    probe = nullptr;
}

TEST(EngineFixtureTest, DeclaredOrAllowedErrorsPass) {
    Probe declared;
    declared.Begin();
    declared.ExpectErrorLog("disk full");
    engine::Log::Error("[Save] disk full");
    declared.End();
    Probe allowed;
    allowed.Begin();
    allowed.AllowErrorLogs();
    engine::Log::Error("anything at all");
    allowed.End();
}

} // namespace
