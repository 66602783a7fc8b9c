/*
 * Makes CObList serializable under schema 0, its elements passing through SerializeItems.
 */
#include "platform/CObList.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
