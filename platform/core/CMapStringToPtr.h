// The framework's map from strings (case-sensitive) to untyped pointers.
#pragma once

#include "platform/core/CMapBase.h"
#include "platform/core/CString.h"

class CMapStringToPtr : public CMapBase<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(int nBlockSize = 10) : CMapBase(nBlockSize) {}
};
