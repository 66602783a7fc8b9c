// The global atom table: short strings exchanged between windows as 16-bit
// numbers.  Names compare without regard to case; each add of a name counts
// and needs its own delete.  "#n" names stand for the integer atom n (1 to
// 0xBFFF), which needs no table entry.
#pragma once

#include "platform/core/WinTypes.h"

ATOM GlobalAddAtom(LPCSTR name);
// Copies the name (at most size - 1 characters and a NUL); the characters
// copied, 0 when there is no such atom.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
// 0 when the atom is gone (or was an integer atom), else the atom itself.
ATOM GlobalDeleteAtom(ATOM atom);
ATOM GlobalFindAtom(LPCSTR name);
