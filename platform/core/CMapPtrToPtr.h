// The framework's map from pointers to pointers.
#pragma once

#include "platform/core/CMapBase.h"

class CMapPtrToPtr : public CMapBase<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int nBlockSize = 10) : CMapBase(nBlockSize) {}
};
