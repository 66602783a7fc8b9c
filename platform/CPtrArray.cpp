/*
 * Gives CPtrArray runtime type information but does not make it serializable.
 */
#include "platform/CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
