/*
 * Defines CMapWordToOb's run-time class record, serializable with schema 0.
 */
#include "platform/core/CMapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
