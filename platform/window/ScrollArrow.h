// The arrow glyph of a scroll-bar button, shared by window scroll bars and
// scroll-bar controls so both look alike.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gdi/Forward.h"

namespace platform {

enum class ArrowDirection { Up, Down, Left, Right };

// Draws a small solid triangle centred in `r`: button text colour when
// enabled, grey text colour when not.
void DrawScrollArrow(CDC& dc, const RECT& r, ArrowDirection dir, bool enabled);

} // namespace platform
