#pragma once
// A scene-component singleton that only registers itself: the copy created
// last is the instance; it never searches or creates one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tolvane {

template <class T> class SimpleSingleton : public engine::Script {
public:
    static inline engine::Event<> instanceSetEvent;

    static T* instance() { return _instance.Get(); }
    static void SetInstance(T* value) { _instance = value; }
    static bool instanceExists() { return static_cast<bool>(_instance); }

protected:
    void Awake() override {
        _instance = static_cast<T*>(this);
        instanceSetEvent.Raise();
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    static inline engine::Ref<T> _instance;
};

} // namespace Tolvane
