#pragma once
// MessagePanel: the one dialog screen. It listens to MessageManager, draws each
// message in the layout of its format, queues messages that arrive while one is up
// (the newest queued comes back first), runs the message's callbacks from its
// buttons and, when the last message closes, hides and raises onLastMessageShown.
// It also presents the platform's two-button alerts.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Text.h"
#include "ui/Message.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class MessagePanel : public SingletonPanel<MessagePanel> {
public:
    static inline engine::Event<> onLastMessageShown;

    static bool isInstanceShown();
    static MessagePtr currentMessage();

    void Init() override;
    void Reset() override;
    void OnBackClick() override { OnCancelClick(); }
    void Toggle(bool show) override;

    void OnConfirmClick();
    void OnCancelClick();
    void OnExtraClick();
    void OnInputChange(const std::string& text);
    void OnInputConfirmClick();
    void ActivateInputField();

    const std::vector<MessagePtr>& queue() const { return _messageStack; }
    const MessagePtr& current() const { return _currentMessage; }

    void VisitFields(engine::FieldVisitor& v);

    engine::Ref<engine::GameObject> _maskGO;
    bool _debugMode = false;

    engine::Ref<engine::GameObject> _noticePanelGO;
    engine::Ref<engine::Text> _noticeTitleLabel, _noticeContentLabel, _noticeConfirmButtonLabel;

    engine::Ref<engine::GameObject> _confirmPanelGO;
    engine::Ref<engine::Text> _confirmTitleLabel, _confirmContentLabel, _confirmExtraContentLabel,
        _confirmConfirmButtonLabel, _confirmCancelButtonLabel;
    engine::Ref<engine::Image> _confirmConfirmButtonImage;

    engine::Ref<engine::GameObject> _decisionPanelGO;
    engine::Ref<engine::Text> _decisionTitleLabel, _decisionContentLabel, _decisionExtraContentLabel,
        _decisionFirstChoiceButtonLabel, _decisionSecondChoiceButtonLabel, _decisionCancelButtonLabel;
    engine::Ref<engine::Image> _decisionFirstChoiceButtonImage;

    engine::Ref<engine::GameObject> _confirmPurchasePanelGO;
    engine::Ref<engine::Text> _confirmPurchaseTitleLabel, _confirmPurchaseDescriptionLabel;
    engine::Ref<engine::GameObject> _confirmPurchaseButtonGO;

    engine::Ref<engine::GameObject> _rewardPanelGO, _rewardCoinIconGO, _rewardGemIconGO, _rewardItemIconGO;
    engine::Ref<engine::Text> _rewardTitleLabel, _rewardContentLabel, _rewardCoinLabel, _rewardGemLabel;
    engine::Ref<engine::Image> _rewardItemImage;

    engine::Ref<engine::GameObject> _inputStringPanelGO;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _inputTitleLabel, _inputContentLabel, _inputConfirmButtonLabel;

private:
    void ShowMessage(MessagePtr message);
    void PushMessageStack(const MessagePtr& message);
    void PushMessageToFirst(const MessagePtr& message);
    void PopMessageStack();
    void ClearMessageStack();
    void FillLayout(const Message& m);
    void HideLayouts();
    void ToggleMask(bool doShow);
    void Tint(engine::Ref<engine::Image>& image, engine::Color& remembered, engine::Color wanted);
    void PlaceRewardItem(const RewardListItem& item);
    // Sets a label; a label the scene left unset is skipped with one error.
    void SetLabel(engine::Ref<engine::Text>& label, const std::string& text, const char* name);
    template <class F> void RunButton(F&& invoke, bool hasCallback);
    engine::Routine ActivateLater(engine::Ref<engine::GameObject> layout);
    engine::GameObject* LayoutFor(MessageFormat format) const;

    std::function<void()> _confirmAction, _cancelledAction, _extraAction;
    std::function<void(const std::string&)> _inputChangeAction, _inputConfirmAction;
    MessagePtr _currentMessage;
    std::vector<MessagePtr> _messageStack;
    engine::Color _confirmPrevConfirmButtonColor{0, 0, 0, 0};
    engine::Color _decisionPrevFirstChoiceButtonColor{0, 0, 0, 0};
    // Counts the closes that really hid the panel, so a click can tell whether its
    // callback already closed the dialog.
    int hideCount_ = 0;
    std::set<std::string> reportedMissing_;
    engine::EventTokenList busTokens_;
    bool presentsAlerts_ = false;
};

} // namespace Tolvane::UI
