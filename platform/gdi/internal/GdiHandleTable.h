// The process's table of live GDI handles.  Looking up a handle that was never
// made or is already deleted gives null instead of touching freed memory.
#pragma once

#include <memory>

#include "platform/gdi/internal/GdiObjectData.h"

class GdiHandleTable {
public:
    static HGDIOBJ Add(std::shared_ptr<gdi::ObjectData> data);
    static std::shared_ptr<gdi::ObjectData> Get(HGDIOBJ h);
    template <class T> static std::shared_ptr<T> Get(HGDIOBJ h, int type) {
        auto d = Get(h);
        if (!d || d->type != type)
            return nullptr;
        return std::static_pointer_cast<T>(d);
    }
    // Stock objects are never removed.
    static bool Remove(HGDIOBJ h);
    static HGDIOBJ Stock(int index);
    static size_t Count();
};
