// The framework's array of strings, stored as a count and the strings.
#pragma once

#include "platform/core/CArrayBase.h"
#include "platform/core/CString.h"

class CStringArray : public CArrayBase<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};
