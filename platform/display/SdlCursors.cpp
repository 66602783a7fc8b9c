/*
 * Maps cursor numbers to SDL's system cursor shapes by searching a fixed table.
 */
#include "platform/display/internal/SdlCursors.h"

namespace platform {
namespace {

struct CursorPair {
    int idc;
    SDL_SystemCursor shape;
};
// Numbers may share a shape: 32512 and 32516 both give the arrow.
const CursorPair kCursors[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW},    {32513, SDL_SYSTEM_CURSOR_IBEAM},
    {32514, SDL_SYSTEM_CURSOR_WAIT},     {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},
    {32516, SDL_SYSTEM_CURSOR_ARROW},    {32640, SDL_SYSTEM_CURSOR_SIZEALL},
    {32642, SDL_SYSTEM_CURSOR_SIZENWSE}, {32643, SDL_SYSTEM_CURSOR_SIZENESW},
    {32644, SDL_SYSTEM_CURSOR_SIZEWE},   {32645, SDL_SYSTEM_CURSOR_SIZENS},
    {32646, SDL_SYSTEM_CURSOR_SIZEALL},  {32648, SDL_SYSTEM_CURSOR_NO},
    {32649, SDL_SYSTEM_CURSOR_HAND},     {32650, SDL_SYSTEM_CURSOR_WAITARROW},
};

} // namespace

SDL_SystemCursor SdlCursorFor(int idc) {
    for (const CursorPair& c : kCursors)
        if (c.idc == idc)
            return c.shape;
    // SetCursorShape indexes its cursor cache with the result, so an unknown number must still
    // give a real shape.
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace platform
