// The framework's map from WORDs to object pointers it does not own.
#pragma once

#include "platform/core/CMapBase.h"

class CMapWordToOb : public CMapBase<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(int nBlockSize = 10) : CMapBase(nBlockSize) {}
};
