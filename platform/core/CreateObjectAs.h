// Making an object of a class named at run time as the kind the caller
// needs: what the registry makes of another kind is deleted, not leaked.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CRuntimeClass.h"

// Null when there is no class, it cannot be created, or what it makes is
// no T.
template <class T> T* CreateObjectAs(CRuntimeClass* cls) {
    CObject* obj = cls ? cls->CreateObject() : nullptr;
    if (obj && obj->IsKindOf(RUNTIME_CLASS(T)))
        return static_cast<T*>(obj);
    delete obj;
    return nullptr;
}
