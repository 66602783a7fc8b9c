// The framework's array of WORDs, stored as a count and the raw values.
#pragma once

#include "platform/core/CArrayBase.h"

class CWordArray : public CArrayBase<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override;
};
