// The framework's map from strings (case-sensitive) to object pointers it does not own.
#pragma once

#include "platform/core/CMapBase.h"
#include "platform/core/CString.h"

class CMapStringToOb : public CMapBase<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(int nBlockSize = 10) : CMapBase(nBlockSize) {}
};
