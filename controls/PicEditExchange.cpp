/*
 * Binds picture edits to dialog items and moves their text. The type and picture exchanges attach
 * the control through Attach, while the text exchange does not, so one of them must come first for
 * the same control.
 */
#include "controls/PicEditExchange.h"

#include "controls/CPicEdit.h"
#include "platform/core/CNotSupportedException.h"

namespace {

// TRUE when this exchange attached the control: only then is its picture
// set, since a new picture empties every position.
BOOL Attach(CDataExchange* pDX, int nIDC, CPicEdit& control) {
    // An attached control is still prepared, so that the exchange knows which control it is
    // working on.
    if (control.GetSafeHwnd()) {
        pDX->PrepareEditCtrl(nIDC);
        return FALSE;
    }
    const HWND item = pDX->PrepareEditCtrl(nIDC);
    if (!control.SubclassWindow(item))
        AfxThrowNotSupportedException();
    return TRUE;
}

} // namespace

void DDX_PicEditType(CDataExchange* pDX, int nIDC, CPicEdit& control, int type) {
    // Attach runs first whatever the type, so type 0 still attaches the control.
    if (Attach(pDX, nIDC, control) && type != 0 && !control.SetPictureType(type))
        AfxThrowNotSupportedException();
}

void DDX_PicEditPicture(CDataExchange* pDX, int nIDC, CPicEdit& control, LPCTSTR picture) {
    if (Attach(pDX, nIDC, control) && picture && *picture)
        control.SetPicture(picture);
}

void DDX_PicEditText(CDataExchange* pDX, int nIDC, CPicEdit& control, CString& value, BOOL trim) {
    if (!control.GetSafeHwnd())
        return;
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        control.GetText(value, trim);
    else
        control.InsertChars(value, 0, FALSE, TRUE);
}
