#pragma once
// Components that switch their object off on some platforms, on their first frame:
// DisableOnMobile on phones, DisableOnOSX / DisableOnStandalone / DisableOnWindows on
// those desktop players (nothing on a phone), and DisableOnPlatforms by a flag per
// platform, destroying the object instead when asked. A switched-off object under a
// ToggleChildrenOneByOne joins its ignore list, so a later reveal leaves it off.
#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"

class DisableOnMobile : public engine::Script {
public:
    void Start() override;
};

class DisableOnOSX : public engine::Script {
public:
    void Start() override;
};

class DisableOnStandalone : public engine::Script {
public:
    void Start() override;
};

class DisableOnWindows : public engine::Script {
public:
    void Start() override;
};

class DisableOnPlatforms : public engine::Script {
public:
    bool destroyObject = false;
    bool disableOnStandalone = false;
    bool disableOnMac = false;
    bool disableOnWindows = false;
    bool disableOnLinux = false;
    bool disableOnMobile = false;
    bool disableOnIOS = false;
    bool disableOnAndroid = false;
    bool disableOnTizen = false;
    bool disableOnTvOS = false;
    bool disableOnConsole = false;
    bool disableOnWii = false;
    bool disableOnPs4 = false;
    bool disableOnXbox = false;

    void Start() override;
    void DisableContent();

    void VisitFields(engine::FieldVisitor& v);
};
