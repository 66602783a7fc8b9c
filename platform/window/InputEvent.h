// What the display backend hands the window layer: input from the OS,
// already in the program's terms (virtual keys, Windows-1252 text, screen
// coordinates of the virtual screen), so the window layer never sees SDL.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace platform {

struct InputEvent {
    enum Kind {
        None,
        MouseMove,
        ButtonDown, // `button`: 1 left, 2 right, 3 middle; `clicks` 2 for a double click
        ButtonUp,
        Wheel,     // `wheel`: +1 per notch away from the user, -1 towards
        KeyDown,   // `vk`, `repeat`
        KeyUp,     // `vk`
        Text,      // `text`: typed characters, Windows-1252 bytes
        DropFiles, // `text`: one dropped file path (UTF-8, as the file system names it)
        Expose,    // the OS lost the picture: present the whole screen again
        FocusGained,
        FocusLost,
        Quit, // the user closed the OS window
        // What the desktop's window manager did to the OS window of the
        // top-level `window`:
        Close,     // asked it to close
        Moved,     // moved its shown part to `x`, `y`
        Resized,   // sized its shown part to `width` by `height`
        Minimized, //
        Maximized, // (its new place and size follow as Moved and Resized)
        Restored,  //
    };
    Kind kind = None;
    int x = 0; // screen coordinates of the virtual screen
    int y = 0;
    int button = 0;
    int clicks = 1;
    int wheel = 0;
    UINT vk = 0;
    bool repeat = false;
    bool shift = false; // modifier state when the event happened
    bool control = false;
    bool alt = false;
    std::string text;
    // The top-level window the event is for, where the display knows it
    // (window-manager events; focus gained by one of several OS windows).
    HWND window = nullptr;
    int width = 0;
    int height = 0;
};

} // namespace platform
