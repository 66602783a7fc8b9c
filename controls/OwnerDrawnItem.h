// How the program's owner-drawn lists (topics, bookmarks, search hits,
// reminders) paint and measure an item, so that they look alike and a
// mend to one reaches them all: the highlight or window colour behind the
// item, its text in the matching colour on a transparent background, and
// the focus rectangle when only the focus changes.
#pragma once

#include "platform/core/CRect.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/WinUser.h"

class CListBox;
class CString;

namespace OwnerDrawnItem {

// The face's colours, set while an item's face is drawn.
struct Face {
    CDC* dc = nullptr;
    COLORREF oldText = 0;
    int oldMode = 0;
};

// Fills `item` in the selection's colour and sets the text colour to match.
Face BeginFace(CDC* dc, const CRect& item, bool selected);
// Puts back what BeginFace changed.
void EndFace(const Face& face);

// Paints `dis`'s item: `face(dc, item)` draws what the item shows with the
// colours set; the focus rectangle follows on a focus change.
template <class DrawFace> void Paint(const DRAWITEMSTRUCT* dis, DrawFace&& face) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    const CRect item(dis->rcItem);
    if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const Face set = BeginFace(dc, item, (dis->itemState & ODS_SELECTED) != 0);
        face(dc, item);
        EndFace(set);
    }
    if (dis->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&item);
}

// The width `text` takes in `list`'s font, with the font's metrics in `tm`.
int TextWidth(CListBox& list, const CString& text, TEXTMETRIC& tm);

} // namespace OwnerDrawnItem
