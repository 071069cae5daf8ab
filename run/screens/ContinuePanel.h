#pragma once
// The death screen: the revive offer (a rewarded video, coins whose price rises with
// each revive, or gems on the last revive allowed) behind a 4-second countdown that
// runs three times faster while the screen is held, then the game-over view whose
// restart and back end the run.
#include "engine/core/GameObject.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "run/screens/GameEndPanel.h"

namespace Quillrun {

class ContinuePanel : public GameEndPanel {
public:
    static constexpr float CONTINUE_TIMEOUT_DURATION = 4.0f;
    static constexpr float HELD_TIME_SCALE = 3.0f;

    // How a revive was paid; only coins are reported as a spend.
    enum class ReviveKind { Video, Coins, Gems };

    engine::Ref<engine::GameObject> _revivePanelGO;
    engine::Ref<engine::GameObject> _gameOverPanelGO;
    engine::Ref<engine::GameObject> _videoReviveButtonGO;
    engine::Ref<engine::GameObject> _coinReviveButtonGO;
    engine::Ref<engine::GameObject> _gemReviveButtonGO;
    engine::Ref<engine::GameObject> _currentCoinAmntGO;
    engine::Ref<engine::GameObject> _currentGemAmntGO;
    engine::Ref<engine::Text> _coinReviveCostText;
    engine::Ref<engine::Text> _gemReviveCostText;
    engine::Ref<engine::Text> _countdownText;
    engine::Ref<engine::Image> _countownFill;

    bool _countdownPaused = false;
    float _countdownTimeLeft = 0;

    static int usedReviveCount();
    static int currentCoinReviveCost();
    static int currentGemReviveCost();

    void Init() override;
    void Reset() override;
    void OnBackClick() override;
    void OnAdReviveClick();
    void OnCoinReviveClick();
    void OnGemReviveClick();
    void OnReviveSucceed(ReviveKind kind, int coinsPaid);
    void OnReviveFail();

    bool isReviveViewShown() const;
    bool isGameOverViewShown() const;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowGameOverView();
    // A payment's answer counts only for the offer that asked, while its view shows.
    template <class F> auto ForThisOffer(F f);
    engine::EventToken _died;
    int _offer = 0;
};

} // namespace Quillrun
