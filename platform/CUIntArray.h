// The framework's array of UINTs.
#pragma once

#include "platform/CArrayBase.h"

class CUIntArray : public CArrayBase<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
