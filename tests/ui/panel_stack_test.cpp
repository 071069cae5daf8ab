// The back-key stack of panels, the registry's lookups and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/UiFrameFixture.h"

namespace uitest {
namespace {

// Drives the panel stack and the registry through small panels that count their calls. Tests add
// panels to the fixture's frame and, where lookups, key presses or state changes matter, call
// StartRegistry after the panels exist. Expectations then read three things: each panel's own
// shown flag, the shared static stack behind Panel::shownPanels(), and the registry behind
// PanelManager::Get. The first two can disagree: a hidden panel may still have an entry in the
// stack, and a shown one may have none.
class PanelA : public Panel {
public:
    // The base Init runs first, so the panel is set up as usual and the counter adds nothing but a
    // record of the call.
    void Init() override {
        Panel::Init();
        ++inits;
    }
    void OnStateChanged(Tolvane::StateManagement::State) override { ++stateCalls; }
    int inits = 0;
    int stateCalls = 0;
};
class PanelB : public Panel {};
// Adds nothing to PanelA; it exists so that queries and lookups by base class can be told apart
// from those by exact class.
class PanelSubA : public PanelA {};
// A panel whose back click does not hide it.
class StubbornPanel : public Panel {
public:
    // Leaves out the hiding, so the panel keeps its place on top and can receive further back
    // clicks.
    void OnBackClick() override { ++backClicks; }
    int backClicks = 0;
};

class PanelStack : public UiFrameFixture {
protected:
    // Unwraps the entries into plain pointers, bottom first and top last, so a whole stack
    // compares with a literal list. Duplicates are kept, since one panel may hold several entries.
    std::vector<Panel*> Stack() {
        std::vector<Panel*> out;
        for (auto& r : Panel::shownPanels()) out.push_back(r.Get());
        return out;
    }
};

TEST_F(PanelStack, ShowsAndHidesFollowTheBackKeyStackRule) {
    auto* a = AddPanel<PanelA>("A");
    auto* b = AddPanel<PanelB>("B");
    struct Case {
        const char* name;
        std::vector<std::pair<Panel*, bool>> steps;
        std::vector<Panel*> expected;
    };
    // Showing pushes an entry unless the panel is already on top, and hiding pops only the top. In
    // the fourth case A is hidden while B is on top, so its entry stays; hiding B then pops B and
    // leaves {a}, though A is no longer visible.
    const std::vector<Case> cases = {
        {"A B A", {{a, true}, {b, true}, {a, true}}, {a, b, a}},
        {"A B A, hide A", {{a, true}, {b, true}, {a, true}, {a, false}}, {a, b}},
        {"A B, hide A (not on top)", {{a, true}, {b, true}, {a, false}}, {a, b}},
        {"A B, hide A, hide B", {{a, true}, {b, true}, {a, false}, {b, false}}, {a}},
        {"A twice", {{a, true}, {a, true}}, {a}},
    };
    for (const Case& c : cases) {
        // The same two panels serve every case and the stack is static, so entries of the previous
        // case would otherwise sit below the new ones.
        Panel::Clear();
        for (auto [p, show] : c.steps) p->Toggle(show);
        EXPECT_EQ(Stack(), c.expected) << c.name;
    }
    EXPECT_TRUE(b->isShown() == false);
}

TEST_F(PanelStack, PanelsWithoutTheBackFlagNeverEnterTheStack) {
    auto* a = AddPanel<PanelA>("A", false);
    a->Show();
    EXPECT_TRUE(a->isShown());
    EXPECT_TRUE(Panel::shownPanels().empty());
    // With no entry in the stack and no back flag, even a direct back click must leave the panel
    // visible; Hide is what closes it.
    a->TriggerBackClick();
    EXPECT_TRUE(a->isShown());
    a->Hide();
    EXPECT_FALSE(a->isShown());
    EXPECT_TRUE(Panel::shownPanels().empty());
}

TEST_F(PanelStack, ShowingAgainRestampsTheShownTime) {
    auto* a = AddPanel<PanelA>("A");
    a->Show();
    const float first = a->shownTime();
    // These steps must advance the clock by more than 0.4, the margin the comparison asks for. The
    // second Show renews the time but adds no second entry, as the panel is already on top.
    Step(30);
    a->Show();
    EXPECT_GT(a->shownTime(), first + 0.4f);
    EXPECT_EQ(Panel::shownPanels().size(), 1u);
}

TEST_F(PanelStack, QueriesLookAtTheStackOnly) {
    EXPECT_TRUE(Panel::IsNoPanelShownExcept<PanelB>());
    EXPECT_FALSE(Panel::IsPanelShown<PanelB>());
    EXPECT_FALSE(Panel::IsPanelOnTop<PanelB>());
    auto* sub = AddPanel<PanelSubA>("Sub");
    auto* b = AddPanel<PanelB>("B");
    sub->Show();
    // The stack holds a PanelSubA, and asking for PanelA accepts it: these queries match
    // subclasses too. Once B is shown, A still counts as shown but is neither alone nor on top.
    EXPECT_TRUE(Panel::IsNoPanelShownExcept<PanelA>());
    EXPECT_TRUE(Panel::IsPanelOnTop<PanelA>());
    b->Show();
    EXPECT_FALSE(Panel::IsNoPanelShownExcept<PanelA>());
    EXPECT_TRUE(Panel::IsPanelShown<PanelA>());
    EXPECT_TRUE(Panel::IsPanelOnTop<PanelB>());
    Panel::HideAll();
    EXPECT_TRUE(Panel::shownPanels().empty());
    EXPECT_FALSE(sub->isShown());
    EXPECT_FALSE(b->isShown());
}

TEST_F(PanelStack, DestroyedPanelsAreDroppedNeverCalled) {
    auto* a = AddPanel<PanelA>("A");
    auto* b = AddPanel<PanelB>("B");
    StartRegistry();
    a->Show();
    b->Show();
    // B was on top when destroyed, so its entry has to be skipped for the key press to reach A.
    // The registry must forget B as well, which the last check covers.
    DestroyImmediate(b->gameObject());
    PressBack(); // goes to A, not to the destroyed B
    EXPECT_FALSE(a->isShown());
    EXPECT_TRUE(Panel::shownPanels().empty());
    a->Show();
    Panel::HideCurrent();
    EXPECT_FALSE(a->isShown());
    EXPECT_EQ(PanelManager::Get<PanelB>(), nullptr);
}

TEST_F(PanelStack, HolderInitialisesEveryPanelBelowItOnce) {
    auto* holder = AddPanel<HolderPanel>("Holder", false);
    GameObject* mid = Child("Mid", holder->gameObject(), false);
    // Two levels below the holder, so the registry does not record it; its Init and state changes
    // have to come through the holder.
    auto* inner = Child("Inner", mid, false)->AddComponent<PanelA>();
    StartRegistry();
    EXPECT_EQ(inner->inits, 1);
    EXPECT_EQ(PanelManager::Get<HolderPanel>(), holder);
    EXPECT_EQ(PanelManager::Get<PanelA>(), nullptr) << "only direct children are registered";
    Tolvane::StateManagement::StateManager::Set(Tolvane::StateManagement::State::Menu);
    // The counter runs from creation, so a state change delivered by two routes would show up as
    // 2.
    EXPECT_EQ(inner->stateCalls, 1);
}

TEST_F(PanelStack, SimpleStatePanelShowsExactlyInItsState) {
    auto* p = AddPanel<SimpleStatePanel>("MenuOnly", false);
    p->_state = Tolvane::StateManagement::State::Menu;
    StartRegistry();
    using Tolvane::StateManagement::State;
    using Tolvane::StateManagement::StateManager;
    StateManager::Set(State::Menu);
    EXPECT_TRUE(p->isShown());
    StateManager::Set(State::Game);
    EXPECT_FALSE(p->isShown());
    // The state is Game and the panel hidden at this point, so the following change to Menu would
    // show it again if the subscription were still alive.
    DestroyImmediate(manager);
    StateManager::Set(State::Menu);
    EXPECT_FALSE(p->isShown()) << "reset ends the state subscription";
}

TEST_F(PanelStack, RegistryFindsByExactClassThenSubclass) {
    auto* a1 = AddPanel<PanelA>("A1");
    auto* sub = AddPanel<PanelSubA>("Sub");
    auto* a2 = AddPanel<PanelA>("A2");
    StartRegistry();
    // A1 loses its registry entry to A2 but is still initialised, exactly once.
    EXPECT_EQ(a1->inits, 1);
    EXPECT_EQ(a2->inits, 1);
    EXPECT_EQ(PanelManager::Get<PanelA>(), a2) << "the later panel of a class replaces the earlier";
    EXPECT_EQ(PanelManager::Get<PanelSubA>(), sub);
    // No entry is of class Panel itself, so the lookup falls back to derived classes in order of
    // registration. The entry for PanelA came first and kept its place when A2 replaced A1, hence
    // a2 and not sub.
    EXPECT_EQ(PanelManager::Get<Panel>(), a2) << "first registered entry whose class derives";
    PanelManager::Show<PanelSubA>();
    EXPECT_TRUE(PanelManager::IsShown<PanelSubA>());
    // No PanelB was added, so the call ends in a warning and shows nothing.
    PanelManager::Show<PanelB>();
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "PanelManager:Toggle - Panel type="));
    EXPECT_FALSE(PanelManager::IsShown<PanelB>());
    PanelManager::Destroy<PanelSubA>();
    Step();
    // PanelA is still registered here, but the fallback goes from a class to its subclasses, not
    // to its base, so the result is null.
    EXPECT_EQ(PanelManager::Get<PanelSubA>(), nullptr);
    EXPECT_FALSE(PanelManager::IsShown<PanelSubA>());
    DestroyImmediate(manager);
    EXPECT_EQ(PanelManager::Get<PanelA>(), nullptr);
}

