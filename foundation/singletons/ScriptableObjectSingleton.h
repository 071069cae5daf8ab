#pragma once
// A settings asset reached through current(): the record at the resources
// root named after its type; a missing one is logged once and replaced by a
// blank record with its constructor's defaults.
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "foundation/singletons/TypeNames.h"

namespace Tolvane {

template <class T> class ScriptableObjectSingleton : public engine::DataAsset {
public:
    static T& current() {
        if (T* cached = _instance.Get()) return *cached;
        T* loaded = engine::Resources::Load<T>(ShortTypeName<T>());
        if (!loaded) {
            auto all = engine::Resources::FindLoaded<T>();
            if (!all.empty()) loaded = all.front();
        }
        if (!loaded) {
            engine::Log::Error("{0} - Not found setting file in Resources folder.", FullTypeName<T>());
            loaded = static_cast<T*>(engine::Resources::Add(ShortTypeName<T>(), std::make_unique<T>()));
        }
        _instance = loaded;
        return *loaded;
    }

private:
    static inline engine::Ref<T> _instance;
};

} // namespace Tolvane
