/*
 * Registers the exception's run-time class and throws heap-allocated instances of it.
 */
#include "platform/core/CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

void AfxThrowResourceException() {
    throw new CResourceException;
}
