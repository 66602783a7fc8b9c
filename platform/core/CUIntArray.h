// The framework's array of UINTs.
#pragma once

#include "platform/core/CArrayBase.h"

class CUIntArray : public CArrayBase<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
