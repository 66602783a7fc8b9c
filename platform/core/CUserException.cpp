/*
 * Registers the exception's class and throws heap-allocated instances of it.
 */
#include "platform/core/CUserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() {
    throw new CUserException;
}
