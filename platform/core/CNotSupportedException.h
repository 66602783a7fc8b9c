// Thrown when an object is asked for something it cannot do at all, such as
// a control that cannot be attached to the dialog item named for it.
#pragma once

#include "platform/core/CException.h"

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
};

[[noreturn]] void AfxThrowNotSupportedException();
