// Run-time class records: the name, schema and base of a class, and a factory
// for classes that can be created by name (stored objects are re-created from
// the class name written in the archive).
#pragma once

#include "platform/core/WinTypes.h"

class CObject;
class CArchive;

// Schema of a class that is dynamic but not serialisable.
constexpr UINT NON_SERIAL_SCHEMA = 0xFFFF;
// Or'ed into a schema: the class reads older schemas itself (GetObjectSchema).
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass; // registry chain, set once at registration

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    BOOL IsSerializable() const { return (m_wSchema & 0xFFFF) != NON_SERIAL_SCHEMA; }

    // Creates an object of the registered class with this name (NULL when the
    // class is unknown or not creatable).
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCSTR lpszClassName);

    // The archive form of a class reference: WORD schema, WORD name length, name.
    void Store(CArchive& ar) const;
    // Reads a class reference; NULL when the name is too long, the data ends or
    // the class is not registered.  The stored schema goes to *pwSchemaNum.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class to the framework's class registry at static-initialisation time.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    static CRuntimeClass* GetThisClass() {                                                         \
        return &class_name::class##class_name;                                                     \
    }                                                                                              \
    CRuntimeClass* GetRuntimeClass() const override {                                              \
        return GetThisClass();                                                                     \
    }

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
    DECLARE_DYNCREATE(class_name)                                                                  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                  \
        pOb = static_cast<class_name*>(AfxReadObjectOfClass(ar, RUNTIME_CLASS(class_name)));       \
        return ar;                                                                                 \
    }

#define QOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                   \
    CRuntimeClass class_name::class##class_name = {                                                \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema,                                \
        pfnNew,      RUNTIME_CLASS(base_class_name),       nullptr};                               \
    static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    QOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NON_SERIAL_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    QOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NON_SERIAL_SCHEMA,                     \
                               class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    QOR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Reads one object reference that must be of class pClass or derived from it.
CObject* AfxReadObjectOfClass(CArchive& ar, CRuntimeClass* pClass);
