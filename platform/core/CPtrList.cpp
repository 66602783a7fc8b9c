/*
 * Defines CPtrList's run-time class record, dynamic but not serializable.
 */
#include "platform/core/CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
