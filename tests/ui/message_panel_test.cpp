// The dialog bus, the dialog panel's queue and callbacks, its layouts, and the
// quit confirmation of the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/ui/UiFrameFixture.h"

namespace uitest {
namespace {

using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// Fixture with one dialog panel and a running registry, without a scene file. Tests post through
// the message bus, press buttons by calling the panel's click handlers and read the result from
// the panel.
class MessagePanelTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        // The dialog is built before the registry starts, so that it is there when the registry
        // initialises its panels and begins to listen for messages.
        panel = BuildMessagePanel();
        StartRegistry();
        lastToken = MessagePanel::onLastMessageShown.Subscribe([this] { ++lastShown; });
    }
    // Gives a printable marker when no message is up, so tests can compare titles without first
    // checking for null.
    std::string CurrentTitle() const { return panel->current() ? panel->current()->title : "<none>"; }
    // Returns the posted message so that a test can hand the same object back to the bus later.
    MessagePtr Post(const std::string& title, MessageFormat f = MessageFormat::Notice) {
        MessagePtr m = Make(f, title);
        m->Show();
        return m;
    }

    MessagePanel* panel = nullptr;
    // Counts how often the dialog closed with nothing left to show. It stays 0 while queued
    // messages take over from one another, which is how tests tell a handover from a real close.
    int lastShown = 0;
    EventToken lastToken;
};

// The first message stays up while A, B and C queue behind it. Each close takes the newest from
// the end of the queue, so the order seen is first, C, B, A.
TEST_F(MessagePanelTest, QueuedMessagesComeBackNewestFirstWithoutHiding) {
    Post("first");
    Post("A");
    Post("B");
    Post("C");
    EXPECT_EQ(CurrentTitle(), "first") << "posting over a shown message waits";
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(CurrentTitle());
        EXPECT_TRUE(panel->isShown());
        panel->OnConfirmClick();
        // The fourth close, at i = 3, is the final one and does raise the count; it is checked
        // after the loop.
        if (i < 3) {
            EXPECT_EQ(lastShown, 0) << "the panel never hides in between";
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "C", "B", "A"}));
    EXPECT_EQ(lastShown, 1);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(CurrentTitle(), "<none>");
}

TEST_F(MessagePanelTest, TheShownMessagesButtonsRunItsOwnCallbacks) {
    std::vector<std::string> ran;
    auto a = Make(MessageFormat::Confirm, "A");
    a->confirmCallback = [&] { ran.push_back("A confirm"); };
    a->cancelCallback = [&] { ran.push_back("A cancel"); };
    auto b = Make(MessageFormat::Confirm, "B");
    b->cancelCallback = [&] { ran.push_back("B cancel"); };
    a->Show();
    b->Show();
    // The same handler is called twice. The first call closes A and brings up B, so the second
    // must run B's callback and not A's again.
    panel->OnCancelClick();
    panel->OnCancelClick();
    EXPECT_EQ(ran, (std::vector<std::string>{"A cancel", "B cancel"}));
}

TEST_F(MessagePanelTest, UrgentAndQuickShopMessagesTakeOverAtOnce) {
    std::vector<std::string> ran;
    auto a = Make(MessageFormat::Notice, "A");
    a->confirmCallback = [&] { ran.push_back("A"); };
    a->Show();
    auto urgent = Make(MessageFormat::Notice, "urgent");
    // This flag makes the message replace the shown one at once. A goes back to the queue without
    // its callback running, so its callback is recorded only once, when A is confirmed later.
    urgent->dontStackMessage = true;
    urgent->Show();
    EXPECT_EQ(CurrentTitle(), "urgent");
    panel->OnConfirmClick();
    EXPECT_EQ(CurrentTitle(), "A") << "the replaced message comes back";
    panel->OnConfirmClick();
    EXPECT_EQ(ran, std::vector<std::string>{"A"});

    Post("shop", MessageFormat::QuickShop);
    EXPECT_FALSE(panel->_maskGO->activeSelf()) << "a quick-shop message has no mask";
    // This is an ordinary message without the urgent flag, yet it doesn't wait: a shown quick-shop
    // message gives way to it and returns once it is closed.
    Post("plain");
    EXPECT_EQ(CurrentTitle(), "plain");
    panel->OnConfirmClick();
    EXPECT_EQ(CurrentTitle(), "shop");
}

