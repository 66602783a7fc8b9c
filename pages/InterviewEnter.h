// Enter in an interview input: on to the next input of the question, or,
// after its last input, a press of the view's Next button (Done when there
// is no Next).
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

constexpr UINT kInterviewNextId = 1073;
constexpr UINT kInterviewDoneId = 1003;
constexpr UINT kInterviewFirstControlId = 2000;

// FALSE when either window is missing.
BOOL HandleEnter(CWnd* view, CWnd* control);

// An input's dialog code `code` with Enter asked for while it is down: the
// dialog rules would turn it into the default button, and the question must
// move on in order instead.
UINT WithEnterWhileDown(UINT code);
