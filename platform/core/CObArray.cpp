/*
 * Makes CObArray serializable by passing its archive to the shared SerializeItems.
 */
#include "platform/core/CObArray.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