TEST_F(MessagePanelTest, ACallbackPostingAMessageBringsItUpNext) {
    auto a = Make(MessageFormat::Notice, "A");
    // The callback posts while A is still closing. The new message must come up in the same close,
    // with no final-close event in between, so lastShown stays 0.
    a->confirmCallback = [&] { Post("from callback"); };
    a->Show();
    panel->OnConfirmClick();
    EXPECT_EQ(CurrentTitle(), "from callback");
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(lastShown, 0);
}

TEST_F(MessagePanelTest, CancellingTheLastMessageFromItsOwnCallbackLeavesNoEmptyDialog) {
    auto a = Make(MessageFormat::Notice, "A");
    // The callback removes the newest queued message while its own dialog is closing. In the first
    // round that is the only one queued, so the panel must hide rather than stay up empty.
    a->confirmCallback = [] { MessageManager::CancelLastMessage(); };
    a->Show();
    Post("queued");
    panel->OnConfirmClick();
    EXPECT_EQ(CurrentTitle(), "<none>");
    EXPECT_FALSE(panel->isShown()) << "no dialog left up without a message";
    EXPECT_EQ(lastShown, 1);

    // With a second queued message, that one comes up in place of an empty box.
    a->Show();
    Post("older");
    Post("newer");
    panel->OnConfirmClick();
    EXPECT_EQ(CurrentTitle(), "older");
    EXPECT_TRUE(panel->isShown());
}

TEST_F(MessagePanelTest, QueueOperationsOfTheBus) {
    Post("shown");
    MessageManager::CancelLastMessage();
    EXPECT_EQ(CurrentTitle(), "shown") << "an empty queue leaves the current message";
    auto x = Post("x");
    Post("y");
    // Pushing a message that is already queued moves it and adds no duplicate: x, y becomes y, x.
    // Putting front at the head then gives front, y, x.
    MessageManager::PushMessageToStack(x); // moves x to the end
    MessageManager::StackMessageToFirst(Make(MessageFormat::Notice, "front"));
    std::vector<std::string> titles;
    for (auto& m : panel->queue()) titles.push_back(m->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"front", "y", "x"}));
    MessageManager::ShowLastMessage(); // closes "shown" as the back key would
    EXPECT_EQ(CurrentTitle(), "x");
    // Clearing does more than empty the queue: it also closes x, which is on screen, and this
    // counts as the one final close.
    MessageManager::ClearMessageStack();
    EXPECT_TRUE(panel->queue().empty());
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(lastShown, 1);
}

TEST_F(MessagePanelTest, MessagesHeldForEnablingAndPostsWithoutAListener) {
    auto held = Make(MessageFormat::Notice, "held");
    held->showOnEnableOnly = true;
    held->Show();
    EXPECT_EQ(CurrentTitle(), "<none>");
    MessageManager::OnUIEnabled();
    EXPECT_EQ(CurrentTitle(), "held");

    // From here on only the bus is checked, since nothing receives its messages. It keeps a single
    // pending message, so two replaces one, and enabling the UI clears it even without a listener.
    DestroyImmediate(manager); // the panel stops listening
    Post("one");
    Post("two");
    ASSERT_TRUE(MessageManager::pendingMessage());
    EXPECT_EQ(MessageManager::pendingMessage()->title, "two");
    MessageManager::OnUIEnabled();
    EXPECT_FALSE(MessageManager::pendingMessage());
    MessageManager::ShowLastMessage(); // nothing listens: nothing happens
}

// One row of the layout table: the format to post, the one child of the panel that must become
// active, and the texts to find in it. An empty label list checks only the choice of layout, as
// for ResourceConfirm, which shares Notice.
struct LayoutCase {
    MessageFormat format;
    const char* layout;
    std::vector<std::pair<const char*, std::string>> labels; // path below the panel -> text
};

