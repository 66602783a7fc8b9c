// How a window whose own picture is its background (the interview, the
// note) lets the picture show through its children: static texts on a
// transparent ground, and the hollow brush behind statics, buttons and the
// dialog itself.
#pragma once

#include "platform/core/WinTypes.h"

class CDC;

// The hollow brush for a static (its text then goes on a transparent
// ground), a button or the dialog; null for other kinds of `ctlColor`,
// which the caller colours as its base does.
HBRUSH SeeThroughBrush(CDC* dc, UINT ctlColor);
