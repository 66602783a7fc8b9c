/*
 * Reports memory failure through a fixed message and an exception made on the heap.
 */
#include "platform/CMemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("Out of memory.", lpszError, nMaxError);
}

void AfxThrowMemoryException() {
    // Thrown as a pointer, so a handler must catch CMemoryException* or a base pointer.
    throw new CMemoryException;
}
