// The month calendar that drops below a calendar control: a grid of day
// cells under the month and year, arrow buttons for the previous and next
// month and year, and keyboard shortcuts.  Every move writes the selected
// day into the owner's edit at once; a click on a day or Return closes it.
#pragma once

#include "controls/C3DPopdownChild.h"
#include "controls/CPadButton.h"
#include "controls/CalendarMonth.h"
#include "platform/core/CRect.h"

class CDateEdit;

class C3DPopdownCalndr : public C3DPopdownChild {
    DECLARE_DYNAMIC(C3DPopdownCalndr)
public:
    static constexpr int kFirstButton = 101;
    // How long a clicked day stays on show before the calendar closes.
    static constexpr DWORD kClickPause = 300;

    C3DPopdownCalndr() = default;
    ~C3DPopdownCalndr() override;

    BOOL Create(CWnd* pParent, CDateEdit* pEdit, CWnd* pButton);

    void HidePopup() override;
    void ShowPopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;
    void PositionPopup(CWnd* pRelativeTo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CalendarMonth& GetMonth() { return m_month; }
    // The rectangle of a day cell in client co-ordinates.
    CRect GetCellRect(int cell);
    CPadButton* GetNavButton(int i) { return m_apNavButtons[i]; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    DECLARE_MESSAGE_MAP()

private:
    // After every change of the date: the month laid out again and the date
    // written into the owner's edit.
    void Changed();
    void WriteDate();
    BOOL Click(CPoint point);
    void PlaceButtons();
    int ColumnWidth();
    int RowHeight();

    CDateEdit* m_pOwnerEdit = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    CPadButton* m_apNavButtons[4] = {};
    CalendarMonth m_month;
    int m_nGridLeft = 4;
    int m_nGridTop = 0;
    int m_nCharWidth = 7;
    int m_nCharHeight = 16;
    HCURSOR m_hDayCursor = nullptr;
};
