// The framework's map from WORDs to untyped pointers.
#pragma once

#include "platform/core/CMapBase.h"

class CMapWordToPtr : public CMapBase<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : CMapBase(nBlockSize) {}
};