TEST_F(MessagePanelTest, EachLayoutShowsItsButtonsAndDefaultTexts) {
    const std::vector<LayoutCase> cases = {
        {MessageFormat::Notice, "Notice", {{"Notice/Title", "T"}, {"Notice/Content", "C"}, {"Notice/OkLabel", "OK"}}},
        {MessageFormat::Confirm,
         "Confirm",
         {{"Confirm/Title", "T"}, {"Confirm/OkLabel", "OK"}, {"Confirm/CancelLabel", "Cancel"}}},
        {MessageFormat::Decision,
         "Decision",
         {{"Decision/FirstLabel", "OK"}, {"Decision/SecondLabel", "Other"}, {"Decision/CancelLabel", "Cancel"}}},
        {MessageFormat::Input, "Input", {{"Input/EnterLabel", "Enter"}, {"Input/Field/Placeholder", "Enter here"}}},
        {MessageFormat::ConfirmPurchase, "ConfirmPurchase", {{"ConfirmPurchase/Description", "C"}}},
        {MessageFormat::ResourceConfirm, "Notice", {}},
    };
    // All six layouts are checked for every case, so one left on by the previous message is
    // caught. No case here expects Reward; its contents are tested in LayoutDetails.
    const char* layouts[] = {"Notice", "Confirm", "Decision", "Input", "ConfirmPurchase", "Reward"};
    for (const LayoutCase& c : cases) {
        auto m = Make(c.format, "T");
        m->content = "C";
        m->Show();
        Step(); // layouts come up one frame later
        for (const char* l : layouts)
            EXPECT_EQ(panel->transform()->Find(l)->gameObject()->activeSelf(), std::string(l) == c.layout)
                << engine::EnumName(c.format) << " / " << l;
        EXPECT_TRUE(panel->_maskGO->activeSelf());
        for (auto& [path, text] : c.labels)
            EXPECT_EQ(panel->transform()->Find(path)->gameObject()->GetComponent<Text>()->text, text) << path;
        // Closing each message before the next is posted makes every case a final close, which is
        // why the count at the end equals the number of cases.
        panel->OnCancelClick();
    }
    EXPECT_EQ(lastShown, static_cast<int>(cases.size()));
}

TEST_F(MessagePanelTest, LayoutDetails) {
    // Confirm: the extra text shows only when given; the tint comes and goes.
    auto tinted = Make(MessageFormat::Confirm, "T");
    tinted->confirmButtonColor = Color(1, 0, 0, 1);
    tinted->confirmButtonText = "Buy";
    tinted->Show();
    EXPECT_FALSE(panel->_confirmExtraContentLabel->gameObject()->activeSelf());
    EXPECT_EQ(panel->_confirmConfirmButtonImage->color, Color(1, 0, 0, 1));
    EXPECT_EQ(panel->_confirmConfirmButtonLabel->text, "Buy");
    panel->OnConfirmClick();
    // This message sets no colour. The layout's objects are reused between messages, so the red
    // from the previous one has to be taken off again.
    auto plain = Make(MessageFormat::Confirm, "T");
    plain->extraContent = "more";
    plain->Show();
    EXPECT_TRUE(panel->_confirmExtraContentLabel->gameObject()->activeSelf());
    EXPECT_EQ(panel->_confirmConfirmButtonImage->color, Color(0.2f, 0.6f, 0.3f, 1)) << "own colour back";
    panel->OnConfirmClick();

    // Reward without texts takes the defaults; amounts show their icons.
    auto reward = Make(MessageFormat::Reward, "");
    // Only coins are set, so the coin icon appears with its amount while the gem icon stays
    // hidden.
    reward->rewardCoins = 250;
    reward->Show();
    EXPECT_EQ(panel->_rewardTitleLabel->text, "Reward");
    EXPECT_EQ(panel->_rewardContentLabel->text, "Received:");
    EXPECT_TRUE(panel->_rewardCoinIconGO->activeSelf());
    EXPECT_EQ(panel->_rewardCoinLabel->text, "250");
    EXPECT_FALSE(panel->_rewardGemIconGO->activeSelf());
    panel->OnConfirmClick();

    // Input: an empty placeholder stays empty; the validation holds on the field.
    std::vector<std::string> edits;
    std::string confirmed;
    auto input = Make(MessageFormat::Input, "Code");
    // An empty placeholder that was set on purpose differs from one that was never set, which
    // shows the default "Enter here".
    input->inputPlaceholderString = "";
    input->inputValidationData.emplace(4, InputField::CharacterValidation::Alphanumeric,
                                       InputField::InputType::Standard, InputField::TouchScreenKeyboardType::Default);
    input->inputChangeCallback = [&](const std::string& t) { edits.push_back(t); };
    input->inputConfirmCallback = [&](const std::string& t) { confirmed = t; };
    input->Show();
    InputField* field = panel->_inputField.Get();
    EXPECT_EQ(static_cast<Text*>(field->placeholder.Get())->text, "");
    // The hyphen is rejected as not alphanumeric and the rest is cut to four characters, so
    // "ab-cdef" becomes "abcd".
    field->SetText("ab-cdef");
    EXPECT_EQ(field->text(), "abcd");
    Step(10);
    EXPECT_TRUE(field->isFocused()) << "activated for typing shortly after showing";
    // The input layout has its own confirm handler, which passes the field's text to the callback.
    panel->OnInputConfirmClick();
    EXPECT_EQ(confirmed, "abcd");
    EXPECT_FALSE(edits.empty());
}

