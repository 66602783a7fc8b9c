// The list inside the program's pop-up menu: one owner-drawn row per menu
// item, greyed items never chosen.  It holds the focus and the mouse while
// the menu is open; Enter or a click chooses, Escape or a click elsewhere
// cancels, and with close-on-leave moving out of both menu and anchor closes
// the menu.
#pragma once

#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CListBox.h"

class CPopupMenu;

class CPopupList : public CListBox {
public:
    static constexpr UINT kId = 3001;

    explicit CPopupList(CPopupMenu& menu) : m_menu(menu) {}
    ~CPopupList() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    void SetInside(BOOL inside) { m_bInside = inside; }
    BOOL IsInside() const { return m_bInside; }
    // The first choosable item at `point` (client co-ordinates); -1 if none.
    int ItemAt(CPoint point) const;
    // Chooses item `index` (an invalid or greyed one cancels) and closes.
    void Choose(int index);

protected:
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnDestroy() override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    DECLARE_MESSAGE_MAP()

private:
    // Moves the selection to the next choosable item up (-1) or down (1);
    // none there keeps it.
    void Step(int direction);

    CPopupMenu& m_menu;
    HBITMAP m_hItemBitmap = nullptr;
    CSize m_itemBitmapSize;
    BOOL m_bInside = FALSE;
    BOOL m_bButtonDown = FALSE;
};
