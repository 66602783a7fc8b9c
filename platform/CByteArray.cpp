/*
 * Registers CByteArray under schema 0 and stores its elements through SerializeRaw.
 */
#include "platform/CByteArray.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)

void CByteArray::Serialize(CArchive& ar) {
    SerializeRaw(ar);
}
