// The framework's list of object pointers.  It does not own the objects: the
// classes built on it delete their items themselves.
#pragma once

#include "platform/core/CListBase.h"

class CObList : public CListBase<CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int nBlockSize = 10) : CListBase(nBlockSize) {}
    // Stored as a count and each object; loading appends to the list.
    void Serialize(CArchive& ar) override;
};
