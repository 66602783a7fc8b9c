/*
 * Registers CMapStringToOb as a serializable class with schema number 0.
 */
#include "platform/CMapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
