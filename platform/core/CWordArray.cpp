/*
 * Registers the class under schema 0 and stores through SerializeRaw.
 */
#include "platform/core/CWordArray.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CWordArray, CObject, 0)

void CWordArray::Serialize(CArchive& ar) {
    SerializeRaw(ar);
}
