#pragma once
// Message: a dialog request that any feature fills in and posts with Show.
// MessageManager relays it over static events to the one dialog panel that
// listens; a message posted while none listens waits as the single pending one
// until OnUIEnabled.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "engine/math/Color.h"
#include "ui/InputFieldUtils.h"

namespace Tolvane::UI {

enum class MessageFormat {
    Notice = 0,
    Confirm = 1,
    Decision = 2,
    ConfirmPurchase = 3,
    QuickShop = 4,
    Reward = 5,
    Input = 6,
    ResourceConfirm = 7
};
ENGINE_ENUM(MessageFormat, "Tolvane.UI.MessageFormat", Notice, Confirm, Decision, ConfirmPurchase, QuickShop, Reward,
            Input, ResourceConfirm)

// One thing a Reward dialog lists: what the poster's item shows, without the
// dialogs knowing items. Kind 1 (coins) and 2 (gems) show as amounts, any other
// kind as its icon.
struct RewardListItem {
    int itemType = 0;
    int amount = 0;
    // Resource path of the icon sprite; empty shows none.
    std::string iconSprite;
};

class Message : public std::enable_shared_from_this<Message> {
public:
    MessageFormat format = MessageFormat::Notice;
    std::string title;
    std::string content;
    std::string extraContent;
    // Localisation terms of the button category; empty takes the layout's default.
    std::string confirmButtonText;
    std::string cancelButtonText;
    std::string extraButtonText;
    // (0, 0, 0, 0) keeps the button's own colour.
    engine::Color confirmButtonColor{0, 0, 0, 0};
    engine::Color cancelButtonColor{0, 0, 0, 0};
    std::string iconSpriteName;
    std::string inputString;
    // Placeholder term of the input field; unset means "Enter here".
    std::optional<std::string> inputPlaceholderString;
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;
    std::function<void()> extraCallback;
    std::function<void()> quickShopSuccessCallback;
    std::function<void(const std::string&)> inputChangeCallback;
    std::function<void(const std::string&)> inputConfirmCallback;
    // Reward layout: the coin and gem amounts shown (0 hides them).
    int rewardCoins = 0;
    int rewardGems = 0;
    // Placed after the amounts above, in order, then rewardItem; a later coin, gem
    // or icon entry overwrites an earlier one.
    std::vector<RewardListItem> rewardItemList;
    std::optional<RewardListItem> rewardItem;
    // The missing price of a QuickShop message (its kind and amount).
    std::optional<RewardListItem> cost;
    std::optional<InputFieldValidationData> inputValidationData;
    bool showOnEnableOnly = false;
    bool isBackgroundHideDisabled = false;
    bool dontStackMessage = false;
    bool dontShowPreviousQuickShop = false;
    bool dontCloseOnFailed = false;
    // While up, the app state is Message; the final close restores the previous one.
    bool setState = false;

    // Posts this message; it must be owned by a shared_ptr (make_shared).
    void Show();
    std::string ToString() const;
};

using MessagePtr = std::shared_ptr<Message>;

class MessageManager {
public:
    static inline engine::Event<MessagePtr> messageShown;
    static inline engine::Event<MessagePtr> messagePushedToLast;
    static inline engine::Event<MessagePtr> messageInsertedToFirst;
    static inline engine::Event<> lastMessageShown;
    static inline engine::Event<> lastMessageCancelled;
    static inline engine::Event<> messageStackCleared;

    static void Show(MessagePtr message);
    static void OnUIEnabled();
    static void StackMessageToFirst(MessagePtr message);
    static void PushMessageToStack(MessagePtr message);
    static void ShowLastMessage();
    static void CancelLastMessage();
    static void ClearMessageStack();

    static const MessagePtr& pendingMessage() { return _messageOnEnable; }
    static void ResetForTests() { _messageOnEnable.reset(); }

private:
    static inline MessagePtr _messageOnEnable;
};

} // namespace Tolvane::UI
