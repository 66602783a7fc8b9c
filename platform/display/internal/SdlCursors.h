// The SDL system cursor that stands for one of the standard cursors
// (IDC_* numbers); the arrow for any other.
#pragma once

#include <SDL.h>

namespace platform {

SDL_SystemCursor SdlCursorFor(int idc);

} // namespace platform
