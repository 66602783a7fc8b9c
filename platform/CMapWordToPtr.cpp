/*
 * Supplies only the runtime type information of CMapWordToPtr, not serialization.
 */
#include "platform/CMapWordToPtr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
