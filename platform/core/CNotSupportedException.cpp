/*
 * Throws CNotSupportedException by pointer and defines its run-time class record.
 */
#include "platform/core/CNotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}
