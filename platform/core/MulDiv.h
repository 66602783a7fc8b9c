// Win32's MulDiv: a * b / c through a 64-bit product, rounded half away from
// zero; -1 when c is 0 or the result does not fit in an int.
#pragma once

int MulDiv(int a, int b, int c);
