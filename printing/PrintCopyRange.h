// Copies of a form as the print resource file names them, in the copy lists
// of a layout and the statement ranges of a task: a first copy of 0 stands
// for the one copy being printed.
#pragma once

#include "platform/core/WinTypes.h"

struct PrintCopyRange {
    WORD form = 0;
    BYTE first = 0;
    BYTE last = 0;

    // The first and the last copy meant while copy `current` prints.
    int FirstFor(BYTE current) const { return first == 0 ? current : first; }
    int LastFor(BYTE current) const { return first == 0 ? current : last; }
};
