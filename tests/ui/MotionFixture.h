#pragma once
// Stand-ins for the toolkit's canvas group and canvas and for 3D colliders, linked into the
// faders and tweens the way the toolkit's own types are, on the manual clock.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/motion/TweenTargets.h"
#include "tests/support/EngineFixture.h"
#include "ui/motion/ToolkitLinks.h"

namespace motion_test {

class FakeGroup : public engine::Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class FakeCanvas : public engine::Behaviour {};

class FakeGraphic : public engine::Component {
public:
    engine::Color color = engine::Color::white();
};

class FakeCollider : public engine::Behaviour {};

template <class T> std::vector<engine::Behaviour*> Collect(engine::GameObject& go, bool children) {
    std::vector<engine::Behaviour*> out;
    for (T* t : children ? go.GetComponentsInChildren<T>(true) : go.GetComponents<T>()) out.push_back(t);
    return out;
}

class MotionFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::SetMaximumDeltaTime(0.0f);
        static const bool linked = [] {
            auto& group = Tolvane::UI::CanvasGroupLink::Current();
            group.findGroup = [](engine::GameObject& go) -> engine::Component* { return go.GetComponent<FakeGroup>(); };
            group.alpha = [](const engine::Component& c) { return static_cast<const FakeGroup&>(c).alpha; };
            group.setAlpha = [](engine::Component& c, float a) { static_cast<FakeGroup&>(c).alpha = a; };
            group.setInteractable = [](engine::Component& c, bool b) { static_cast<FakeGroup&>(c).interactable = b; };
            group.setBlocksRaycasts = [](engine::Component& c, bool b) {
                static_cast<FakeGroup&>(c).blocksRaycasts = b;
            };
            group.findCanvas = [](engine::GameObject& go) -> engine::Behaviour* {
                return go.GetComponent<FakeCanvas>();
            };
            // The engine has no 3D colliders: a stand-in shows the collider switching.
            Tolvane::UI::RendererLink::Current().collectColliders = Collect<FakeCollider>;
            engine::TweenTargets::RegisterAlpha<FakeGroup>([](const FakeGroup& g) { return g.alpha; },
                                                           [](FakeGroup& g, float a) { g.alpha = a; });
            engine::TweenTargets::RegisterColor<FakeGraphic>([](const FakeGraphic& g) { return g.color; },
                                                             [](FakeGraphic& g, engine::Color c) { g.color = c; });
            return true;
        }();
        (void)linked;
    }

    // An inactive object, so fields can be set before Awake runs at activation.
    engine::GameObject* Inactive(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

} // namespace motion_test
