#pragma once
// One-shot components of "Main" and small boot helpers: the permanent-objects
// copy, the template-singleton registry's set-up, the quit button and the UI
// sorting layer's id. (The animation hook that reloads "Main" ends a run, so it
// lives with the run in run/LoadMainSceneAnim.h.)
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane {

// Copies the permanent-objects template once per process, then removes itself.
class PermanentLoader : public engine::Script {
public:
    static inline bool isAdded = false;
    engine::Ref<engine::GameObject> _permanentPrefab;

    void VisitFields(engine::FieldVisitor& v) { v.Field("_permanentPrefab", _permanentPrefab); }

protected:
    void Awake() override;
};

// Quits the app when the button on the same object is clicked.
class QuitGameButton : public engine::Script {
public:
    void QuitGame();

protected:
    void Awake() override;
};

} // namespace Tolvane

class SingletonEnsure : public engine::Script {
protected:
    void Awake() override;
};

class Constants {
public:
    static constexpr const char* UI_SORTING_LAYER_NAME = "UI";
    static int UI_SORTING_LAYER_ID();

private:
    static inline int _uiSortingLayerID = 0;
};
