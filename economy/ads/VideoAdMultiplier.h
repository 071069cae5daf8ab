#pragma once
// The video multiplier offer: a feature about to grant coins (and maybe gems)
// shows an offer, and the one panel lets the player collect the amounts as
// they are or watch a video to multiply them first. An offer settles once:
// through `onComplete` when set (the caller grants), else by granting the
// coins and gems itself with `eventName` as the source. Shown with no panel
// listening, it settles at once with the plain amounts.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class VideoAdMultiplierSettings : public ScriptableObjectSingleton<VideoAdMultiplierSettings> {
public:
    int raiseCoinThreshold = 500;
    void VisitFields(engine::FieldVisitor& v) { v.Field("raiseCoinThreshold", raiseCoinThreshold); }
};

class VideoAdMultiplier : public std::enable_shared_from_this<VideoAdMultiplier> {
public:
    int coinAmount = 0;
    int gemAmount = 0;
    bool showMultiplierButton = true;
    std::function<void(int coins, bool multiplied)> onComplete;
    float adMultiplier = 2.0f;
    bool raiseIfBelowThreshold = false;
    std::string eventName;

    static inline engine::Event<std::shared_ptr<VideoAdMultiplier>> shown;

    bool needsToRaise() const;
    int multipliedCoinAmount() const;
    int multipliedGemAmount() const;

    // Hands the offer to the panel (it must be owned by a shared_ptr), or settles it
    // at once when no panel listens.
    void Show();
    // Pays the offer out, multiplied or not; later calls do nothing.
    void Settle(bool multiplied);
    bool isSettled() const { return _settled; }

private:
    bool _settled = false;
};

} // namespace Tolvane
