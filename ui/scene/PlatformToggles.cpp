/*
 * Switches objects off at Start according to the platform the program runs on. Four of the
 * components test a single condition and only deactivate their object. The fifth combines several
 * flags and hands over to DisableContent, which either destroys the object or deactivates it after
 * telling a revealing parent to leave it alone.
 */
#include "ui/scene/PlatformToggles.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "ui/scene/ToggleChildrenOneByOne.h"

ENGINE_REGISTER_TYPE(DisableOnMobile, "DisableOnMobile", engine::Script)
ENGINE_REGISTER_TYPE(DisableOnOSX, "DisableOnOSX", engine::Script)
ENGINE_REGISTER_TYPE(DisableOnStandalone, "DisableOnStandalone", engine::Script)
ENGINE_REGISTER_TYPE(DisableOnWindows, "DisableOnWindows", engine::Script)
ENGINE_REGISTER_TYPE(DisableOnPlatforms, "DisableOnPlatforms", engine::Script, ENGINE_METHOD(DisableContent))

using engine::AppInfo;
using engine::PlatformKind;

void DisableOnMobile::Start() {
    if (AppInfo::isMobilePlatform()) gameObject()->SetActive(false);
}

void DisableOnOSX::Start() {
    if (AppInfo::platform() == PlatformKind::OSXDesktop) gameObject()->SetActive(false);
}

void DisableOnStandalone::Start() {
    if (AppInfo::isStandalone()) gameObject()->SetActive(false);
}

void DisableOnWindows::Start() {
    if (AppInfo::platform() == PlatformKind::WindowsDesktop) gameObject()->SetActive(false);
}

void DisableOnPlatforms::VisitFields(engine::FieldVisitor& v) {
    v.Field("destroyObject", destroyObject);
    v.Field("disableOnStandalone", disableOnStandalone);
    v.Field("disableOnMac", disableOnMac);
    v.Field("disableOnWindows", disableOnWindows);
    v.Field("disableOnLinux", disableOnLinux);
    v.Field("disableOnMobile", disableOnMobile);
    v.Field("disableOnIOS", disableOnIOS);
    v.Field("disableOnAndroid", disableOnAndroid);
    v.Field("disableOnTizen", disableOnTizen);
    v.Field("disableOnTvOS", disableOnTvOS);
    v.Field("disableOnConsole", disableOnConsole);
    v.Field("disableOnWii", disableOnWii);
    v.Field("disableOnPs4", disableOnPs4);
    v.Field("disableOnXbox", disableOnXbox);
}

void DisableOnPlatforms::Start() {
    const PlatformKind kind = AppInfo::platform();
    // The flags are joined by OR, so one match is enough and a broad flag covers a narrow one. On
    // Android, disableOnAndroid alone matches even with disableOnMobile off.
    const bool matches = (disableOnMobile && AppInfo::isMobilePlatform()) ||
                         (disableOnAndroid && kind == PlatformKind::Android) ||
                         (disableOnIOS && kind == PlatformKind::IPhone) ||
                         (disableOnStandalone && AppInfo::isStandalone()) ||
                         (disableOnMac && kind == PlatformKind::OSXDesktop) ||
                         (disableOnWindows && kind == PlatformKind::WindowsDesktop) ||
                         (disableOnLinux && kind == PlatformKind::LinuxDesktop);
    if (matches) DisableContent();
}

// Makes no platform test of its own: a direct call acts on whatever platform is running.
void DisableOnPlatforms::DisableContent() {
    if (destroyObject) {
        engine::Destroy(gameObject());
        return;
    }
    // A root object has no parent and skips this step. The ignore list is filled before the object
    // goes off, so the parent knows of it by then. The destroy branch returns earlier, as nothing
    // is left to reveal.
    if (engine::GameObject* parent = gameObject()->parent()) {
        if (auto* reveal = parent->GetComponent<Tolvane::ToggleChildrenOneByOne>()) reveal->AddToIgnoreList(gameObject());
    }
    gameObject()->SetActive(false);
}
