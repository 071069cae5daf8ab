#include "ui/motion/ToolkitLinks.h"

namespace Tolvane::UI {

CanvasGroupLink& CanvasGroupLink::Current() {
    static CanvasGroupLink link;
    return link;
}

RendererLink& RendererLink::Current() {
    static RendererLink link;
    return link;
}

} // namespace Tolvane::UI
