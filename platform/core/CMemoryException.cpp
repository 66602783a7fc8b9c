/*
 * Defines CMemoryException's class record and throws it as a heap-allocated pointer.
 */
#include "platform/core/CMemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)

void AfxThrowMemoryException() {
    throw new CMemoryException;
}
