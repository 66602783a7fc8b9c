/*
 * Registers CObArray under schema 0 and stores its elements through SerializeItems.
 */
#include "platform/CObArray.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
