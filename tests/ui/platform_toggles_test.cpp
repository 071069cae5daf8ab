// Switching off by platform: on the phone (Android, the build's kind) and on a desktop
// kind, and a DisableOnPlatforms child staying off when its parent reveals its children.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppInfo.h"
#include "tests/support/EngineFixture.h"
#include "ui/scene/PlatformToggles.h"
#include "ui/scene/ToggleChildrenOneByOne.h"

namespace {

using namespace engine;

// Checks components that switch their object off by platform, by overriding the platform kind,
// creating objects, stepping the engine once and reading activeSelf. The kind is static state
// shared by the whole program, so it has to be set before the objects are made and put back at the
// end. A second test runs on the default Android kind and covers destroying instead of switching
// off, and a parent that reveals its children.
class PlatformTogglesTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        // Restores the build's own kind, or later tests would run as a desktop.
        AppInfo::SetPlatformForTests(PlatformKind::Android);
        EngineFixture::TearDown();
    }
    template <class T> GameObject* With() {
        GameObject* g = GameObject::Create("Thing");
        g->AddComponent<T>();
        return g;
    }
};

TEST_F(PlatformTogglesTest, EachComponentSwitchesOffOnItsPlatformsOnly) {
    // The flags are the expected activeSelf values, so false means the component switched its
    // object off.
    struct Case {
        PlatformKind kind;
        bool mobile, osx, standalone, windows;
    };
    // On Windows, for example, both the standalone and the Windows component act, while the mobile
    // and OSX ones leave their objects on.
    for (const Case& c : {Case{PlatformKind::Android, false, true, true, true},
                          Case{PlatformKind::WindowsDesktop, true, true, false, false},
                          Case{PlatformKind::OSXDesktop, true, false, false, true}}) {
        AppInfo::SetPlatformForTests(c.kind);
        GameObject* mobile = With<DisableOnMobile>();
        GameObject* osx = With<DisableOnOSX>();
        GameObject* standalone = With<DisableOnStandalone>();
        GameObject* windows = With<DisableOnWindows>();
        Step();
        const std::string kind(AppInfo::PlatformName(c.kind));
        EXPECT_EQ(mobile->activeSelf(), c.mobile) << kind;
        EXPECT_EQ(osx->activeSelf(), c.osx) << kind;
        EXPECT_EQ(standalone->activeSelf(), c.standalone) << kind;
        EXPECT_EQ(windows->activeSelf(), c.windows) << kind;
        for (GameObject* g : {mobile, osx, standalone, windows}) DestroyImmediate(g);
    }
}

TEST_F(PlatformTogglesTest, DisabledChildStaysOffWhenItsParentRevealsAndDestroyingIsAnOption) {
    GameObject* row = GameObject::Create("Row");
    auto* reveal = row->AddComponent<Tolvane::ToggleChildrenOneByOne>();
    // Leaves the explicit ToggleChildren call below as the reveal being tested.
    reveal->_runOnEnable = false;
    GameObject* shown = GameObject::Create("Shown");
    shown->transform()->SetParent(row->transform(), false);
    GameObject* phoneless = GameObject::Create("DesktopOnly");
    phoneless->transform()->SetParent(row->transform(), false);
    phoneless->AddComponent<DisableOnPlatforms>()->disableOnAndroid = true;
    GameObject* gone = GameObject::Create("Gone");
    auto* destroy = gone->AddComponent<DisableOnPlatforms>();
    destroy->disableOnMobile = true;
    destroy->destroyObject = true;
    // The step destroys the object, after which the plain pointer must not be used; the Ref turns
    // false instead.
    const Ref<GameObject> goneRef(gone);
    Step();
    EXPECT_FALSE(phoneless->activeSelf());
    EXPECT_FALSE(goneRef);
    reveal->ToggleChildren(true, 0.0f, 0.0f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(phoneless->activeSelf()) << "on the ignore list";
}

} // namespace
