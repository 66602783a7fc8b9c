/*
 * Registers CStringArray under schema 0 and stores its strings through SerializeItems.
 */
#include "platform/CStringArray.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CStringArray::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
