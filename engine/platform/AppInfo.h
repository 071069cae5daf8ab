#pragma once
// What the build says about the app: its version text and product name.
#include <string>
#include <string_view>

namespace engine {

class AppInfo {
public:
    // The build's version ("1.0.0" unless configured otherwise).
    static const std::string& version();
    // The product's name ("Quillrun").
    static const std::string& productName();
    // Replaces the version for the rest of the process (tests of upgrades).
    static void SetVersionForTests(std::string_view version);
};

} // namespace engine
