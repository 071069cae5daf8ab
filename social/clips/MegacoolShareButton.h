#pragma once
// MegacoolShareButton: the replay panel's share button. The first press explains the
// referral reward once (its confirm shares); later presses share at once. A share the
// service reports completed within a minute of the press is thanked once.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane {

class MegacoolShareButton : public engine::Script {
public:
    static constexpr std::string_view PREFS_SHARE_HINT_SHOWN = "MegacoolShareHintShown";
    static constexpr std::string_view TEXT_SHARE_REWARD_HINT = "TEXT_SHARE_REWARD_HINT";
    static constexpr float THANKS_WINDOW = 60.0f;

    bool _showShareHints = true;
    float _lastShareTime = 0;
    void VisitFields(engine::FieldVisitor& v);

    void OnShareClick();
    void OnHintClick();
    void CheckShowShareSucceedHint();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowHint(bool shareOnConfirm);
    engine::EventTokenList _shareTokens;
};

// ShareAI: chooses between sharing a clip and a picture from factors that grow with
// each kind of share (kept in the preference store).
class ShareAI {
public:
    static constexpr std::string_view PREFS_GIF_SHARE_FACTOR = "ShareAIGIFFactor";
    static constexpr std::string_view PREFS_PNG_SHARE_FACTOR = "ShareAIPNGFactor";
    static bool shouldShowGifShare();
    static void SetGifShared();
    static void SetPngShared();
    static int gifShareFactor();
    static int pngShareFactor();
    static void ResetForTests();
};

} // namespace Tolvane
