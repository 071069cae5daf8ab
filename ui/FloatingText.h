#pragma once
// FloatingText: a short notice request (a banner line at the top, middle or bottom of
// the screen, or a rising HUD text) that any feature builds and posts;
// FloatingTextManager relays it through its static events to the panels placed for
// that screen position. A request for a position without a panel is dropped.
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"

namespace Tolvane::UI {

enum class FloatingTextPosition { Top = 0, Middle = 1, Bottom = 2 };
ENGINE_ENUM(FloatingTextPosition, "Tolvane.UI.FloatingTextPosition", Top, Middle, Bottom)

struct FloatingText {
    std::string text;
    FloatingTextPosition position = FloatingTextPosition::Top;
    // Seconds of scaled time on screen; 0 or less: until hidden.
    float duration = 0.0f;

    void Show() const;
    // Shows this request at the top, whatever position it was made for.
    void ShowOnTop();
};

class FloatingTextManager {
public:
    static inline engine::Event<const FloatingText&> shownEvent;
    static inline engine::Event<FloatingTextPosition> hidEvent;

    static void Show(const FloatingText& floatingText) { shownEvent.Raise(floatingText); }
    static void Hide(FloatingTextPosition position) { hidEvent.Raise(position); }
};

inline void FloatingText::Show() const { FloatingTextManager::Show(*this); }
inline void FloatingText::ShowOnTop() {
    position = FloatingTextPosition::Top;
    Show();
}

} // namespace Tolvane::UI
