#pragma once
// Touch input over the engine's touches:
//   TouchInputManager  - a per-frame cache of touches by finger id where a consumer
//                        can reserve a finger (reserved fingers reach no screen area
//                        and no query for unreserved touches), plus simple gestures
//                        read straight from this frame's touches.
//   ScreenAreaControl  - base of components that own a viewport rectangle and track
//                        the unreserved fingers inside it.
//   ScreenAreaTapInput - raises events for fingers in its area whose tap count is
//                        within a range, every frame they stay.
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane::InputSystem {

class TouchInputManager : public Singleton<TouchInputManager> {
public:
    // --- the cache (through the instance) ----------------------------------------
    static bool GetCachedTouch(int fingerId, engine::Touch& touch);
    static std::vector<engine::Touch> GetUnreservedTouches();
    // A read-only view: reservations go through ReserveTouch and UnReserveTouch.
    static const std::vector<int>& GetUnReservedFingerIDs();
    // -1 when the finger has no cached record.
    static int ReserveTouch(int fingerId);
    static int ReserveTouch(const engine::Touch& touch);
    static void UnReserveTouch(int fingerId);
    // The key when it is reserved, else -1.
    static int GetReservedTouch(int reserveKey);

    // --- gestures of this frame's touches (the cache is not used) ----------------
    static bool GetSingleTouchDown();
    static bool GetSingleTouch();
    static bool GetSingleTouchUp();
    // Pixels the two fingers came closer since the last frame (negative: spread).
    static float GetPinchGesture();
    // The mean of two fingers' moves when they move alike, else (0, 0).
    static engine::Vector2 GetTwoFingerDrag();
    static bool GetMultiTap(int tapAmount);
    static engine::Vector2 ConvertFromPixelToViewport(engine::Vector2 pixels);
    // Divided by the larger of the screen's width and height.
    static float ConvertFromPixelToViewport(float pixels);

    const std::vector<int>& activeFingerIDs() const { return activeFingerIDs_; }
    const std::vector<int>& reservedFingerIDs() const { return reservedFingerIDs_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Register(const engine::Touch& touch);
    void Unregister(int fingerId);
    void Unreserve(int fingerId);
    int Reserve(const engine::Touch& touch);
    void ReleaseAll();

    std::vector<int> activeFingerIDs_;
    std::map<int, engine::Touch> activeTouches_;
    std::vector<int> unReservedFingerIDs_;
    std::vector<int> reservedFingerIDs_;
};

using StateChangedEvent = engine::Event<>;
using ButtonHeldEvent = engine::Event<bool>;
using AxisValueEvent = engine::Event<float>;
using intCountEvent = engine::Event<int>;

class ScreenAreaControl : public engine::Script {
public:
    engine::Vector2 viewportRegionMin{0.0f, 0.0f};
    engine::Vector2 viewportRegionMax{1.0f, 1.0f};
    const std::vector<int>& validTouchIDs() const { return validTouchIDs_; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("viewportRegionMin", viewportRegionMin);
        v.Field("viewportRegionMax", viewportRegionMax);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RegisterAllValidTouches();
    virtual void RegisterValidTouch(const engine::Touch& touch);
    virtual void UnRegisterValidTouch(int fingerId);
    virtual void ReleaseAllTouches();

    std::vector<int> validTouchIDs_;
};

class ScreenAreaTapInput : public ScreenAreaControl {
public:
    StateChangedEvent tapEvent;
    intCountEvent tapCountEvent;
    int minTapCount = -1;
    int maxTapCount = -1;

    void VisitFields(engine::FieldVisitor& v) {
        ScreenAreaControl::VisitFields(v);
        v.Field("minTapCount", minTapCount);
        v.Field("maxTapCount", maxTapCount);
    }

protected:
    void Update() override;
};

} // namespace Tolvane::InputSystem
