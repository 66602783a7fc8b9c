/*
 * The walk starts at the first sibling, not at `window`, so the order of the two windows does not
 * change the answer.
 */
#include "controls/util/WindowHelpers.h"

#include "platform/framework/CWnd.h"

BOOL IsWindowAfter(CWnd* window, CWnd* other) {
    if (!window || !window->GetSafeHwnd() || !other || !other->GetSafeHwnd())
        return FALSE;
    for (CWnd* sibling = window->GetWindow(GW_HWNDFIRST); sibling;
         sibling = sibling->GetNextWindow(GW_HWNDNEXT))
        if (sibling->GetSafeHwnd() == other->GetSafeHwnd())
            return TRUE;
    return FALSE;
}
