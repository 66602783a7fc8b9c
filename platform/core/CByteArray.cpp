/*
 * Stores and loads a byte array through the base's SerializeRaw.
 */
#include "platform/core/CByteArray.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)

void CByteArray::Serialize(CArchive& ar) {
    SerializeRaw(ar);
}
