/*
 * Resolves one shared component per type T on demand. instance() tries the stored reference, then
 * a search of the loaded objects, then a copy of the template, and stores what it finds. Awake
 * compares against that reference but does not set it, so a component placed in a scene becomes
 * the instance at the first instance() call.
 */
#pragma once
// A singleton made on demand from the template "Prefabs/Singletons/<T>" when
// none is in the loaded scenes; it keeps across scene loads unless its
// template switches that off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"
#include "foundation/singletons/TypeNames.h"

namespace Tolvane {

// T must derive from PresetSingleton<T>, because Awake casts this to T*.
template <class T> class PresetSingleton : public engine::Script {
public:
    static constexpr const char* PREFAB_RESOURCES_PATH = "Prefabs/Singletons/{0}";

    static T* instance() {
        // Outside play mode and after the quit notice the reference is dropped, so callers must
        // handle null.
        if (!engine::Application::isPlaying() || _isApplicationQuitting) {
            _instance.Reset();
            return nullptr;
        }
        if (T* existing = _instance.Get()) return existing;

        std::vector<T*> found = engine::FindObjectsOfType<T>();
        _instance = found.empty() ? nullptr : found.front();
        // The first one found stays the instance; the others are reported here, not destroyed.
        if (found.size() > 1) {
            engine::Log::Error("[PresetSingleton : {0}] Something went really wrong  - there should never be more "
                               "than 1 singleton of this type! Reopening the scene might fix it.",
                               FullTypeName<T>());
            return _instance.Get();
        }
        if (!found.empty()) {
            engine::Log::Info(std::string("[Singleton] Using instance already created: ") +
                              found.front()->gameObject()->name);
            return _instance.Get();
        }
        // Quitting or tearing a scene down: make nothing that would outlive it.
        if (engine::Application::isQuitting() || engine::Application::isTearingDown()) return nullptr;
        const std::string path = engine::Format(PREFAB_RESOURCES_PATH, ShortTypeName<T>());
        engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
        if (!prefab) {
            engine::Log::Error("PresetSingleton<{0}>:instance - Prefab not found at: '{1}'.", FullTypeName<T>(), path);
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(prefab);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        // Stored before Init runs, so an Init that calls instance() gets this component instead of
        // starting another copy.
        _instance = component;
        if (component) component->Init();
        return component;
    }
    // Looks at the stored reference without searching, so it is false for a scene component nobody
    // has asked for yet.
    static bool instanceExists() { return static_cast<bool>(_instance); }

    // Called once right after a copy was made from the template.
    virtual void Init() {}

    void VisitFields(engine::FieldVisitor& v) { v.Field("_dontDestroyOnLoad", _dontDestroyOnLoad); }

    // Process-start values (tests).
    static void ResetForTests() {
        _instance.Reset();
        _isApplicationQuitting = false;
    }

protected:
    void Awake() override {
        // A duplicate takes its whole game object with it. While no instance is stored, nothing
        // counts as a duplicate.
        if (_instance && _instance.Get() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        if (_dontDestroyOnLoad) {
            if (transform()->parent()) transform()->SetParent(nullptr, true);
            engine::DontDestroyOnLoad(gameObject());
        }
    }
    void OnApplicationQuit() override { _isApplicationQuitting = true; }

    bool _dontDestroyOnLoad = true;

private:
    static inline engine::Ref<T> _instance;
    static inline bool _isApplicationQuitting = false;
};

} // namespace Tolvane
