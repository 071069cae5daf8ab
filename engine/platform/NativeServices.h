#pragma once
// What the phone's operating system offers the game and this desktop build stands in
// for: a native two-button alert, opening a link, quitting. The alert is drawn by a
// presenter the game's UI registers; with none it is logged and answered with the
// default button. Links are recorded and logged, never handed to a shell, and only
// "https:" and "market:" links are accepted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NativeAlert {
    std::string title;
    std::string message;
    std::string firstButton;
    std::string secondButton;
    // Called once with the index of the pressed button (0 or 1).
    std::function<void(int)> onClosed;
    int defaultButton = 0;
};

class NativeServices {
public:
    using AlertPresenter = std::function<void(NativeAlert)>;

    static void ShowAlert(NativeAlert alert);
    // The game's dialog; an empty presenter falls back to the logged default answer.
    static void SetAlertPresenter(AlertPresenter presenter);

    // False (logged) for links that are not https: or market: links.
    static bool OpenUrl(std::string_view url);
    static const std::vector<std::string>& openedUrls();

    static void Quit();

    static void ResetForTests();
};

} // namespace engine
