// The framework's array of object pointers; it does not own the objects.
#pragma once

#include "platform/core/CArrayBase.h"

class CObArray : public CArrayBase<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};
