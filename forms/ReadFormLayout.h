// Loading a form's layout for a copy, and releasing it, with what the
// content module is told on the way in and out.
#pragma once

#include "forms/FormHeader.h"
#include "platform/core/CString.h"

class CFormModule;

// Reads the layout entry (`entryName`, or "WEV" and the form number) into
// the header, checks it and opens the header's copy in the module.  Returns
// the module's handle of the copy, 0 when the entry is missing or damaged
// (`error` says why) or the module refuses the copy; the module hears of the
// form only when the load succeeds.
DWORD ReadFormLayout(FormHeader* header, CFormModule* module, LPCTSTR entryName, CString* error);

// Tells the module that the header's copy is left: a changed copy has its
// state saved, an untouched copy that held no data and no longer exists is
// reset; the layout is then emptied.
void ReleaseFormLayout(FormHeader* header, CFormModule* module);
