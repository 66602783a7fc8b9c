/*
 * Defines CMapStringToOb's run-time class record, serializable with schema number 0.
 */
#include "platform/core/CMapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
