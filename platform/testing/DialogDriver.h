// Test support: drives the dialog that has the focus, headless, by control
// id or text, the way a user would (clicks at the control's middle, keys
// through the queue), and reads back what the controls hold.  A modal
// dialog waits in its own loop, so the steps are handed over first with
// Script and run one by one whenever that loop has nothing left to do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/WinUser.h"

namespace platform {

class DialogDriver {
public:
    // Each step runs when the program waits with nothing to do; a wait
    // after the last step is a fault of the test (it throws).
    static void Script(std::vector<std::function<void()>> steps);
    static int StepsLeft();

    // The top-level window with the focus (the dialog being driven).
    static HWND Active();
    static HWND Control(int id);
    // The control whose text is `text`, '&' marks ignored; null if none.
    static HWND ControlByText(const std::string& text);

    static void Click(int id);
    static void Click(const std::string& text);
    // Puts the focus on the control as Tab would (an edit's text selected)
    // and types.
    static void Type(int id, const std::string& text);
    static void Key(UINT vk, int modifiers = 0);
    // Selects the item of a list or combo box that begins with `item`, as
    // a click on it would (the owner is told of the change).
    static void Choose(int id, const std::string& item);

    static std::string Text(int id);
    static UINT Check(int id);
    static bool Enabled(int id);
};

} // namespace platform
