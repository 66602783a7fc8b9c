/*
 * Stores and loads DWORDs through SerializeRaw, low byte first on loading.
 */
#include "platform/core/CDWordArray.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

void CDWordArray::Serialize(CArchive& ar) {
    SerializeRaw(ar);
}
