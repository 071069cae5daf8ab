#pragma once
// What the build says about the app: its version text, product name and the
// one platform kind it is built for.
#include <string>
#include <string_view>

namespace engine {

// The kind of device the build targets. The game ships for Android; desktop
// kinds exist for tests and for the components that switch off by platform.
enum class PlatformKind { Android, IPhone, WindowsDesktop, OSXDesktop, LinuxDesktop };

class AppInfo {
public:
    // The build's version ("1.0.0" unless configured otherwise).
    static const std::string& version();
    // The product's name ("Quillrun").
    static const std::string& productName();
    // The app's package identifier in the stores ("com.tolvane.quillrun").
    static const std::string& packageIdentifier();
    // Replaces the version for the rest of the process (tests of upgrades).
    static void SetVersionForTests(std::string_view version);

    // The build's platform kind: Android unless configured (QUILLRUN_PLATFORM) or set by a test.
    static PlatformKind platform();
    static bool isAndroid() { return platform() == PlatformKind::Android; }
    // A phone or tablet (Android, iPhone).
    static bool isMobilePlatform();
    // A desktop player (Windows, macOS, Linux).
    static bool isStandalone() { return !isMobilePlatform(); }
    // The kind's name ("Android", "LinuxDesktop", ...).
    static std::string_view PlatformName(PlatformKind kind);
    // Replaces the platform kind for the rest of the process (tests).
    static void SetPlatformForTests(PlatformKind kind);
};

} // namespace engine
