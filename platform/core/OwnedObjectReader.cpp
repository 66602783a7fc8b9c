#include "platform/core/OwnedObjectReader.h"

#include "platform/core/CMemoryException.h"

namespace platform {

CObject* ReadOwnedObject(CArchive& ar, CRuntimeClass* pClass) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    const LONGLONG at = ar.GetOffset();
    CRuntimeClass* pClassRef = ar.ReadClass(pClass, &nSchema, &obTag);
    if (pClassRef == nullptr)
        ar.ThrowAt(CArchiveException::badIndex,
                   obTag == 0 ? "null object in a list" : "object stored twice in lists", at);
    if (pClassRef->m_pfnCreateObject == nullptr)
        ar.ThrowAt(CArchiveException::badClass, pClassRef->m_lpszClassName, at);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    ar.MapObject(pOb);
    ar.SetObjectSchema(nSchema);
    try {
        pOb->Serialize(ar);
    } catch (...) {
        // The archive's map still names the object; nothing reads on from
        // an archive that failed, so no reference can reach it.
        delete pOb;
        throw;
    }
    ar.SetObjectSchema(static_cast<UINT>(-1));
    return pOb;
}

} // namespace platform
