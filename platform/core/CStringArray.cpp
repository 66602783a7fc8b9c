/*
 * Registers the class under schema 0 and stores through SerializeItems.
 */
#include "platform/core/CStringArray.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CStringArray::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
