// Level mode: the counters, the reward lookup over the tuning asset's tables, the
// billboard's browsing, the level set-up and the level-end screen's reward.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "run/level/LevelBillboard.h"
#include "run/level/LevelModeDesign.h"
#include "run/screens/LevelEndPanel.h"
#include "tests/run/RunFixture.h"
#include "ui/scene/ToggleChildrenOneByOne.h"

namespace {

using Quillrun::BalanceSettings;
using Quillrun::LevelBillboard;
using Quillrun::LevelManager;
using Quillrun::LevelModeReward;
using Quillrun::LevelRewardItem;

// Builds a row that holds one item. The item's fields are ordered id, type, amount, while the
// parameters here put the id last, so coin and gem rows can leave it at 0.
LevelModeReward Row(int level, int itemType, int amount, int id = 0) {
    LevelModeReward r;
    r.name = "row " + std::to_string(level);
    r.level = level;
    r.reward.push_back(LevelRewardItem{id, itemType, amount});
    return r;
}

// Item types as the reward tables number them. The tests treat type 7 as an equippable: it comes
// with an id and can already be owned.
constexpr int COIN = 1;
constexpr int GEM = 2;
constexpr int CHARACTER = 7;

// Replaces the reward tables in the shared settings with small known ones for each test, so the
// expected levels below follow from the rows in SetUp and not from the tuning asset.
class LevelModeTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        UseDefaultSettings<Quillrun::LevelModeDesign>();
        settings = &BalanceSettings::current();
        // Full copies, taken before the tables are overwritten. The settings object is reached
        // through a pointer and outlives the test, so TearDown must put these back or later tests
        // would read the test rows.
        savedOneOff = settings->ONE_OFF_LEVEL_MODE_REWARDS;
        savedRecurring = settings->RECURRING_LEVEL_MODE_REWARDS;
        // Level 15 is in conflict on purpose: it has its own row and is also a multiple of the
        // recurring 5. Level 35 is the same with another item type, and levels 1 and 3 are no
        // multiples of five at all.
        settings->ONE_OFF_LEVEL_MODE_REWARDS = {Row(1, COIN, 200), Row(3, GEM, 5), Row(15, CHARACTER, 1, 4),
                                                Row(35, COIN, 3500)};
        settings->RECURRING_LEVEL_MODE_REWARDS = {Row(5, COIN, 500), Row(10, GEM, 10)};
    }
    void TearDown() override {
        settings->ONE_OFF_LEVEL_MODE_REWARDS = savedOneOff;
        settings->RECURRING_LEVEL_MODE_REWARDS = savedRecurring;
        // The ownership hook is static too. A lambda left in it would make character 4 count as
        // owned in later tests.
        LevelManager::isEquippableOwned = nullptr;
        RunFixture::TearDown();
    }
    // A billboard (still off) with its texts, obtained tick and picture, level 12 reached and played.
    LevelBillboard* BillboardAtLevel12() {
        // With 12 both reached and current, the next bonus is at 15 and the one at 10 already lies
        // behind the player, so a test can browse to either side of the progress.
        engine::PlayerPrefs::SetInt("LVMPROGRESS", 12);
        LevelManager::SetCurrentLevel(12);
        engine::GameObject* go = engine::GameObject::Create("Billboard");
        // Switched off before the component is added, so that the board first becomes active when
        // a test turns it on, with all the references below already set.
        go->SetActive(false);
        auto* board = go->AddComponent<LevelBillboard>();
        board->_levelText = Make<engine::TextRenderer>("Level");
        board->_levelBonusHeaderText = Make<engine::TextRenderer>("Header");
        board->_levelBonusRewardsText = Make<engine::TextRenderer>("Amount");
        board->_levelRewardObtainedGO = engine::GameObject::Create("Obtained");
        // The start offset differs from the x values the board sets itself (0 for a model, 1.2 for
        // an icon), so a test can tell that x was moved and that y stayed at -0.4.
        board->_levelBonusRewardsSR = Make<engine::SpriteRenderer>("Picture", {0.5f, -0.4f, 0});
        return board;
    }
    // Turns a missing reward into -1, so that the case tables can hold "none" as a plain number.
    static int LevelOf(const std::optional<LevelModeReward>& r) { return r ? r->level : -1; }
    // Looks at the first item alone. A row without items gives -1 as well, the same as no row.
    static int AmountOf(const std::optional<LevelModeReward>& r) {
        return r && !r->reward.empty() ? r->reward.front().amount : -1;
    }

    // Points at the shared settings and does not own them. It is valid from SetUp on.
    BalanceSettings* settings = nullptr;
    std::vector<LevelModeReward> savedOneOff;
    std::vector<LevelModeReward> savedRecurring;
};

