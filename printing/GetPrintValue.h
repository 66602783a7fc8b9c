// The program's value callback, handed to the print module at start: the
// module asks it for every document value by code, and it answers from the
// current content-module holder (and, for code 53, from the form print map
// that is being laid out).
#pragma once

#include "interfaces/CPrintModule.h"

extern "C" void GetPrintValue(WORD code, void* out, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c,
                              DWORD_PTR d, DWORD_PTR e);
