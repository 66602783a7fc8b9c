/*
 * Returns the fixed text through CopyMessage; the help context, if asked for, is 0.
 */
#include "platform/core/CSimpleException.h"

IMPLEMENT_DYNAMIC(CSimpleException, CException)

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(m_lpszMessage, lpszError, nMaxError);
}
