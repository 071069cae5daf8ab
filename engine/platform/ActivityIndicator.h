#pragma once
// The system busy indicator: a small spinner drawn over everything in the middle
// of the screen while a caller waits on something it cannot show progress of (a
// redeem request). Start and Stop nest; the spinner shows while any Start is open.
namespace engine {

class ActivityIndicator {
public:
    static void StartActivityIndicator();
    static void StopActivityIndicator();
    static bool isAnimating();
    static void ResetForTests();
};

} // namespace engine