// Raising the current level past the highest also stores the new highest; going down and up again
// below it stores nothing new.
TEST_F(LevelModeTest, CountersFollowTheStoredProgress) {
    EXPECT_EQ(LevelManager::highestLevel(), 1) << "a new install";
    EXPECT_EQ(LevelManager::currentLevel(), 1);
    int changes = 0;
    // Counts the notices from here on. The token is declared after the counter its lambda refers
    // to, so it is destroyed first.
    auto token = LevelManager::currentLevelChanged.Subscribe([&] { ++changes; });
    LevelManager::IncreaseCurrentLevel(true);
    EXPECT_EQ(LevelManager::currentLevel(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 0), 2);
    LevelManager::DecreaseCurrentLevel();
    LevelManager::IncreaseCurrentLevel(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LVMPROGRESS", 0), 2) << "replaying keeps the highest level";
    LevelManager::SetCurrentLevel(1);
    // Reset returns to the highest level reached, here from 1 to 2, and not to level 1.
    LevelManager::ResetCurrentLevel();
    EXPECT_EQ(LevelManager::currentLevel(), 2);
    // Five calls since the subscription give four notices, so not each of these calls announces
    // itself. A change to when the event is raised shows up here.
    EXPECT_EQ(changes, 4);
}

// A level's own row goes first, then the largest recurring row that divides it: 15 takes its own
// row although 5 divides it, 20 takes the row of 10 and not that of 5, and 25 is left with 5.
// Level 0 gets nothing although every number divides it, while -5 still matches the row of 5.
TEST_F(LevelModeTest, RewardOfEachLevel) {
    struct Case {
        int level;
        int rewardLevel; // -1: none
        int amount;
    } cases[] = {
        {1, 1, 200},  {2, -1, -1}, {3, 3, 5},     {5, 5, 500},  {10, 10, 10}, {15, 15, 1},
        {20, 10, 10}, {25, 5, 500}, {35, 35, 3500}, {0, -1, -1}, {-5, 5, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::optional<LevelModeReward> r = LevelManager::GetLevelRewards(c.level);
        // The recurring row comes back with its own level here: asking for 20 gives a row marked
        // 10. The billboard's lookups further down mark their result with the level shown instead.
        EXPECT_EQ(LevelOf(r), c.rewardLevel);
        EXPECT_EQ(AmountOf(r), c.amount);
    }
    // An owned equippable falls back to the recurring rows.
    LevelManager::isEquippableOwned = [](int type, int id) { return type == CHARACTER && id == 4; };
    // 15 is a multiple of 5 but not of 10, so with character 4 owned the player gets the 500 coins
    // of the row at 5.
    EXPECT_EQ(LevelOf(LevelManager::GetLevelRewards(15)), 5);
}

// A remainder by 0 is undefined in C++, so a row at level 0 has to be passed over before any
// division. The row at -2 would divide 20 evenly, yet 20 must still find the row of 10. For 7 no
// valid row fits, so neither bad row may step in.
TEST_F(LevelModeTest, RecurringRowsOfLevelZeroOrBelowAreSkipped) {
    settings->RECURRING_LEVEL_MODE_REWARDS.push_back(Row(0, COIN, 1));
    settings->RECURRING_LEVEL_MODE_REWARDS.push_back(Row(-2, COIN, 1));
    EXPECT_EQ(LevelOf(LevelManager::GetLevelRewards(7)), -1);
    EXPECT_EQ(LevelOf(LevelManager::GetLevelRewards(20)), 10);
}

TEST_F(LevelModeTest, OnlyAFirstPlayOfALevelPaysItsReward) {
    engine::PlayerPrefs::SetInt("LVMPROGRESS", 3);
    LevelManager::SetCurrentLevel(3);
    // Without an argument the lookup takes the current level and compares it with the stored
    // progress: 3 of 3 counts as a first play.
    EXPECT_EQ(LevelOf(LevelManager::GetLevelRewards()), 3);
    LevelManager::SetCurrentLevel(1);
    EXPECT_FALSE(LevelManager::GetLevelRewards()) << "replaying an older level";
}

// The billboard moves in steps of five. The first reward is at the current level if that is a
// multiple of five, else at the next one: 12 gives 15, 25 gives 25, 36 gives 40. Rows off that
// grid, such as the one at 3, are not shown, so level 1 starts with 5.
TEST_F(LevelModeTest, BillboardBrowsing) {
    struct Case {
        int current;
        int first;
        std::vector<int> next; // levels shown by successive next presses
        int prevOfFirst;       // -1: the billboard keeps its reward
    } cases[] = {
        {1, 5, {10, 15, 20}, -1}, // before level 6 the billboard keeps its reward
        {12, 15, {20, 25, 30}, 10},
        {25, 25, {30, 35, 40}, 20},
        {30, 30, {35}, 25},
        {36, 40, {45, 50}, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        LevelManager::SetCurrentLevel(c.current);
        const std::optional<LevelModeReward> first = LevelManager::GetNextOneOffRewards();
        EXPECT_EQ(LevelOf(first), c.first);
        int shown = LevelOf(first);
        for (int expected : c.next) {
            // The level just shown is the input of the next press, and the result lies strictly
            // after it: 15 gives 20, then 25, then 30.
            shown = LevelOf(LevelManager::GetNextOneOffRewards(shown));
            EXPECT_EQ(shown, expected);
        }
        EXPECT_EQ(LevelOf(LevelManager::GetPrevOneOffRewards(c.first)), c.prevOfFirst);
    }
    EXPECT_FALSE(LevelManager::GetPrevOneOffRewards(5)) << "nothing before level 5";
    // Recurring copies carry their own level: 25 (row at 5), 30 (row at 10).
    settings->ONE_OFF_LEVEL_MODE_REWARDS.clear();
    // With the one-off rows gone, whatever is found from here on has to come from the recurring
    // table.
    LevelManager::SetCurrentLevel(25);
    EXPECT_EQ(AmountOf(LevelManager::GetNextOneOffRewards()), 500);
    LevelManager::SetCurrentLevel(30);
    const std::optional<LevelModeReward> at30 = LevelManager::GetNextOneOffRewards();
    EXPECT_EQ(LevelOf(at30), 30);
    EXPECT_EQ(AmountOf(at30), 10);
    // The result marked 30 was made from the row at 10. If that mark were written into the table
    // itself, the row would no longer match 10, 20 or 40.
    EXPECT_EQ(settings->RECURRING_LEVEL_MODE_REWARDS[1].level, 10) << "the table keeps its rows";
}

// On the billboard, multiples of ten need the row at 10 and the other multiples of five the row at
// 5, with no fallback between them. With just the row at 5, levels 10 and 20 come up empty while
// 15 and 25 are found.
TEST_F(LevelModeTest, AMissingRecurringRowShowsNoRewardAndIsLoggedOnce) {
    settings->ONE_OFF_LEVEL_MODE_REWARDS.clear();
    settings->RECURRING_LEVEL_MODE_REWARDS = {Row(5, COIN, 500)};
    LevelManager::SetCurrentLevel(7);
    EXPECT_FALSE(LevelManager::GetNextOneOffRewards());
    EXPECT_EQ(LevelOf(LevelManager::GetNextOneOffRewards(10)), 15);
    EXPECT_FALSE(LevelManager::GetNextOneOffRewards(15));
    EXPECT_EQ(LevelOf(LevelManager::GetNextOneOffRewards(20)), 25);
    // Both empty lookups above hit the same missing row, so a warning for each would give 2 here.
    int warned = 0;
    for (const engine::LogEntry& e : log().entries())
        warned += e.message.find("no recurring level reward") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warned, 1);
}

// The presses go to the land controller and the board follows them. From level 12 the header goes
// 15, back to 10, then by two presses over 15 to 20.
TEST_F(LevelModeTest, TheBillboardShowsTheLevelAndBrowsesOnlyBeforeTheRun) {
    CopyResource("Sprites/Items/Coin.json");
    auto* land = Make<Quillrun::LevelLandController>("Land");
    LevelBillboard* board = BillboardAtLevel12();
    auto* level = board->_levelText.Get();
    auto* header = board->_levelBonusHeaderText.Get();
    auto* amount = board->_levelBonusRewardsText.Get();
    engine::GameObject* obtained = board->_levelRewardObtainedGO.Get();
    // Switching the board on fills it at once: the texts are checked without a frame in between.
    board->gameObject()->SetActive(true);
    EXPECT_EQ(level->text, "Lv. 12");
    EXPECT_EQ(header->text, "Level 15 bonus:");
    EXPECT_FALSE(obtained->activeSelf());
    land->OnPrevRewardClick();
    EXPECT_EQ(header->text, "Level 10 bonus:");
    EXPECT_TRUE(obtained->activeSelf()) << "below the highest level reached";
    EXPECT_EQ(amount->text, "10x");
    land->OnNextRewardClick();
    land->OnNextRewardClick();
    EXPECT_EQ(header->text, "Level 20 bonus:");
    // Browsing looks at this static flag. Without that check the next press would move the header
    // on to 25.
    Tolvane::GameManager::isGameStarted = true;
    land->OnNextRewardClick();
    EXPECT_EQ(header->text, "Level 20 bonus:") << "no browsing once the run has started";
}

// An equippable bonus has no icon sprite: its model is rendered into the picture, which
// replaces (and frees) the one rendered before and is freed with the billboard.
TEST_F(LevelModeTest, TheBillboardRendersAnEquippablesModelAsItsPicture) {
    // The icon for the gem bonus at level 10, which the test browses to between two views of the
    // model.
    CopyResource("Sprites/Items/Gem.json");
    WriteResource("Sprites/Body.json", R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 16,
        "height": 16, "color": [1, 0.5, 0.7, 1], "pixelsPerUnit": 16}})");
    WriteResource("Prefabs/Hero.json", R"({"root": {"id": 1, "name": "Hero", "components": [
        {"id": 2, "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Body"}}}]}})");
    // Id 4 matches the character in the one-off row at level 15. The record leads to the prefab,
    // and the prefab to the circle sprite, so there is something to render.
    EquippableRecord("CharacterData", 4, R"("prefab": {"asset": "Prefabs/Hero"})");
    // Loads the circle's texture before the live textures are counted. If it were first created
    // during the render, it would be counted as one the board had left behind.
    ASSERT_NE(engine::Resources::Load<engine::Sprite>("Sprites/Body")->texture(), nullptr);
    auto* land = Make<Quillrun::LevelLandController>("Land");
    LevelBillboard* board = BillboardAtLevel12();
    engine::GameObject* go = board->gameObject();
    engine::SpriteRenderer* picture = board->_levelBonusRewardsSR.Get();
    // The baseline for the checks below: one more while a rendered picture is held, the same
    // number again once the board is off.
    const int textures = engine::Texture::liveCount();
    go->SetActive(true);

    ASSERT_EQ(board->_levelBonusHeaderText->text, "Level 15 bonus:");
    ASSERT_NE(board->_cachedSprite, nullptr) << Errors();
    EXPECT_EQ(picture->sprite.Get(), board->_cachedSprite.get());
    EXPECT_EQ(board->_levelBonusRewardsText->text, "") << "a model shows no amount";
    EXPECT_EQ(board->_cachedSprite->texture()->width(), 64);
    // A model is centred and drawn at scale 6; an icon sits at x 1.2 with scale 2 to go with its
    // amount. Both set x afresh, so switching back and forth does not add up offsets.
    EXPECT_FLOAT_EQ(picture->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(picture->transform()->localPosition().y, -0.4f);
    EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 6.0f);

    land->OnPrevRewardClick(); // level 10: gems, an icon sprite
    EXPECT_EQ(board->_levelBonusRewardsText->text, "10x");
    EXPECT_NE(picture->sprite.Get(), board->_cachedSprite.get());
    EXPECT_FLOAT_EQ(picture->transform()->localPosition().x, 1.2f);
    EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 2.0f);
    land->OnNextRewardClick(); // level 15 again: rendered anew, the earlier one freed
    EXPECT_EQ(picture->sprite.Get(), board->_cachedSprite.get());
    // Level 15 has been rendered twice by now. Had the first picture been kept, the count would be
    // two above the baseline.
    EXPECT_EQ(engine::Texture::liveCount(), textures + 1);
    go->SetActive(false);
    EXPECT_EQ(board->_cachedSprite, nullptr);
    // The renderer has to let go of the sprite as well, or it would keep pointing at the one just
    // freed.
    EXPECT_EQ(picture->sprite.Get(), nullptr);
    EXPECT_EQ(engine::Texture::liveCount(), textures);
}

