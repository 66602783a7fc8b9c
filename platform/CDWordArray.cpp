/*
 * Makes CDWordArray serializable under schema 0, its elements passing through SerializeRaw.
 */
#include "platform/CDWordArray.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

void CDWordArray::Serialize(CArchive& ar) {
    SerializeRaw(ar);
}
