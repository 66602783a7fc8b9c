// The framework's array of bytes, stored as a count and the raw bytes.
#pragma once

#include "platform/core/CArrayBase.h"

class CByteArray : public CArrayBase<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override;
};
