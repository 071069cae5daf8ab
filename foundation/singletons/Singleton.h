#pragma once
// Scene-component singletons. Singleton<T>: the first copy created is the
// instance, later copies destroy themselves; asked for with none in the scene,
// it finds one or makes one on a new object named after T.
// PersistentSingleton<T>: the same, and the instance keeps across scene loads.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/TypeNames.h"

namespace Tolvane {

template <class T> class Singleton : public engine::Script {
public:
    static inline engine::Event<> instanceSetEvent;

    // The instance; found in the loaded scenes or created when none is set.
    // Nothing is created while the application quits or a scene is torn down.
    static T* instance() {
        if (T* existing = _instance.Get()) return existing;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        if (engine::Application::isQuitting() || engine::Application::isTearingDown()) return nullptr;
        engine::GameObject* go = engine::GameObject::Create(ShortTypeName<T>());
        T* made = go->AddComponent<T>();
        if (!_instance) _instance = made;
        return _instance.Get();
    }
    static bool instanceExists() { return static_cast<bool>(_instance); }

protected:
    // Derived hooks call these first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            instanceSetEvent.Raise();
        } else if (_instance.Get() != self) {
            engine::Destroy(gameObject());
        }
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

    bool isInstance() const { return _instance.Get() == static_cast<const T*>(this); }

    static inline engine::Ref<T> _instance;
};

template <class T> class PersistentSingleton : public Singleton<T> {
protected:
    void Awake() override {
        Singleton<T>::Awake();
        if (!this->isInstance()) return;
        if (this->transform()->parent()) this->transform()->SetParent(nullptr, true);
        engine::DontDestroyOnLoad(this->gameObject());
    }
};

} // namespace Tolvane
