// The framework's map from strings to strings, both case-sensitive.
#pragma once

#include "platform/core/CMapBase.h"
#include "platform/core/CString.h"

class CMapStringToString : public CMapBase<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(int nBlockSize = 10) : CMapBase(nBlockSize) {}
};
