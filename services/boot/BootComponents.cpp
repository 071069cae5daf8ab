/*
 * Small start-up components that do their work in Awake, plus a cached sorting layer lookup.
 */
#include "services/boot/BootComponents.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Widgets.h"
#include "engine/render/SortingLayer.h"
#include "foundation/singletons/SingletonMonoBehaviour.h"

ENGINE_REGISTER_TYPE(Tolvane::PermanentLoader, "Tolvane.PermanentLoader", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::QuitGameButton, "Tolvane.QuitGameButton", engine::Script, ENGINE_METHOD(QuitGame))
ENGINE_REGISTER_TYPE(SingletonEnsure, "SingletonEnsure", engine::Script)

namespace Tolvane {

void PermanentLoader::Awake() {
    // The flag is static, so it outlives this object: a later loader in the same process makes no
    // second copy and only destroys itself. It is set even when no prefab is assigned.
    if (!isAdded) {
        if (engine::GameObject* prefab = _permanentPrefab.Get()) engine::Instantiate(prefab);
    }
    isAdded = true;
    engine::Destroy(gameObject());
}

void QuitGameButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        Track(button->onClick.Subscribe([this] { QuitGame(); }));
    }
}

void QuitGameButton::QuitGame() { engine::Application::Quit(); }

} // namespace Tolvane

void SingletonEnsure::Awake() { SingletonMonoBehaviour::Ensure(); }

int Constants::UI_SORTING_LAYER_ID() {
    // Only a positive id counts as cached; with 0 or less the name is looked up again on each
    // call.
    if (_uiSortingLayerID > 0) return _uiSortingLayerID;
    _uiSortingLayerID = engine::SortingLayer::NameToID(UI_SORTING_LAYER_NAME);
    return _uiSortingLayerID;
}
