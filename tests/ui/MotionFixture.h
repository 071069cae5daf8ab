#pragma once
// The manual clock for the motion components, with frames uncapped so long frames stay long.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace motion_test {

class MotionFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::SetMaximumDeltaTime(0.0f);
    }

    // An inactive object, so fields can be set before Awake runs at activation.
    engine::GameObject* Inactive(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

} // namespace motion_test