TEST_F(PanelStack, BackKeyGoesToTheTopOncePerRelease) {
    auto* a = AddPanel<PanelA>("A");
    auto* s = AddPanel<StubbornPanel>("Stubborn");
    StartRegistry(LastBackClickAction::None);
    a->Show();
    s->Show();
    Input::InjectKeyDown(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(s->backClicks, 0) << "a press alone does nothing";
    Input::InjectKeyUp(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(s->backClicks, 1);
    PressBack();
    EXPECT_EQ(s->backClicks, 2) << "a panel that does not hide stays on top";
    EXPECT_TRUE(a->isShown());

    // This switch is static and the field below belongs to the manager; either one blocks the key.
    // It is turned back on first, so that the last press is stopped by the field alone.
    PanelManager::ToggleEscapeKeyAllowed(false);
    PressBack();
    EXPECT_EQ(s->backClicks, 2);
    PanelManager::ToggleEscapeKeyAllowed(true);

    manager->_allowEscapeKey = false;
    PressBack();
    EXPECT_EQ(s->backClicks, 2);
}

TEST_F(PanelStack, LastBackActions) {
    using Tolvane::StateManagement::State;
    using Tolvane::StateManagement::StateManager;
    StartRegistry(LastBackClickAction::Callback);
    // No panel is in the stack, so the press falls through to the manager's last action, which
    // must cope with having no subscriber.
    PressBack(); // no subscriber: nothing
    int quits = 0;
    auto token = PanelManager::gameQuitted.Subscribe([&] { ++quits; });
    PressBack();
    EXPECT_EQ(quits, 1);

    std::vector<bool> settings;
    auto s = Tolvane::SettingManager::uiToggled.Subscribe([&](bool show) { settings.push_back(show); });
    // Changed on the running manager, which shows that the action is read when the key is handled
    // and not fixed at start.
    manager->_lastBackClickAction = LastBackClickAction::OpenSettings;
    StateManager::Set(State::Menu);
    PressBack();
    EXPECT_TRUE(settings.empty()) << "settings open from the back key only in a game";
    StateManager::Set(State::Game);
    PressBack();
    // Comparing the whole list checks both the value and that the game state led to exactly one
    // call.
    EXPECT_EQ(settings, std::vector<bool>{true});
}

} // namespace
} // namespace uitest
