// What the form window asks of the view that holds it: the bar's
// indicators, and a switch to another form or copy.  The form view of the
// shell answers it; a form window without such a parent shows nothing there.
#pragma once

#include "platform/core/WinTypes.h"

class CFormModule;

class IFormViewHost {
public:
    virtual ~IFormViewHost() = default;
    // 1 the description text, 2 note, 3 override, 4 estimate, 5 bookkeeper.
    virtual void SetFormIndicator(int indicator, int state, LPCTSTR text) = 0;
    virtual void ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId) = 0;
};
