#include "platform/display/internal/DesktopWindowHints.h"

namespace platform {

DesktopWindowHints DesktopWindowHints::For(const TopLevelView& view) {
    DesktopWindowHints h;
    h.dialog = view.kind == TopLevelView::Dialog || view.kind == TopLevelView::PlainDialog;
    h.functions = Move | Close;
    if (view.resizable)
        h.functions |= Resize;
    if (view.resizable && view.maximizable)
        h.functions |= Maximize;
    if (view.minimizable && !h.dialog)
        h.functions |= Minimize;
    if (!TopLevelView::Decorated(view.kind))
        return h;
    h.decorations = Border | Title | Menu;
    if (h.functions & Resize)
        h.decorations |= ResizeHandles;
    if (h.functions & Maximize)
        h.decorations |= MaximizeButton;
    if (h.functions & Minimize)
        h.decorations |= MinimizeButton;
    return h;
}

} // namespace platform
