// Thrown when an allocation or a fixed memory file cannot grow.
#pragma once

#include "platform/core/CSimpleException.h"

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() : CSimpleException("Out of memory.") {}
};

[[noreturn]] void AfxThrowMemoryException();
