// The framework's array of DWORDs, stored as a count and the raw values.
#pragma once

#include "platform/core/CArrayBase.h"

class CDWordArray : public CArrayBase<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};
