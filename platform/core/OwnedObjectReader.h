// Reading the objects of a list that owns its items.
//
// The archive's own ReadObject also accepts a reference to an object read
// earlier and a null object.  Neither is ever written for an owned item, and
// in a damaged file either would leave one object in two lists (deleted
// twice) or a null item: this reader refuses both.
#pragma once

#include "platform/core/CArchive.h"

namespace platform {

// Reads one newly stored object of class pClass (or derived from it) and
// hands it to the caller, who owns it from then on.  Throws a
// CArchiveException for a reference, a null object or another class; a
// half-read object is deleted before the exception leaves.
CObject* ReadOwnedObject(CArchive& ar, CRuntimeClass* pClass);

// The framework's object-list encoding read into `append`: the element
// count, then each object.  Objects read before a failure have already been
// handed to `append`.
template <typename Append>
void ReadOwnedObjects(CArchive& ar, CRuntimeClass* pClass, Append&& append) {
    for (DWORD n = ar.ReadCount(); n > 0; --n)
        append(ReadOwnedObject(ar, pClass));
}

} // namespace platform
