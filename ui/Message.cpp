/*
 * Routes dialog requests from the code that posts them to whoever subscribes to the static events.
 * Message::Show turns the object into a shared pointer and hands it to MessageManager, which
 * raises it at once or parks it in one static slot that OnUIEnabled empties. The stack calls at
 * the end are plain relays and park nothing.
 */
#include "ui/Message.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Tolvane::UI {

void Message::Show() {
    // The lock gives null when no shared_ptr owns the message, for example one on the stack.
    MessagePtr self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("Message:Show - a message must be made with make_shared to be posted, title={0}", title);
        return;
    }
    MessageManager::Show(std::move(self));
}

std::string Message::ToString() const {
    auto set = [](bool b) { return std::string(b ? "True" : "False"); };
    auto cb = [](bool b) { return std::string(b ? "callback" : "null"); };
    return engine::Format("[Message: format={0}, title={1}, content={2}, confirmButtonText={3}, cancelButtonText={4}, "
                          "extraButtonText={5}, iconSpriteName={6}, confirmCallback={7}, cancelCallback={8}, "
                          "extraCallback={9}, cost={10}, buyingItemType={11}, buyingShopDataList={12}, shopData={13}, "
                          "showOnEnableOnly={14}, isBackgroundHideDisabled={15}]",
                          std::string(engine::EnumName(format)), title, content, confirmButtonText, cancelButtonText,
                          extraButtonText, iconSpriteName, cb(static_cast<bool>(confirmCallback)),
                          cb(static_cast<bool>(cancelCallback)), cb(static_cast<bool>(extraCallback)),
                          std::string("null"), std::string("Money"), std::string("null"), std::string("null"),
                          set(showOnEnableOnly), set(isBackgroundHideDisabled));
}

void MessageManager::Show(MessagePtr message) {
    if (!message) return;
    // With no listener, or with showOnEnableOnly set, the message is parked instead. There is one
    // slot, so a second parked message replaces the first.
    if (messageShown.HasSubscribers() && !message->showOnEnableOnly) {
        messageShown.Raise(std::move(message));
        return;
    }
    _messageOnEnable = std::move(message);
}

void MessageManager::OnUIEnabled() {
    if (!_messageOnEnable) return;
    // The slot is emptied before the raise, so a listener can park a new message without losing
    // it. The raise bypasses Show, which would park a showOnEnableOnly message again.
    MessagePtr pending = std::move(_messageOnEnable);
    _messageOnEnable.reset();
    if (messageShown.HasSubscribers()) messageShown.Raise(std::move(pending));
}

void MessageManager::StackMessageToFirst(MessagePtr message) { messageInsertedToFirst.Raise(std::move(message)); }
void MessageManager::PushMessageToStack(MessagePtr message) { messagePushedToLast.Raise(std::move(message)); }
void MessageManager::ShowLastMessage() { lastMessageShown.Raise(); }
void MessageManager::CancelLastMessage() { lastMessageCancelled.Raise(); }
void MessageManager::ClearMessageStack() { messageStackCleared.Raise(); }

} // namespace Tolvane::UI
