/*
 * Gives CMapPtrToPtr runtime type information but does not make it serializable.
 */
#include "platform/CMapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
