/*
 * Registers the class as dynamic only, so it is not serialisable.
 */
#include "platform/core/CUIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)
