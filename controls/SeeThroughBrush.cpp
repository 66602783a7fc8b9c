/*
 * Picks the background brush for a child control by its kind. Both brushes are stock objects, so
 * the caller has none to delete.
 */
#include "controls/SeeThroughBrush.h"

#include "platform/framework/CWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDefs.h"

HBRUSH SeeThroughBrush(CDC* dc, UINT ctlColor) {
    switch (ctlColor) {
    case CTLCOLOR_STATIC:
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    // Null leaves the device context untouched as well.
    default:
        return nullptr;
    }
}
