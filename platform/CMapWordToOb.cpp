/*
 * Registers CMapWordToOb for serialization, so archives can store it by name.
 */
#include "platform/CMapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
