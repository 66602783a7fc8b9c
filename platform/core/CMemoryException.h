// Thrown when an allocation or a fixed memory file cannot grow.
#pragma once

#include "platform/core/CSimpleException.h"

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() : CSimpleException("Out of memory.") {}
    // A memory error that knows what could not be had; `lpszCause` is a
    // fixed text (kept, not copied).
    explicit CMemoryException(LPCTSTR lpszCause) : CSimpleException(lpszCause) {}
};

[[noreturn]] void AfxThrowMemoryException();
