// Thrown when a window, menu, bitmap or other resource that a class needs
// cannot be loaded or created.
#pragma once

#include "platform/core/CSimpleException.h"

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() : CSimpleException("A required resource was unavailable.") {}
};

[[noreturn]] void AfxThrowResourceException();
