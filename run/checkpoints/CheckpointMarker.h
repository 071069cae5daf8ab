#pragma once
// The post standing at the next checkpoint: once the character has left the current
// one behind, it leaps ahead to the next and says so (checkpoint gems follow it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace engine {
class TextRenderer;
}

namespace Quillrun {

class CheckpointMarker : public engine::Script {
public:
    static inline engine::Event<engine::Vector3> OnCheckpointMarkerMoved;

    float _cullingDistance = 60;
    float _nextCheckpoint = 0;
    float _currentCheckpoint = 0;
    engine::Ref<engine::TextRenderer> _textCheckpointDist;
    engine::Ref<engine::GameObject> _visuals;
    float _cacheStartingDist = 0;
    bool _moved = false;

    void MoveToNextCheckpoint(float xDist);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { _selectionToken.Release(); }
    void OnDestroy() override { _checkpointToken.Release(); }
    void Update() override;

private:
    void ReadStoredProgress();
    void ShowDistance(float distance);
    engine::EventToken _checkpointToken;
    engine::EventToken _selectionToken;
};

} // namespace Quillrun
