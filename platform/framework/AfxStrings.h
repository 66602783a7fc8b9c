// The framework's own texts: prompts and failure messages, by string id.
// A program's string table entry of the same id takes precedence.
#pragma once

#include "platform/core/CString.h"

CString AfxLoadFrameworkString(UINT nID);
// The text of string nID with "%1" replaced by lpsz1.
CString AfxFormatString1(UINT nID, LPCTSTR lpsz1);
void AfxFormatString1(CString& rString, UINT nID, LPCTSTR lpsz1);
