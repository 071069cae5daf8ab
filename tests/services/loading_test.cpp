// The loading overlay's facade: its half-second minimum in real time, and the hints.
#include <vector>

#include "engine/data/Resources.h"
#include "services/loading/LoadingManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Tolvane::LoadingHintManager;
using Tolvane::UI::Loading;
using Tolvane::UI::LoadingManager;

class LoadingTest : public ServicesTest {
protected:
    // The records are emptied here because the first test calls TearDown and SetUp again on the
    // same object, once for each of its cases.
    void SetUp() override {
        ServicesTest::SetUp();
        LoadingManager::ResetForTests();
        LoadingHintManager::ResetForTests();
        hiddenAt.clear();
        shown.clear();
        tokens.push_back(LoadingManager::onLoadingHidden.Subscribe([this] { hiddenAt.push_back(Now()); }));
        tokens.push_back(
            LoadingManager::loadingShown.Subscribe([this](const Loading& l) { shown.push_back(l.content); }));
    }
    void TearDown() override {
        tokens.clear();
        ServicesTest::TearDown();
    }
    float Now() const { return engine::Time::unscaledTime(); }
    // Steps 10 ms frames until the unscaled clock reads t.
    void RunUntil(float t) {
        while (Now() < t - 1e-4f) Step(1, 0.01);
    }

    std::vector<engine::EventToken> tokens;
    std::vector<float> hiddenAt;
    std::vector<std::string> shown;
};

// In the first case the show at 10.0 holds the overlay until 10.5, and the postponed hide is
// expected one 10 ms frame later, at 10.51. In the third the show at 10.3 moves that point to
// 10.8, so 10.81.
TEST_F(LoadingTest, HideIsPostponedToHalfASecondAfterTheLatestShow) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, char>> script; // time, 'S'how or 'H'ide
        float hiddenAt;
    };
    const Case cases[] = {
        {"early hide waits", {{10.0f, 'S'}, {10.2f, 'H'}}, 10.51f},
        {"late hide is at once", {{10.0f, 'S'}, {10.6f, 'H'}}, 10.6f},
        {"a newer show moves the retry", {{10.0f, 'S'}, {10.1f, 'H'}, {10.3f, 'S'}}, 10.81f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each script starts at 10 s, so every case needs a clock that is back before that. The
        // extra pair stays balanced, as the framework's own SetUp came before the loop and its
        // TearDown follows it.
        TearDown();
        SetUp();
        for (const auto& [t, op] : c.script) {
            RunUntil(t);
            if (op == 'S') {
                Loading().Show();
            } else {
                LoadingManager::Hide();
            }
        }
        RunUntil(c.hiddenAt + 0.03f);
        ASSERT_EQ(hiddenAt.size(), 1u);
        EXPECT_NEAR(hiddenAt[0], c.hiddenAt, 0.015f);
    }
}

TEST_F(LoadingTest, DelayedHideRunsInRealTimeAtTimeScaleZero) {
    RunUntil(1.0f);
    Loading::Display("Buying");
    // Scaled time stands still from here on. The hide asked for at 1.0 with a delay of 2.0 is due
    // at 3.0 on the unscaled clock, and the checks at 2.95 and 3.05 bracket it.
    engine::Time::SetTimeScale(0.0f);
    LoadingManager::Hide(2.0f);
    RunUntil(2.95f);
    EXPECT_TRUE(hiddenAt.empty());
    RunUntil(3.05f);
    EXPECT_EQ(hiddenAt.size(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"Buying"}));
}

TEST_F(LoadingTest, ProgressPassesUnchanged) {
    float got = 0.0f;
    auto token = LoadingManager::loadingPogressUpdated.Subscribe([&](float p) { got = p; });
    // A value above 1 shows that nothing clamps it on the way to the subscribers.
    Loading::SetProgress(1.7f);
    EXPECT_FLOAT_EQ(got, 1.7f);
}

TEST_F(LoadingTest, HintsSplitAtLineFeedsOnly) {
    auto asset = std::make_unique<engine::TextAsset>();
    // Cut at its four line feeds this gives five pieces, two of them empty. The empty ones are not
    // counted, which leaves 3, and the carriage return stays at the end of Tip B.
    asset->text = "Tip A\n\nTip B\r\nTip C\n";
    engine::Resources::Add(std::string(LoadingHintManager::FILENAME_LOADING_HINTS), std::move(asset));
    EXPECT_EQ(LoadingHintManager::numHints(), 3);
    for (int i = 0; i < 20; ++i) {
        const std::string h = LoadingHintManager::hint();
        EXPECT_TRUE(h == "Tip A" || h == "Tip B\r" || h == "Tip C") << h;
    }
}

TEST_F(LoadingTest, EmptyHintsGiveAnEmptyHintWithOneWarning) {
    engine::Resources::Add(std::string(LoadingHintManager::FILENAME_LOADING_HINTS),
                           std::make_unique<engine::TextAsset>());
    // Starts before the first call, so that the one warning falls inside the capture.
    engine::LogCapture capture;
    EXPECT_EQ(LoadingHintManager::hint(), "");
    EXPECT_EQ(LoadingHintManager::hint(), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

TEST_F(LoadingTest, TheShippedHintsAreLocalisedLines) {
    EXPECT_GT(LoadingHintManager::numHints(), 0);
    EXPECT_FALSE(LoadingHintManager::hint().empty());
}

} // namespace
