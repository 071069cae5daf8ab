#pragma once
// The run's camera rig: the follow along x at a fixed height, and background
// layers that move with a fraction of the camera's movement, wrapping a
// repeating layer or putting a single sprite back ahead of the camera.
#include "engine/core/Component.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Quillrun {

class CameraFollow : public engine::Script {
public:
    static inline engine::Ref<CameraFollow> instance;

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _offset{15, 0, -10};
    float _smoothFactor = 0.1f;
    float maxY = 10;
    engine::Vector3 _velocity;
    // Scene setting: the view keeps at least this half width (world units), so a
    // narrow portrait screen still shows the character and the way ahead; 0 keeps
    // the camera's own size.
    float minHalfWidth = 0;

    void UpdateOffsetX(float x) { _offset.x = x; }
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Update() override;

private:
    void FitView();
    float _baseOrthographicSize = 0;
};

// Base of the background layers: follows a fraction of the main camera's movement
// after every frame.
class ParallaxLayer : public engine::Script {
public:
    // One after-frame step against the camera's position.
    virtual void Follow(engine::Vector3 cameraPosition) = 0;

protected:
    void Start() override;
    void LateUpdate() override;
    // Moves the layer by the camera's movement since the last step times the factors.
    void MoveWithCamera(engine::Vector3 cameraPosition, float factorX, float factorY);

private:
    engine::Ref<engine::Transform> cameraTransform;
    engine::Vector3 lastCameraPosition;
};

class ParallaxBackground : public ParallaxLayer {
public:
    engine::Vector2 parallaxEffectMultiplier{0.5f, 0.5f};
    bool infiniteHorizontal = true;
    bool infiniteVertical = false;
    // The layer's repeat size in world units (its texture size over pixels per unit).
    float textureUnitSizeX = 0;
    float textureUnitSizeY = 0;

    void Follow(engine::Vector3 cameraPosition) override;
    void VisitFields(engine::FieldVisitor& v);
};

class ParallaxSingleSprite : public ParallaxLayer {
public:
    float parallaxEffectMultiplier = 0.5f;
    int minRandomX = 130;
    int maxRandomX = 630;
    int nextPos = 0;

    void Follow(engine::Vector3 cameraPosition) override;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;

private:
    engine::SeededRandom _random; // where scenery reappears is cosmetic
};

// Keeps its object under a target along x, within padded bounds when asked.
class FollowTargetHorizontal2D : public engine::Script {
public:
    engine::Ref<engine::Transform> _targetTF;
    bool _paddingEdges = true;
    engine::Vector2 _paddingPositionRange;
    engine::Vector2 _edgePaddingPosition;
    float _edgePadding = 0;

    void SetTarget(engine::Transform* target) { _targetTF = target; }
    virtual void CalculateEdgePaddingPosition();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

// The main camera's transform (the object tagged "MainCamera").
engine::Transform* MainCameraTransform();
// Where an object is drawn this frame: its body's interpolated pose, else its position.
engine::Vector3 DrawnPosition(const engine::Transform& target);

} // namespace Quillrun
