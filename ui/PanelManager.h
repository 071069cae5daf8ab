#pragma once
// PanelManager: owns the screen panels that are direct children of its object.
// It initialises and registers them by class when the scene starts, finds them by
// type for any caller, turns a release of the back key into a back click on the
// top of the back-key stack (or the scene's last-back action), and resets them
// when the scene ends. The registry keeps weak handles.
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

enum class LastBackClickAction { QuitGame = 0, OpenSettings = 1, Callback = 2, None = 3 };
ENGINE_ENUM(LastBackClickAction, "Tolvane.UI.LastBackClickAction", QuitGame, OpenSettings, Callback, None)

class PanelManager : public engine::Script {
public:
    static inline engine::Event<> gameQuitted;

    template <class T> static T* Get();
    template <class T> static bool IsShown() {
        T* p = Get<T>();
        return p && p->isShown();
    }
    template <class T> static void Toggle(bool doShow) {
        if (T* p = Get<T>()) {
            static_cast<Panel*>(p)->Toggle(doShow);
        } else {
            engine::Log::Warning("PanelManager:Toggle - Panel type={0} not found.", TypeName<T>());
        }
    }
    template <class T> static void Show() { Toggle<T>(true); }
    template <class T> static void Hide() { Toggle<T>(false); }
    template <class T> static void Destroy();

    static void AddPanel(Panel* panel);
    static PanelManager* instance();
    static void ToggleEscapeKeyAllowed(bool isAllowed) { _isEscapeKeyAllowed = isAllowed; }
    static bool isEscapeKeyAllowed() { return _isEscapeKeyAllowed; }
    // Entries in registration order (weak: a destroyed panel reads as null).
    static const std::vector<std::pair<std::type_index, engine::Ref<Panel>>>& registered() { return _panelDict; }

    void ResetQuitGameConfirmShown() { _isQuitGameConfirmShown = false; }
    bool isQuitGameConfirmShown() const { return _isQuitGameConfirmShown; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_allowEscapeKey", _allowEscapeKey);
        v.Field("_lastBackClickAction", _lastBackClickAction);
    }

    bool _allowEscapeKey = false;
    LastBackClickAction _lastBackClickAction = LastBackClickAction::QuitGame;

private:
    template <class T> static std::string TypeName() {
        const engine::TypeInfo* info = engine::TypeRegistry::Of<T>();
        return info ? info->fullName() : std::string(typeid(T).name());
    }
    void OnBackKey();
    void PostQuitConfirm();
    std::vector<Panel*> ChildPanels() const;

    bool _isQuitGameConfirmShown = false;
    static inline std::vector<std::pair<std::type_index, engine::Ref<Panel>>> _panelDict;
    static inline bool _isEscapeKeyAllowed = true;
    static inline engine::Ref<PanelManager> _instance;
};

template <class T> T* PanelManager::Get() {
    for (auto& [type, ref] : _panelDict)
        if (type == std::type_index(typeid(T))) return dynamic_cast<T*>(ref.Get());
    for (auto& [type, ref] : _panelDict)
        if (T* t = dynamic_cast<T*>(ref.Get())) return t;
    return nullptr;
}

template <class T> void PanelManager::Destroy() {
    T* p = Get<T>();
    if (!p) return;
    for (auto it = _panelDict.begin(); it != _panelDict.end(); ++it) {
        if (it->first == std::type_index(typeid(T))) {
            _panelDict.erase(it);
            break;
        }
    }
    engine::Destroy(p);
}

} // namespace Tolvane::UI
