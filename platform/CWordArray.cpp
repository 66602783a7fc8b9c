/*
 * Registers CWordArray under schema 0 and stores its elements through SerializeRaw.
 */
#include "platform/CWordArray.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CWordArray, CObject, 0)

void CWordArray::Serialize(CArchive& ar) {
    SerializeRaw(ar);
}
