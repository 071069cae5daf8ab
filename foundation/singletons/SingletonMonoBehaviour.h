#pragma once
// Singletons registered from one resource template, "Singletons": its copy is
// made once per process at first use, and each of its components that derives
// from SingletonMonoBehaviour becomes the singleton of its own type.
// No game class uses it yet; the mechanism is complete.
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

class SingletonMonoBehaviour : public engine::Script {
public:
    static constexpr const char* resourceName = "Singletons";

    class Initializer {
    public:
        static int singletonCount() { return singletonCount_; }
        // Forces the one-time set-up.
        static void Bind();
        // Forget the set-up (tests).
        static void ResetForTests();

    private:
        friend class SingletonMonoBehaviour;
        static inline int singletonCount_ = 0;
        static inline bool done_ = false;
    };

    static engine::GameObject* singletonGameObject();
    static int singletonCount();
    static void Ensure() { Initializer::Bind(); }

    // The template copy's component of that type, when it is a SingletonMonoBehaviour.
    template <class C> static SingletonMonoBehaviour* GetSingleton() {
        Initializer::Bind();
        engine::GameObject* go = singletonsObject_.Get();
        if (!go) return nullptr;
        return SingletonCast<C>(go->GetComponent<C>());
    }
    static SingletonMonoBehaviour* GetSingleton(std::string_view typeName);

    template <class C> static SingletonMonoBehaviour* SingletonCast(engine::Component* component) {
        if constexpr (std::is_base_of_v<SingletonMonoBehaviour, C>) {
            return dynamic_cast<SingletonMonoBehaviour*>(component);
        } else {
            return nullptr;
        }
    }
    static SingletonMonoBehaviour* SingletonCast(engine::Component* component) {
        return dynamic_cast<SingletonMonoBehaviour*>(component);
    }

protected:
    // Registers this component as the singleton of its concrete type.
    virtual void RegisterFromLoad() = 0;

private:
    static inline engine::Ref<engine::GameObject> singletonsObject_;
};

// The typed form: T derives from SingletonMonoBehaviourOf<T>.
template <class T> class SingletonMonoBehaviourOf : public SingletonMonoBehaviour {
public:
    static T* singleton() {
        Initializer::Bind();
        return _singleton.Get();
    }

protected:
    static void SetSingletonFromLoad(T* incoming) {
        if (T* old = _singleton.Get()) {
            engine::Log::Warning("Setting singleton, but already had one: {0}", old->DebugName());
            engine::Log::Warning(" --> Incoming {0}", incoming ? incoming->DebugName() : std::string("null"));
        }
        _singleton = incoming;
    }
    void RegisterFromLoad() override { SetSingletonFromLoad(static_cast<T*>(this)); }

private:
    static inline engine::Ref<T> _singleton;
};
