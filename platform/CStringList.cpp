/*
 * Makes CStringList serializable under schema 0, its strings passing through SerializeItems.
 */
#include "platform/CStringList.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CStringList::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
