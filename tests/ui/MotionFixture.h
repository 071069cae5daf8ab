#pragma once
// The manual clock for the motion components, with a stand-in for the 3D colliders the
// engine does not have, linked into the object fader the way a collider module would.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "ui/motion/ToolkitLinks.h"

namespace motion_test {

class FakeCollider : public engine::Behaviour {};

class MotionFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::SetMaximumDeltaTime(0.0f);
        Tolvane::UI::RendererLink::Current().collectColliders = [](engine::GameObject& go, bool children) {
            std::vector<engine::Behaviour*> out;
            for (FakeCollider* c :
                 children ? go.GetComponentsInChildren<FakeCollider>(true) : go.GetComponents<FakeCollider>()) {
                out.push_back(c);
            }
            return out;
        };
    }

    // An inactive object, so fields can be set before Awake runs at activation.
    engine::GameObject* Inactive(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

} // namespace motion_test
