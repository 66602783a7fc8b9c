// The framework's list of untyped pointers; it does not own what they point to.
#pragma once

#include "platform/core/CListBase.h"

class CPtrList : public CListBase<void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10) : CListBase(nBlockSize) {}
};
