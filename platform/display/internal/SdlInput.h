// Turning SDL's input into the window layer's InputEvent: the keyboard map
// from SDL keys to Windows virtual keys, and the event translation.  Both
// are pure (no SDL state is read), so they are tested without a display.
#pragma once

#include <SDL.h>

#include "platform/core/WinTypes.h"
#include "platform/window/InputEvent.h"

namespace platform {

// The virtual key Windows reports for a key, or 0 for keys it has none for.
// Letters and digits follow the layout (the key that types 'a' is 'A') and
// fall back to their position on layouts where that key types something
// else (an accented letter on a French digit row is still '2').  Keypad
// digits with Num Lock off are the navigation keys printed on them.
UINT VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod);

// Fills `out` from one SDL event; false for events the window layer has no
// use for.  `scale` is how many OS pixels show one virtual-screen pixel.
// Mouse events carry their own modifier state only for keys, so `mod` is
// the keyboard's modifier state at the time (SDL_GetModState()).
bool TranslateSdlEvent(const SDL_Event& ev, Uint16 mod, int scale, InputEvent& out);

} // namespace platform
