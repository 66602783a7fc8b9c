// The window system's own control classes ("Edit", "Button", "Static",
// "ListBox", "ComboBox", "ScrollBar") and the dialog class, registered
// with every fresh window system.
#pragma once

namespace platform {

class StandardControls {
public:
    static void Register();
};

} // namespace platform
