/*
 * Makes CMapStringToString creatable by name from an archive, under schema 0.
 */
#include "platform/CMapStringToString.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