// A row's level is the first level it no longer covers: with limits 30 and 60, level 29 is in row
// 0, 30 in row 1 and 60 in row 2. The last row's own number is not used as a limit, which is why
// 10 does no harm there. From 100 on the rows start over: 100 is treated like 0, and 130 like 30,
// which gives row 1.
TEST_F(LevelModeTest, LevelWorldRowByLevel) {
    Quillrun::LevelModeDesign design;
    design.levelBalances.resize(3);
    design.levelBalances[0].level = 30;
    design.levelBalances[1].level = 60;
    design.levelBalances[2].level = 10; // the last row takes the rest
    struct Case {
        int level, row;
    } cases[] = {{1, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {99, 2}, {100, 0}, {130, 1}};
    for (const Case& c : cases) EXPECT_EQ(design.RowIndexFor(c.level), c.row) << c.level;
    // A design without rows answers -1, so a caller has to check before using the result as an
    // index.
    EXPECT_EQ(Quillrun::LevelModeDesign().RowIndexFor(5), -1);
}

// One reward with two kinds of item must light both lines and pay both amounts.
TEST_F(LevelModeTest, TheLevelEndScreenShowsEveryLineAndPaysOnce) {
    const LevelModeReward both = [] {
        LevelModeReward r = Row(3, COIN, 300);
        r.reward.push_back(LevelRewardItem{0, GEM, 4});
        return r;
    }();
    settings->ONE_OFF_LEVEL_MODE_REWARDS = {both};
    engine::PlayerPrefs::SetInt("LVMPROGRESS", 3);
    LevelManager::SetCurrentLevel(3);
    auto* store = Make<Tolvane::CurrencyGameSaveManager>("Currency");
    (void)store;
    // Read before the level is completed, so that the checks compare differences and do not depend
    // on the starting balance.
    const int coins = Tolvane::CurrencyManager::coinCount();
    const int gems = Tolvane::CurrencyManager::gemCount();

    engine::GameObject* screen = engine::GameObject::Create("LevelEnd");
    screen->SetActive(false);
    auto* panel = screen->AddComponent<Quillrun::LevelEndPanel>();
    // Builds a line with its amount text as a child. The panel is given the text, but it is the
    // text's parent, the whole line, that is shown or hidden.
    auto line = [&](const char* name) {
        engine::GameObject* l = engine::GameObject::Create(name);
        l->transform()->SetParent(screen->transform());
        engine::GameObject* t = engine::GameObject::Create("Amount");
        t->transform()->SetParent(l->transform());
        return t->AddComponent<engine::Text>();
    };
    panel->_coinText = line("CoinLine");
    panel->_gemText = line("GemLine");
    panel->Init();
    // The panel's object is still off at this point, and the event alone opens it, so Init has to
    // come before the raise.
    Quillrun::LevelLandController::levelCompleted.Raise();
    EXPECT_TRUE(panel->isShown());
    EXPECT_TRUE(panel->_coinText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_gemText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), coins + 300);
    EXPECT_EQ(Tolvane::CurrencyManager::gemCount(), gems + 4);
    panel->Hide();
    // Showing the panel a second time must not pay again: the balance stays 300 up and does not
    // reach 600.
    panel->Show();
    EXPECT_EQ(Tolvane::CurrencyManager::coinCount(), coins + 300) << "paid once per run";
    panel->Reset();
}

