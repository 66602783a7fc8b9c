/*
 * Defines CMapStringToString's run-time class record, serializable under schema number 0.
 */
#include "platform/core/CMapStringToString.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
