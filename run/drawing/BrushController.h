#pragma once
// The player's only control: one pointer becomes one stroke. A press starts a
// stroke at the pointer (wiping the old one), dragging pulls the stroke's tip
// after it with smoothing, and drawing spends ink by the tip's speed; ink comes
// back while no pointer is down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "run/drawing/TrailRendererWith2DCollider.h"

namespace Quillrun {

class BrushController : public engine::Script {
public:
    static inline engine::Event<int> valueUpdated;
    static inline engine::Event<bool> inputDetected;
    static inline float inkRegenMultiplier = 1;
    static inline float maxInkMultiplier = 1;
    static inline engine::Ref<BrushController> instance;
    static inline float _currentInk = 0;

    engine::Ref<engine::Transform> trailTF;
    float smoothTime = 0.3f;
    engine::Ref<TrailRendererWith2DCollider> trail2D;
    engine::Vector3 _velocity;
    engine::Vector2 _targetMousePosition;
    bool _isInking = false;
    bool _infiniteInk = false;

    static float _totalInk();
    // The meter's percentage: ink over capacity, rounded half to even; 0 for no capacity.
    static int InkPercentage(float ink, float total);

    void RefillInk() { _currentInk = _totalInk(); }
    void RegainInk();
    void ToggleBrush(bool on);
    void ToggleInfiniteInk(bool on) { _infiniteInk = on; }
    bool isInking() const { return _isInking; }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartStroke(engine::Vector2 screen);
    void ContinueStroke(engine::Vector2 screen);
    void RefreshMeter();
    engine::EventToken _completedToken;
};

} // namespace Quillrun
