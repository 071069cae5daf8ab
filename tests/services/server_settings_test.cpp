// The shipped server settings and the build's platform kind: the game targets
// Android and knows no server address until one is configured.
#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "services/online/ServerSettings.h"
#include "tests/services/ServicesFixture.h"

class ServerSettingsTest : public ServicesTest {};

TEST_F(ServerSettingsTest, ShippedSettingsKeepTheDefaultsAndNoAddress) {
    // Opened before the settings are first asked for, so messages logged while they load are
    // caught.
    engine::LogCapture log;
    const Tolvane::ServerSettings& s = Tolvane::ServerSettings::current();
    EXPECT_EQ(s.domain, "");
    EXPECT_EQ(s.gameId, 5);
    EXPECT_FALSE(s.getTimeFromServer);
    EXPECT_FALSE(s.offlineMode);
    EXPECT_FALSE(s.debugMode);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // entry for front() to return.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

TEST(AppInfoPlatform, BuildTargetsAndroidAndTestsMaySwitchToADesktop) {
    EXPECT_EQ(engine::AppInfo::platform(), engine::PlatformKind::Android);
    EXPECT_TRUE(engine::AppInfo::isMobilePlatform());
    engine::AppInfo::SetPlatformForTests(engine::PlatformKind::LinuxDesktop);
    EXPECT_FALSE(engine::AppInfo::isAndroid());
    EXPECT_TRUE(engine::AppInfo::isStandalone());
    EXPECT_EQ(engine::AppInfo::PlatformName(engine::AppInfo::platform()), "LinuxDesktop");
    // The platform is static, so Android is put back for later tests. The checks above are
    // EXPECTs, which do not return early, so this line is reached even when one fails.
    engine::AppInfo::SetPlatformForTests(engine::PlatformKind::Android);
}
