/*
 * Keeps a linked registry of class records and finds them by name, so that an archive can turn a
 * stored class name back into a factory. Each AFX_CLASSINIT object links one record in; Store
 * writes a reference that Load reads back and resolves through FromName.
 */
#include "platform/core/CRuntimeClass.h"

#include <cstring>

#include "platform/core/CArchive.h"
#include "platform/core/CObject.h"

namespace {

// The framework's class registry: a chain through the records themselves,
// filled during static initialisation and only read afterwards.
CRuntimeClass*& RegistryHead() {
    // A local static is ready at first use, whatever order the source files' registration objects
    // are constructed in.
    static CRuntimeClass* head = nullptr;
    return head;
}

constexpr UINT kMaxClassNameLength = 64;

} // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    pNewClass->m_pNextClass = RegistryHead();
    RegistryHead() = pNewClass;
}

CObject* CRuntimeClass::CreateObject() {
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at this record, so a class counts as derived from itself. Records are
    // compared by address, not by name.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (lpszClassName == nullptr)
        return nullptr;
    for (CRuntimeClass* p = RegistryHead(); p != nullptr; p = p->m_pNextClass) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
    WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    // The mask drops the VERSIONABLE_SCHEMA bit: 0x80000002 is stored as 2.
    ar << static_cast<WORD>(m_wSchema & 0xFFFF) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wTemp = 0;
    WORD nLen = 0;
    ar >> wTemp >> nLen;
    *pwSchemaNum = wTemp;
    // Leaves room for the terminator, so 63 characters is the longest name accepted.
    if (nLen >= kMaxClassNameLength)
        return nullptr;
    char szClassName[kMaxClassNameLength];
    if (ar.Read(szClassName, nLen) != nLen)
        return nullptr;
    szClassName[nLen] = '\0';
    return FromName(szClassName);
}

CObject* AfxReadObjectOfClass(CArchive& ar, CRuntimeClass* pClass) {
    return ar.ReadObject(pClass);
}
