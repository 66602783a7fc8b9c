// Dialog data exchange for picture edits: the control is attached to its
// dialog item on the first exchange and given its picture then, so later
// exchanges keep what the user typed; the value goes in and out through the
// editable positions only.
#pragma once

#include "platform/core/CString.h"
#include "platform/framework/CDataExchange.h"

class CPicEdit;

// Attach `control` to item `nIDC` and give it picture type `type` (1-7; 0
// for none).  An item that cannot be attached or a type that names no
// picture throws CNotSupportedException.
void DDX_PicEditType(CDataExchange* pDX, int nIDC, CPicEdit& control, int type);
// The same with a picture of its own (null or empty for none).
void DDX_PicEditPicture(CDataExchange* pDX, int nIDC, CPicEdit& control, LPCTSTR picture);
// Loading puts `value` in from the first position, overwriting and keeping
// prompts; saving reads the editable positions back, trailing blanks cut
// when `trim` is set.  Nothing happens before the control is attached.
void DDX_PicEditText(CDataExchange* pDX, int nIDC, CPicEdit& control, CString& value, BOOL trim);
