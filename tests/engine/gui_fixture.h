#pragma once
// A small screen canvas built in code, with an event system whose pointer and keys
// the tests drive frame by frame.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Widgets.h"
#include "tests/support/EngineFixture.h"

namespace guitest {

using namespace engine;

class UiFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UISystem::SetScreenSize({400.0f, 300.0f});
        GameObject* c = GameObject::Create("Canvas");
        canvas = c->AddComponent<Canvas>();
        c->AddComponent<GraphicRaycaster>();
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        events->readPlatformInput = false; // the tests set the pointer and keys themselves
    }

    // A rect under parent (the canvas when null), anchored at the parent's lower left,
    // with its lower-left corner at `pos` and the given size.
    RectTransform* Rect(const std::string& name, Vector2 pos, Vector2 size, Component* parent = nullptr) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent ? parent->transform() : canvas->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    template <class T> T* Widget(const std::string& name, Vector2 pos, Vector2 size, Component* parent = nullptr) {
        RectTransform* rt = Rect(name, pos, size, parent);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<T>();
    }

    // One frame with the pointer at p, held or not.
    void Pointer(Vector2 p, bool held) {
        events->input.pointerPosition = p;
        events->input.pointerHeld = held;
        Step();
    }
    void Click(Vector2 p) {
        Pointer(p, false);
        Pointer(p, true);
        Pointer(p, false);
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace guitest
