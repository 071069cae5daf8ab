/*
 * Copies the singleton template once, registers its singleton components and then sends the copy
 * two messages. The accessors here call Bind first, so the first lookup triggers the set-up.
 */
#include "foundation/singletons/SingletonMonoBehaviour.h"

#include "engine/data/Resources.h"

void SingletonMonoBehaviour::Initializer::Bind() {
    if (done_) return;
    // Set before the work starts, so a lookup made during registration does not begin a second
    // set-up. A missing template is not tried again either.
    done_ = true;
    singletonCount_ = 0;
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(resourceName);
    if (!prefab) {
        engine::Log::Error("There was no singleton prefab : Resources/Singletons");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(prefab);
    if (!copy) return;
    engine::DontDestroyOnLoad(copy);
    singletonsObject_ = copy;
    for (const auto& component : copy->components()) {
        if (auto* singleton = dynamic_cast<SingletonMonoBehaviour*>(component.get())) {
            singleton->RegisterFromLoad();
            ++singletonCount_;
        }
    }
    // Sent after the loop, so a handler can already reach the other singletons of the copy.
    copy->SendMessage("SingletonAwake");
    copy->SendMessage("SingletonStart");
}

void SingletonMonoBehaviour::Initializer::ResetForTests() {
    done_ = false;
    singletonCount_ = 0;
    singletonsObject_.Reset();
}

engine::GameObject* SingletonMonoBehaviour::singletonGameObject() {
    Initializer::Bind();
    return singletonsObject_.Get();
}

int SingletonMonoBehaviour::singletonCount() {
    Initializer::Bind();
    return Initializer::singletonCount_;
}

SingletonMonoBehaviour* SingletonMonoBehaviour::GetSingleton(std::string_view typeName) {
    Initializer::Bind();
    engine::GameObject* go = singletonsObject_.Get();
    if (!go) return nullptr;
    return SingletonCast(go->GetComponent(typeName));
}