// The reward's lines come up one after another, in real time (the win may have slowed the
// game), and a line of a kind the reward does not hold never shows.
TEST_F(LevelModeTest, TheLevelEndScreenRevealsTheRewardsLinesOneByOne) {
    settings->ONE_OFF_LEVEL_MODE_REWARDS = {Row(1, COIN, 200)};
    LevelManager::SetCurrentLevel(1);
    Make<Tolvane::CurrencyGameSaveManager>("Currency");
    engine::GameObject* screen = engine::GameObject::Create("LevelEnd");
    screen->SetActive(false);
    auto* panel = screen->AddComponent<Quillrun::LevelEndPanel>();
    engine::GameObject* reward = engine::GameObject::Create("Reward");
    reward->transform()->SetParent(screen->transform());
    auto* toggler = reward->AddComponent<Tolvane::ToggleChildrenOneByOne>();
    // With this delay and 15 frames between samples, each sample falls one child later: header at
    // once, coin line next, and the gem line's turn last.
    toggler->_toggleDelay = 0.25f;
    toggler->_ignoreTimeScale = true;
    auto child = [&](const char* name) {
        engine::GameObject* c = engine::GameObject::Create(name);
        c->transform()->SetParent(reward->transform());
        return c;
    };
    // Created first, so it is the first child and the first to come up.
    engine::GameObject* header = child("Header");
    auto line = [&](const char* name) {
        engine::GameObject* t = engine::GameObject::Create("Amount");
        t->transform()->SetParent(child(name)->transform());
        return t->AddComponent<engine::Text>();
    };
    panel->_coinText = line("CoinLine");
    panel->_gemText = line("GemLine");
    panel->_rewardParent = reward;
    panel->_childToggler = toggler;
    engine::GameObject* coinLine = panel->_coinText->transform()->parent()->gameObject();
    engine::GameObject* gemLine = panel->_gemText->transform()->parent()->gameObject();
    panel->Init();
    // At a tenth of the speed a delay in game time would last 2.5 seconds, or 150 frames. The
    // samples below span 45 frames, so the coin line would still be hidden in all of them.
    engine::Time::SetTimeScale(0.1f);
    Quillrun::LevelLandController::levelCompleted.Raise();
    std::vector<std::vector<bool>> seen;
    for (int i = 0; i < 4; ++i) {
        // Sampled before stepping, so the first entry is the state right after the raise.
        seen.push_back({header->activeSelf(), coinLine->activeSelf(), gemLine->activeSelf()});
        Step(15); // a quarter of a second
    }
    // The third and fourth samples are taken after the gem line's turn has come and gone; it stays
    // off because the reward holds coins alone.
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{
                        {true, false, false}, {true, true, false}, {true, true, false}, {true, true, false}}));
    EXPECT_EQ(panel->_coinText->text, "200");
    // The time scale is global, so it is set back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
    panel->Reset();
}

} // namespace
