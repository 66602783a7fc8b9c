// The framework's array of strings, stored as a count and the strings.
#pragma once

#include "platform/CArrayBase.h"
#include "platform/CString.h"

class CStringArray : public CArrayBase<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};
