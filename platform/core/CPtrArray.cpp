/*
 * Defines CPtrArray's run-time class record, which is not serializable.
 */
#include "platform/core/CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
