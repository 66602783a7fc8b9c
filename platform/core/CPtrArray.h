// The framework's array of untyped pointers; it does not own what they point to.
#pragma once

#include "platform/core/CArrayBase.h"

class CPtrArray : public CArrayBase<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};
