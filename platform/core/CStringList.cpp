/*
 * Registers the class under schema 0; SerializeItems loads and stores.
 */
#include "platform/core/CStringList.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CStringList::Serialize(CArchive& ar) {
    SerializeItems(ar);
}
