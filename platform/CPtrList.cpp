/*
 * Supplies only the runtime type information of CPtrList, not serialization.
 */
#include "platform/CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
