#pragma once
// TestSDKScript: the SDK test scene's component. Each button makes one call of the
// publisher SDK's bridge with fixed test records, and every answer the SDK sends back
// is logged at error level as "OrlambPelluxPack.<callback>: <message>", so it stands
// out on a device's log.
#include <string>
#include <string_view>
#include <vector>

#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TestSDKScript : public engine::Script {
public:
    void Login();
    void Logout();
    void Submit();
    void Pay();
    void Exit();
    void InitAd();
    void ShowAd();
    void HideAd();

    // The records and texts the buttons send.
    static OrlambPelluxVTRoleInfo TestRole();
    static OrlambPelluxVTOrderInfo TestOrder(const std::string& callBackUrl);
    // {"banner": [], "reward": [{"unitID": id, "type": "2"}, ...]}.
    static std::string AdsJson(const std::vector<std::string>& rewardUnitIds);
    // The line logged for an answer; a login answer's session token is not shown.
    static std::string AnswerLine(std::string_view callback, const std::string& message);

protected:
    void Start() override;
    void OnDestroy() override { answers_.Clear(); }

private:
    // The first configured rewarded unit, or "" (logged) when none is configured.
    static std::string FirstRewardUnit();
    engine::EventTokenList answers_;
};
