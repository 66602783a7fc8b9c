/*
 * Makes CObList serializable through the list base's shared SerializeItems.
 */
#include "platform/core/CObList.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
