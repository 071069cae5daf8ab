/*
 * Runs one dialog at a time from a current message and a stack of waiting ones. ShowMessage either
 * queues a message or makes it current, copies its callbacks and fills its layout; Toggle(true)
 * then switches on the mask and that layout. A button goes through RunButton, which runs the
 * callback, clears _currentMessage and calls Toggle(false). That call reads the shared state: with
 * no current message it posts the back of the stack, and with an empty stack it hides the panel
 * and reports the end. _currentMessage therefore has to be right before each Toggle.
 */
#include "ui/MessagePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/platform/NativeServices.h"
#include "services/input/CursorManager.h"
#include "services/localization/LocalizeUtils.h"
#include "services/state/StateManager.h"

// FillLayout schedules ActivateInputField by this name as a string, so a rename has to change both
// places.
ENGINE_REGISTER_TYPE(Tolvane::UI::MessagePanel, "Tolvane.UI.MessagePanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnConfirmClick), ENGINE_METHOD(OnCancelClick), ENGINE_METHOD(OnExtraClick),
                     ENGINE_METHOD(OnInputConfirmClick), ENGINE_METHOD(ActivateInputField))

namespace Tolvane::UI {

namespace {
using StateManagement::State;
using StateManagement::StateManager;

std::string Or(const std::string& s, const char* fallback) { return s.empty() ? std::string(fallback) : s; }
// The fallback is a term as well: an empty term with the fallback "Cancel" looks up "Cancel" in
// the button category, so default captions are localised like given ones.
std::string ButtonText(const std::string& term, const char* fallback) {
    return LocalizeUtils::Get(TermCategory::Button, Or(term, fallback));
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
} // namespace

void MessagePanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_maskGO", _maskGO);
    v.Field("_debugMode", _debugMode);
    v.Field("_noticePanelGO", _noticePanelGO);
    v.Field("_noticeTitleLabel", _noticeTitleLabel);
    v.Field("_noticeContentLabel", _noticeContentLabel);
    v.Field("_noticeConfirmButtonLabel", _noticeConfirmButtonLabel);
    v.Field("_confirmPanelGO", _confirmPanelGO);
    v.Field("_confirmTitleLabel", _confirmTitleLabel);
    v.Field("_confirmContentLabel", _confirmContentLabel);
    v.Field("_confirmExtraContentLabel", _confirmExtraContentLabel);
    v.Field("_confirmConfirmButtonLabel", _confirmConfirmButtonLabel);
    v.Field("_confirmCancelButtonLabel", _confirmCancelButtonLabel);
    v.Field("_confirmConfirmButtonImage", _confirmConfirmButtonImage);
    v.Field("_decisionPanelGO", _decisionPanelGO);
    v.Field("_decisionTitleLabel", _decisionTitleLabel);
    v.Field("_decisionContentLabel", _decisionContentLabel);
    v.Field("_decisionExtraContentLabel", _decisionExtraContentLabel);
    v.Field("_decisionFirstChoiceButtonLabel", _decisionFirstChoiceButtonLabel);
    v.Field("_decisionSecondChoiceButtonLabel", _decisionSecondChoiceButtonLabel);
    v.Field("_decisionCancelButtonLabel", _decisionCancelButtonLabel);
    v.Field("_decisionFirstChoiceButtonImage", _decisionFirstChoiceButtonImage);
    v.Field("_confirmPurchasePanelGO", _confirmPurchasePanelGO);
    v.Field("_confirmPurchaseTitleLabel", _confirmPurchaseTitleLabel);
    v.Field("_confirmPurchaseDescriptionLabel", _confirmPurchaseDescriptionLabel);
    v.Field("_confirmPurchaseButtonGO", _confirmPurchaseButtonGO);
    v.Field("_rewardPanelGO", _rewardPanelGO);
    v.Field("_rewardCoinIconGO", _rewardCoinIconGO);
    v.Field("_rewardGemIconGO", _rewardGemIconGO);
    v.Field("_rewardItemIconGO", _rewardItemIconGO);
    v.Field("_rewardTitleLabel", _rewardTitleLabel);
    v.Field("_rewardContentLabel", _rewardContentLabel);
    v.Field("_rewardCoinLabel", _rewardCoinLabel);
    v.Field("_rewardGemLabel", _rewardGemLabel);
    v.Field("_rewardItemImage", _rewardItemImage);
    v.Field("_inputStringPanelGO", _inputStringPanelGO);
    v.Field("_inputField", _inputField);
    v.Field("_inputTitleLabel", _inputTitleLabel);
    v.Field("_inputContentLabel", _inputContentLabel);
    v.Field("_inputConfirmButtonLabel", _inputConfirmButtonLabel);
}

bool MessagePanel::isInstanceShown() {
    if (!instanceExists()) return false;
    return instance()->gameObject()->activeSelf();
}

MessagePtr MessagePanel::currentMessage() {
    MessagePanel* p = instance();
    return p ? p->_currentMessage : nullptr;
}

void MessagePanel::Init() {
    SingletonPanel<MessagePanel>::Init();
    // Old subscriptions go first, so a second Init does not make each message arrive twice.
    busTokens_.Clear();
    const engine::Ref<MessagePanel> self(this);
    busTokens_ += MessageManager::messageShown.Subscribe([self](MessagePtr m) {
        if (MessagePanel* p = self.Get()) p->ShowMessage(std::move(m));
    });
    busTokens_ += MessageManager::messageInsertedToFirst.Subscribe([self](MessagePtr m) {
        if (MessagePanel* p = self.Get()) p->PushMessageToFirst(m);
    });
    busTokens_ += MessageManager::messagePushedToLast.Subscribe([self](MessagePtr m) {
        if (MessagePanel* p = self.Get()) p->PushMessageStack(m);
    });
    busTokens_ += MessageManager::lastMessageCancelled.Subscribe([self] {
        if (MessagePanel* p = self.Get()) p->PopMessageStack();
    });
    busTokens_ += MessageManager::messageStackCleared.Subscribe([self] {
        if (MessagePanel* p = self.Get()) p->ClearMessageStack();
    });
    // Showing the last message works as a press of cancel: the current dialog's cancel callback
    // runs, and closing it brings up the newest queued message.
    busTokens_ += MessageManager::lastMessageShown.Subscribe([self] {
        if (MessagePanel* p = self.Get()) p->OnBackClick();
    });
    // The platform's two-button alerts become Confirm dialogs: first button confirms.
    engine::NativeServices::SetAlertPresenter([self](engine::NativeAlert alert) {
        if (!self.Get()) return;
        auto m = std::make_shared<Message>();
        m->format = MessageFormat::Confirm;
        m->title = alert.title;
        m->content = alert.message;
        m->confirmButtonText = alert.firstButton;
        m->cancelButtonText = alert.secondButton;
        // Both button callbacks share this one function, and the exchange empties it before the
        // call. The alert is thus answered at most once, with 0 for the first button or 1 for the
        // second. Separate copies could each answer.
        auto closed = std::make_shared<std::function<void(int)>>(std::move(alert.onClosed));
        m->confirmCallback = [closed] {
            if (*closed) std::exchange(*closed, nullptr)(0);
        };
        m->cancelCallback = [closed] {
            if (*closed) std::exchange(*closed, nullptr)(1);
        };
        MessageManager::Show(std::move(m));
    });
    presentsAlerts_ = true;
    if (engine::InputField* f = _inputField.Get())
        busTokens_ += f->onValueChanged.Subscribe([self](std::string text) {
            if (MessagePanel* p = self.Get()) p->OnInputChange(text);
        });
}

void MessagePanel::Reset() {
    busTokens_.Clear();
    // The presenter is global, so it is removed only if this panel's Init set it. A second Reset
    // leaves alone a presenter that another owner has set since.
    if (presentsAlerts_) engine::NativeServices::SetAlertPresenter(nullptr);
    presentsAlerts_ = false;
    Panel::Reset();
}

void MessagePanel::ShowMessage(MessagePtr message) {
    if (!message) return;
    if (_debugMode)
        engine::Log::Info("MessagePanel:Show - message={0}, _previousMessages.Count={1}", message->ToString(),
                          static_cast<int>(_messageStack.size()));
    CursorManager::LockCursor(false);
    // An open dialog normally stays and the new message waits. The new one takes over only if the
    // open one is a QuickShop or the newcomer has dontStackMessage; the open message then goes on
    // the stack and comes back later. With A up and B and C posted, the stack is [B, C], so
    // closing A shows C, then B.
    if (_currentMessage) {
        if (_currentMessage->format == MessageFormat::QuickShop || message->dontStackMessage) {
            PushMessageStack(_currentMessage);
        } else {
            PushMessageStack(message);
            return;
        }
    }
    // The callbacks are copied when the message goes up, so changing them on the Message
    // afterwards has no effect on the open dialog.
    _confirmAction = message->confirmCallback;
    _extraAction = message->extraCallback;
    _cancelledAction = message->cancelCallback;
    _inputChangeAction = message->inputChangeCallback;
    _inputConfirmAction = message->inputConfirmCallback;
    // This must be set before Toggle(true) runs, because Toggle picks the layout, the mask and the
    // app state from the current message.
    _currentMessage = message;
    FillLayout(*message);
    Show();
}

void MessagePanel::SetLabel(engine::Ref<engine::Text>& label, const std::string& text, const char* name) {
    if (engine::Text* t = label.Get()) {
        t->text = text;
        return;
    }
    // The insert succeeds only for a name not yet in the set, so a missing label is logged once
    // per panel and not with each message.
    if (reportedMissing_.insert(name).second)
        engine::Log::Error("MessagePanel:SetLabel - {0} is not set in the scene; the text is skipped.", name);
}

void MessagePanel::Tint(engine::Ref<engine::Image>& image, engine::Color& remembered, engine::Color wanted) {
    engine::Image* img = image.Get();
    if (!img) return;
    const engine::Color none{0, 0, 0, 0};
    // The button's own colour is saved before the first repaint. If a white button is painted red
    // for one message, the next message with no colour paints it white again; without the saved
    // value it would stay red.
    if (remembered == none) remembered = img->color;
    img->color = wanted == none ? remembered : wanted;
}

void MessagePanel::PlaceRewardItem(const RewardListItem& item) {
    auto showAmount = [this, &item](engine::Ref<engine::Text>& label, const char* name) {
        SetLabel(label, std::to_string(item.amount), name);
        // Amounts become visible through the label's parent object, since FillLayout has switched
        // the reward icons off beforehand.
        if (engine::Text* t = label.Get(); t && t->transform()->parent())
            t->transform()->parent()->gameObject()->SetActive(true);
    };
    if (item.itemType == 1) {
        showAmount(_rewardCoinLabel, "_rewardCoinLabel");
    } else if (item.itemType == 2) {
        showAmount(_rewardGemLabel, "_rewardGemLabel");
    } else {
        // An empty path or a sprite that fails to load hides the icon object. As there is one icon
        // slot, such an entry also removes the icon placed by an entry before it.
        engine::Sprite* sprite =
            item.iconSprite.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(item.iconSprite);
        SetActive(_rewardItemIconGO, sprite != nullptr);
        if (engine::Image* image = _rewardItemImage.Get()) image->sprite = sprite;
    }
}

void MessagePanel::FillLayout(const Message& m) {
    switch (m.format) {
    case MessageFormat::Notice:
        SetLabel(_noticeTitleLabel, m.title, "_noticeTitleLabel");
        SetLabel(_noticeContentLabel, m.content, "_noticeContentLabel");
        SetLabel(_noticeConfirmButtonLabel, ButtonText(m.confirmButtonText, "OK"), "_noticeConfirmButtonLabel");
        break;
    case MessageFormat::Confirm:
        SetLabel(_confirmTitleLabel, m.title, "_confirmTitleLabel");
        SetLabel(_confirmContentLabel, m.content, "_confirmContentLabel");
        SetLabel(_confirmExtraContentLabel, m.extraContent, "_confirmExtraContentLabel");
        // The label is switched off when there is no extra text, and on again for the next message
        // that has some.
        if (engine::Text* t = _confirmExtraContentLabel.Get()) t->gameObject()->SetActive(!m.extraContent.empty());
        SetLabel(_confirmConfirmButtonLabel, ButtonText(m.confirmButtonText, "OK"), "_confirmConfirmButtonLabel");
        SetLabel(_confirmCancelButtonLabel, ButtonText(m.cancelButtonText, "Cancel"), "_confirmCancelButtonLabel");
        Tint(_confirmConfirmButtonImage, _confirmPrevConfirmButtonColor, m.confirmButtonColor);
        break;
    case MessageFormat::Decision:
        SetLabel(_decisionTitleLabel, m.title, "_decisionTitleLabel");
        SetLabel(_decisionContentLabel, m.content, "_decisionContentLabel");
        SetLabel(_decisionExtraContentLabel, m.extraContent, "_decisionExtraContentLabel");
        SetLabel(_decisionFirstChoiceButtonLabel, ButtonText(m.confirmButtonText, "OK"),
                 "_decisionFirstChoiceButtonLabel");
        SetLabel(_decisionSecondChoiceButtonLabel, ButtonText(m.extraButtonText, "Other"),
                 "_decisionSecondChoiceButtonLabel");
        SetLabel(_decisionCancelButtonLabel, ButtonText(m.cancelButtonText, "Cancel"), "_decisionCancelButtonLabel");
        Tint(_decisionFirstChoiceButtonImage, _decisionPrevFirstChoiceButtonColor, m.confirmButtonColor);
        break;
    case MessageFormat::ConfirmPurchase:
        SetLabel(_confirmPurchaseTitleLabel, m.title, "_confirmPurchaseTitleLabel");
        SetLabel(_confirmPurchaseDescriptionLabel, m.content, "_confirmPurchaseDescriptionLabel");
        if (engine::GameObject* b = _confirmPurchaseButtonGO.Get()) {
            engine::Vector3 p = b->transform()->localPosition();
            // The confirm button is centred at x 0 when it stands alone and moves to 110 when the
            // message has an extra button text. Its y and z stay as the scene set them.
            p.x = m.extraButtonText.empty() ? 0.0f : 110.0f;
            b->transform()->SetLocalPosition(p);
        }
        break;
    case MessageFormat::Reward:
        SetLabel(_rewardTitleLabel, m.title.empty() ? LocalizeUtils::Get(TermCategory::Ending, "Reward") : m.title,
                 "_rewardTitleLabel");
        SetLabel(_rewardContentLabel,
                 m.content.empty() ? LocalizeUtils::Get(TermCategory::Shop, "Received:") : m.content,
                 "_rewardContentLabel");
        // The layout is reused, so the icons of the previous reward are cleared before this
        // message switches on its own.
        SetActive(_rewardCoinIconGO, false);
        SetActive(_rewardGemIconGO, false);
        SetActive(_rewardItemIconGO, false);
        if (m.rewardCoins > 0) PlaceRewardItem({1, m.rewardCoins, {}});
        if (m.rewardGems > 0) PlaceRewardItem({2, m.rewardGems, {}});
        // Later entries overwrite and do not add up: rewardCoins 50 followed by a list entry of 20
        // coins shows 20, not 70.
        for (const RewardListItem& item : m.rewardItemList) PlaceRewardItem(item);
        if (m.rewardItem) PlaceRewardItem(*m.rewardItem);
        break;
    case MessageFormat::Input:
        SetLabel(_inputTitleLabel, m.title, "_inputTitleLabel");
        SetLabel(_inputContentLabel, m.content, "_inputContentLabel");
        if (engine::InputField* f = _inputField.Get()) {
            f->SetText(m.inputString);
            if (auto* ph = dynamic_cast<engine::Text*>(f->placeholder.Get()))
                ph->text = LocalizeUtils::Get(TermCategory::Message, m.inputPlaceholderString.value_or("Enter here"));
            InputFieldUtils::SetValidationData(*f, m.inputValidationData ? &*m.inputValidationData : nullptr);
        } else if (reportedMissing_.insert("_inputField").second) {
            engine::Log::Error("MessagePanel:SetLabel - {0} is not set in the scene; the text is skipped.",
                               "_inputField");
        }
        SetLabel(_inputConfirmButtonLabel, ButtonText(m.confirmButtonText, "Enter"), "_inputConfirmButtonLabel");
        // The field cannot take the focus yet, because its layout is still off at this point and
        // ActivateLater switches it on only after a wait. The delay leaves time for that.
        Invoke("ActivateInputField", 0.1f);
        break;
    default: break;
    }
}

void MessagePanel::ActivateInputField() {
    if (engine::InputField* f = _inputField.Get()) f->ActivateInputField();
}

void MessagePanel::ToggleMask(bool doShow) {
    // Without a mask in the scene the panel's own object takes the role. HideLayouts then switches
    // the whole panel off, and Toggle(true) switches it on again.
    if (!_maskGO.Get()) _maskGO = gameObject();
    SetActive(_maskGO, doShow);
}

void MessagePanel::HideLayouts() {
    // Everything goes off here whatever the format, so a change of format never leaves two layouts
    // on screen.
    ToggleMask(false);
    for (auto* go : {&_confirmPurchasePanelGO, &_decisionPanelGO, &_confirmPanelGO, &_noticePanelGO, &_rewardPanelGO,
                     &_inputStringPanelGO})
        SetActive(*go, false);
}

engine::GameObject* MessagePanel::LayoutFor(MessageFormat format) const {
    switch (format) {
    case MessageFormat::Confirm: return _confirmPanelGO.Get();
    case MessageFormat::Decision: return _decisionPanelGO.Get();
    case MessageFormat::ConfirmPurchase: return _confirmPurchasePanelGO.Get();
    case MessageFormat::Reward: return _rewardPanelGO.Get();
    case MessageFormat::Input: return _inputStringPanelGO.Get();
    // Notice is also the layout of formats without a case above. The result is null if the scene
    // left the reference unset, and Toggle then shows the mask with no layout.
    default: return _noticePanelGO.Get();
    }
}

engine::Routine MessagePanel::ActivateLater(engine::Ref<engine::GameObject> layout) {
    co_yield nullptr;
    // The layout is held by a Ref and looked up after the wait, as it may have been destroyed in
    // the meantime.
    if (engine::GameObject* g = layout.Get()) g->SetActive(true);
}

void MessagePanel::Toggle(bool show) {
    // All layouts go off first in both directions, so a show starts from a blank dialog.
    HideLayouts();
    if (show) {
        Panel::Toggle(true);
        const bool quickShop = _currentMessage && _currentMessage->format == MessageFormat::QuickShop;
        if (!quickShop) ToggleMask(true);
        if (_currentMessage && !quickShop)
            if (engine::GameObject* layout = LayoutFor(_currentMessage->format))
                StartRoutine(ActivateLater(engine::Ref<engine::GameObject>(layout)));
        if (_currentMessage && _currentMessage->setState) StateManager::Set(State::Message);
        return;
    }
    // A hide while a message is still current only hides the panel: the message stays current and
    // the stack is not touched. Callers that want the next message must clear _currentMessage
    // first, as RunButton does.
    if (_currentMessage) {
        Panel::Toggle(false);
        ++hideCount_;
    } else if (!_messageStack.empty()) {
        // The message leaves the stack before it is posted, so it is not queued and on screen at
        // once. With no current message, ShowMessage displays it instead of queueing it again. The
        // return skips the state change below, so the app state stays put between two queued
        // dialogs.
        MessagePtr next = _messageStack.back();
        _messageStack.pop_back();
        MessageManager::Show(std::move(next));
        return;
    } else {
        Panel::Toggle(false);
        ++hideCount_;
        onLastMessageShown.Raise();
    }
    if (StateManager::Compare(State::Message)) StateManager::SetAsLast();
}

template <class F> void MessagePanel::RunButton(F&& invoke, bool hasCallback) {
    // Holding the shared pointer keeps the old message alive through the callback, so a new
    // message cannot reuse its address and pass for the same one. The hide count tells a callback
    // that closed the panel from one that only cleared the message.
    const MessagePtr remembered = _currentMessage;
    const int hides = hideCount_;
    if (hasCallback) {
        HideLayouts();
        invoke();
        // If A's callback posts an ordinary B, A is still current, so B is queued; the code below
        // then clears A and Toggle brings B up. If B has dontStackMessage it is already current
        // here, and the return leaves it open. After a ClearMessageStack the count has risen, so
        // the panel is not hidden, nor its end reported, a second time.
        if (_currentMessage != remembered) {
            // The callback put another message up or closed this one. A close that
            // left the dialog up but empty (the current message cancelled) still
            // brings the next queued message or hides the panel.
            if (!_currentMessage && hideCount_ == hides) Toggle(false);
            return;
        }
    }
    _currentMessage.reset();
    Toggle(false);
}

void MessagePanel::OnConfirmClick() {
    // The callback runs from a copy, because it may show another message or clear the stack, and
    // both overwrite _confirmAction while it is still running. The other buttons do the same.
    auto cb = _confirmAction;
    RunButton([&] { cb(); }, static_cast<bool>(cb));
}
void MessagePanel::OnCancelClick() {
    auto cb = _cancelledAction;
    RunButton([&] { cb(); }, static_cast<bool>(cb));
}
void MessagePanel::OnExtraClick() {
    auto cb = _extraAction;
    RunButton([&] { cb(); }, static_cast<bool>(cb));
}
void MessagePanel::OnInputChange(const std::string& text) {
    if (_inputChangeAction) _inputChangeAction(text);
}
void MessagePanel::OnInputConfirmClick() {
    auto cb = _inputConfirmAction;
    // The text is taken before RunButton hides the layout and runs the callback, which may open
    // another input dialog and refill the field. Without a field the callback gets an empty
    // string.
    const std::string text = _inputField.Get() ? _inputField.Get()->text() : std::string();
    RunButton([&] { cb(text); }, static_cast<bool>(cb));
}

void MessagePanel::PushMessageStack(const MessagePtr& message) {
    if (!message) return;
    // Removing the message first keeps it from being queued twice and makes it the newest: pushing
    // A onto [A, B] gives [B, A].
    std::erase(_messageStack, message);
    _messageStack.push_back(message);
}

void MessagePanel::PushMessageToFirst(const MessagePtr& message) {
    // The front is the far end of the queue, since Toggle takes from the back: putting C in front
    // of [A, B] shows B, A and then C. An entry already queued is not removed here.
    if (message) _messageStack.insert(_messageStack.begin(), message);
}

void MessagePanel::PopMessageStack() {
    if (_messageStack.empty()) return;
    // The first entry of the last message goes, as a list removal by value would.
    _messageStack.erase(std::find(_messageStack.begin(), _messageStack.end(), _messageStack.back()));
    // Nothing is hidden here. The dialog stays up without a message until the next Toggle(false),
    // which RunButton makes itself when a callback led here. With an empty stack the early return
    // also keeps the current message.
    _currentMessage.reset();
}

void MessagePanel::ClearMessageStack() {
    // The stack and the current message must both be empty before Toggle(false), or it would post
    // the next message or skip onLastMessageShown. The dropped messages' callbacks are not run.
    _messageStack.clear();
    _currentMessage.reset();
    _confirmAction = nullptr;
    _cancelledAction = nullptr;
    _extraAction = nullptr;
    Toggle(false);
}

} // namespace Tolvane::UI
