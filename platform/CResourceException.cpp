/*
 * Reports an unavailable resource with one fixed text that does not say which resource failed.
 */
#include "platform/CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    // Null, the declared default, means the caller wants no help context.
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("A required resource was unavailable.", lpszError, nMaxError);
}

void AfxThrowResourceException() {
    throw new CResourceException;
}
