// Framework exceptions.  They are thrown by pointer and the catcher owns them:
//     catch (CException* e) { ...; e->Delete(); }
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    // Fills lpszError with a readable description; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
    // Ends the exception's life; the catcher calls this instead of delete.
    void Delete() { delete this; }

protected:
    // Copies text into a caller's buffer, always terminated.
    static BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError);
};
