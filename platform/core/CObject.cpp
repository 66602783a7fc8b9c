/*
 * Defines the root class record and the operators that pass object pointers through an archive.
 */
#include "platform/core/CObject.h"

#include "platform/core/CArchive.h"

CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), NON_SERIAL_SCHEMA, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

// Stores nothing, so a class that does not override it leaves no data of its own.
void CObject::Serialize(CArchive&) {}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}
