// How an owner-drawn list item is painted: the face in the selection's
// colours while the item draws, the DC as it was afterwards, and the focus
// rectangle alone when only the focus changes.
#include <gtest/gtest.h>

#include "controls/OwnerDrawnItem.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/testing/MemoryDC.h"

using platform::MemoryDC;

namespace owner_drawn_item_test {

constexpr COLORREF kBefore = RGB(1, 2, 3);

TEST(OwnerDrawnItem, PaintsTheFaceInTheSelectionsColoursAndPutsTheDcBack) {
    const struct {
        const char* name;
        UINT action;
        UINT state;
        bool face;      // the face is drawn
        int faceColour; // the system colour behind it
        int textColour; // the system colour of its text
    } cases[] = {
        {"whole, not selected", ODA_DRAWENTIRE, 0, true, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {"whole, selected", ODA_DRAWENTIRE, ODS_SELECTED, true, COLOR_HIGHLIGHT,
         COLOR_HIGHLIGHTTEXT},
        {"selection change", ODA_SELECT, ODS_SELECTED, true, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"focus only", ODA_FOCUS, ODS_SELECTED | ODS_FOCUS, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDC memory(40, 20, kBefore);
        memory.dc.SetTextColor(RGB(9, 8, 7));
        memory.dc.SetBkMode(OPAQUE);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.itemAction = c.action;
        dis.itemState = c.state;
        dis.rcItem = RECT{0, 0, 40, 20};
        dis.hDC = memory.dc.GetSafeHdc();
        bool drawn = false;
        COLORREF textWhileDrawn = 0;
        int modeWhileDrawn = 0;
        OwnerDrawnItem::Paint(&dis, [&](CDC* dc, const CRect& item) {
            drawn = true;
            textWhileDrawn = dc->GetTextColor();
            modeWhileDrawn = dc->GetBkMode();
            EXPECT_EQ(item, CRect(0, 0, 40, 20));
        });
        EXPECT_EQ(drawn, c.face);
        EXPECT_EQ(memory.dc.GetTextColor(), RGB(9, 8, 7));
        EXPECT_EQ(memory.dc.GetBkMode(), OPAQUE);
        if (c.face) {
            EXPECT_EQ(textWhileDrawn, ::GetSysColor(c.textColour));
            EXPECT_EQ(modeWhileDrawn, TRANSPARENT);
            EXPECT_EQ(memory.dc.GetPixel(20, 10), ::GetSysColor(c.faceColour));
        } else {
            // The inside stays; the focus rectangle marks the edge.
            EXPECT_EQ(memory.dc.GetPixel(20, 10), kBefore);
            int marked = 0;
            for (int x = 0; x < 40; ++x)
                marked += memory.dc.GetPixel(x, 0) != kBefore;
            EXPECT_GT(marked, 0);
        }
    }
}

} // namespace owner_drawn_item_test
