/*
 * Gives CMapStringToPtr runtime type information without registering it for serialization.
 */
#include "platform/CMapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