TEST_F(MessagePanelTest, MissingLabelsAreSkippedWithOneError) {
    // The expected error is announced before the label is removed, because the first post already
    // logs it. The text is only the beginning of the message.
    ExpectErrorLog("MessagePanel:SetLabel - _noticeTitleLabel is not set in the scene; the");
    panel->_noticeTitleLabel = nullptr;
    Post("a");
    panel->OnConfirmClick();
    Post("b");
    EXPECT_EQ(panel->_noticeContentLabel->text, "");
    // Two messages are shown without the label, but the error may appear only once, so the log is
    // searched for entries that name it.
    int errors = 0;
    for (const auto& e : log().entries())
        if (e.level == LogLevel::Error && e.message.find("_noticeTitleLabel") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(MessagePanelTest, SetStateHoldsTheMessageStateUntilTheFinalClose) {
    StateManager::Set(State::Menu);
    auto m = Make(MessageFormat::Notice, "s");
    // Showing this message switches the game to the Message state. The one queued behind it
    // doesn't ask for that, yet the state holds until the last dialog closes and then returns to
    // Menu, the state before.
    m->setState = true;
    m->Show();
    Post("after");
    EXPECT_EQ(StateManager::currentState(), State::Message);
    panel->OnConfirmClick();
    EXPECT_EQ(StateManager::currentState(), State::Message) << "the queued message keeps it";
    panel->OnConfirmClick();
    EXPECT_EQ(StateManager::currentState(), State::Menu);
}

TEST_F(MessagePanelTest, BackKeyOnAnEmptyStackAsksToQuitOncePerPressAndCancelKeepsTheGame) {
    panel->SetHideOnBackClick(false); // the dialog itself off the stack: presses reach the registry
    PressBack();
    ASSERT_EQ(CurrentTitle(), "Exit Quillrun?");
    EXPECT_EQ(panel->current()->format, MessageFormat::Confirm);
    EXPECT_EQ(panel->current()->content, "Are you sure you want to exit the game?");
    // More presses while the confirmation is up must not queue further copies. The cancel below
    // has to reset the registry's flag, or the next press would be ignored.
    PressBack();
    PressBack();
    EXPECT_TRUE(panel->queue().empty()) << "one confirmation until it is cancelled";
    panel->OnCancelClick();
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(Engine::isQuitRequested());
    EXPECT_FALSE(manager->isQuitGameConfirmShown());
    PressBack();
    EXPECT_EQ(CurrentTitle(), "Exit Quillrun?") << "asks again after a cancel";

    // With the dialog on the stack the next press cancels it.
    panel->SetHideOnBackClick(true);
    // Closes the confirmation left open by the press above, so the next press starts from an empty
    // stack. After that, one press opens the dialog and a second one cancels it without quitting.
    panel->OnCancelClick();
    PressBack();
    ASSERT_TRUE(panel->isShown());
    PressBack();
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(Engine::isQuitRequested());
    PressBack();
    panel->OnConfirmClick();
    EXPECT_TRUE(Engine::isQuitRequested());
}

TEST_F(MessagePanelTest, PresentsThePlatformsTwoButtonAlerts) {
    // Starts at -1 so that a callback that never ran can't be mistaken for a button index. The
    // alert appears in the confirm layout, and its second button, on the cancel side, answers 1.
    int answer = -1;
    NativeAlert alert;
    alert.title = "Rate us";
    alert.message = "Enjoying the game?";
    alert.firstButton = "Yes";
    alert.secondButton = "Later";
    alert.onClosed = [&](int i) { answer = i; };
    NativeServices::ShowAlert(alert);
    ASSERT_EQ(CurrentTitle(), "Rate us");
    EXPECT_EQ(panel->_confirmCancelButtonLabel->text, "Later");
    panel->OnCancelClick();
    EXPECT_EQ(answer, 1);
}

TEST_F(MessagePanelTest, TextFormOfAMessage) {
    auto m = Make(MessageFormat::Decision, "T");
    m->content = "C";
    // An empty function still counts as set and prints as callback, while unset ones print as
    // null. The text is compared exactly, so a new field in the output needs a change here too.
    m->confirmCallback = [] {};
    EXPECT_EQ(m->ToString(),
              "[Message: format=Decision, title=T, content=C, confirmButtonText=, cancelButtonText=, "
              "extraButtonText=, iconSpriteName=, confirmCallback=callback, cancelCallback=null, extraCallback=null, "
              "cost=null, buyingItemType=Money, buyingShopDataList=null, shopData=null, showOnEnableOnly=False, "
              "isBackgroundHideDisabled=False]");
}

} // namespace
} // namespace uitest
