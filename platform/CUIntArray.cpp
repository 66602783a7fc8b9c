/*
 * Gives CUIntArray runtime type information without registering it for serialization.
 */
#include "platform/CUIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)
