/*
 * Shows one month as a grid of days and keeps the owner's edit in step with the selected day.
 * m_month holds the selection; keys and arrow buttons change it and then call Changed, which
 * writes the edit and repaints. A click on a day, Enter and Space write the date once more and
 * hide the popup. OnPaint and Click share GetCellRect, so that drawing and hit testing agree.
 * Create has to come before ShowPopup, which sets the month from the edit's text.
 */
#include "controls/C3DPopdownCalndr.h"

#include <cstdio>

#include "controls/CCalendarControl.h"
#include "controls/CDateEdit.h"
#include "controls/PopdownFilter.h"
#include "controls/TwoToneFrame.h"
#include "controls/util/CDate.h"
#include "platform/core/Clock.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(C3DPopdownCalndr, C3DPopdownChild)

BEGIN_MESSAGE_MAP(C3DPopdownCalndr, C3DPopdownChild)
ON_WM_PAINT()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// The tips, the positions in PlaceButtons and the cases in OnCommand follow this same order, so a
// change here has to be made in all of them.
const char* const kCaptions[4] = {"<<", "<", ">", ">>"};
const char* const kTips[4] = {"Previous year", "Previous month", "Next month", "Next year"};

// FromJulian fills month, day, year, but a Date is built as day, month, year. Mixing the two up
// would still compile.
CalendarMonth::Date Today() {
    WORD month = 0, day = 0, year = 0;
    CDate().FromJulian(month, day, year);
    return {static_cast<BYTE>(day), static_cast<BYTE>(month), year};
}

} // namespace

// Takes the filter out before the buttons go, so that it does not outlast the popup.
C3DPopdownCalndr::~C3DPopdownCalndr() {
    PopdownFilter::Remove(this);
    DestroyButtons(m_apNavButtons);
}

// Takes the character size from the edit's own font, which OnPaint also draws with. Without an
// edit window the sizes keep their values. Measuring comes first because SetCellSize needs the
// height.
BOOL C3DPopdownCalndr::Create(CWnd* pParent, CDateEdit* pEdit, CWnd* pButton) {
    if (pEdit && pEdit->m_hWnd) {
        CClientDC dc(pEdit);
        CFont* font = pEdit->GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        if (old)
            dc.SelectObject(old);
        if (tm.tmAveCharWidth > 0)
            m_nCharWidth = tm.tmAveCharWidth;
        if (tm.tmHeight > 0)
            m_nCharHeight = tm.tmHeight;
    }
    SetCellSize(m_nCharHeight);
    if (!CreatePopup(pParent))
        return FALSE;
    m_pOwnerEdit = pEdit;
    SetOwnerEdit(pEdit, pButton);
    m_hDayCursor = ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(CBtnCtrl::kCursorId));
    return CreatePadButtons(m_apNavButtons, kFirstButton, true);
}

int C3DPopdownCalndr::GetPopupWidth() {
    return 34 * m_nCharWidth;
}

int C3DPopdownCalndr::GetPopupHeight() {
    return GetExtent() + 8 * m_nCharHeight;
}

// One character width is kept back for the margins: at 8 pixels a character, (272 - 8) / 7 gives
// 37.
int C3DPopdownCalndr::ColumnWidth() {
    return (GetPopupWidth() - m_nCharWidth) / 7;
}

// Five rows are spread out and other counts are packed closer, so that the popup's height can stay
// fixed. At a character height of 16, five rows of 21 take 105 pixels and six of 18 take 108, both
// within the 8 * 16 = 128 below the heading.
int C3DPopdownCalndr::RowHeight() {
    return m_month.GetRows() == 5 ? m_nCharHeight + m_nCharHeight / 3 : m_nCharHeight + 2;
}

// Cells count from 0, seven to a row: cell 9 is column 2 of row 1. The left edge comes from
// OnPaint, while the top is worked out afresh here, so this also changes m_nGridTop.
CRect C3DPopdownCalndr::GetCellRect(int cell) {
    const int cw = ColumnWidth(), rh = RowHeight();
    m_nGridTop = GetExtent() + 5;
    const int left = m_nGridLeft + (cell % 7) * cw, top = m_nGridTop + (cell / 7) * rh;
    return CRect(left, top, left + cw, top + rh);
}

void C3DPopdownCalndr::PositionPopup(CWnd*) {
    CRect owner;
    if (!GetOwnerRect(owner))
        return;
    const int w = GetPopupWidth(), h = GetPopupHeight();
    const int limit = GetRightLimit();
    int left = owner.left + 1;
    // Pushes the popup left until its right edge meets the limit: with owner.left 700, w 272 and a
    // limit of 800, left becomes 528.
    if (left + w >= limit)
        left = limit - w;
    SetWindowPos(nullptr, left, TopUnder(owner, h), w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void C3DPopdownCalndr::PlaceButtons() {
    const int bw = 4 * m_nCharWidth, bh = m_nCharHeight + 2, w = GetPopupWidth();
    // Two buttons at each side, leaving the middle for the title. At a character width of 8 they
    // start at 5, 37, 203 and 235, and the last ends 5 pixels short of the right edge.
    const int xs[4] = {5, 5 + bw, w - 5 - 2 * bw, w - 5 - bw};
    for (int i = 0; i < 4; ++i) {
        CPadButton* b = m_apNavButtons[i];
        if (!b || !b->m_hWnd)
            continue;
        b->MoveWindow(xs[i], 3, bw, bh);
        b->SetCaption(kCaptions[i]);
        b->SetTip(kTips[i]);
    }
}

void C3DPopdownCalndr::WriteDate() {
    if (!m_pOwnerEdit || !m_pOwnerEdit->m_hWnd)
        return;
    // By its numbers, not a month-first text that the user's date order
    // could read day first.
    const CalendarMonth::Date& d = m_month.GetDate();
    // A julian of 0 leaves the buffer empty, and the edit is then given an empty text. The edit is
    // marked as modified only if it holds text after the write.
    const DWORD julian = CDate::ToJulian(d.month, d.day, d.year);
    char shown[80] = {};
    if (julian)
        CDate::Format(CDate(julian), shown, sizeof shown, CDate::STYLE_LONG);
    m_pOwnerEdit->SetText(shown);
    if (m_pOwnerEdit->GetWindowTextLength() > 0)
        m_pOwnerEdit->SetModify(TRUE);
}

// Writes the edit on each move, not just on closing, so Escape does not bring back the earlier
// date. ShowPopup calls this too, so opening on an empty field puts today's date in it.
void C3DPopdownCalndr::Changed() {
    WriteDate();
    if (m_hWnd)
        Invalidate();
}

void C3DPopdownCalndr::ShowPopup() {
    if (!m_hWnd)
        return;
    InstallFilter();
    m_pActiveWnd = CWnd::FromHandle(PopdownFilter::GetReplaced());
    CString text;
    if (m_pOwnerEdit && m_pOwnerEdit->m_hWnd)
        m_pOwnerEdit->GetWindowText(text);
    auto* control = dynamic_cast<CCalendarControl*>(GetOwnerControl());
    DWORD julian = 0;
    // A month and year without a day needs its own reading, not the general date parser. Either
    // way 0 means no date, and today is used if d is not valid.
    if (control && control->GetDateFormat() == CCalendarControl::kFormatMonthYear) {
        julian = CDateEdit::MonthYearJulian(text);
    } else if (!text.IsEmpty()) {
        CDate date(0);
        julian = date.Parse(text, 0);
    }
    CalendarMonth::Date d;
    if (julian) {
        WORD month = 0, day = 0, year = 0;
        CDate(julian).FromJulian(month, day, year);
        d = {static_cast<BYTE>(day), static_cast<BYTE>(month), year};
    }
    const CalendarMonth::Date today = Today();
    if (!CalendarMonth::IsValid(d))
        d = today;
    // Puts a year below 100 into the current century: if today is in 2024, (2024 - 1900) / 100 is
    // 1, so 25 becomes 2025.
    if (d.year < 100)
        d.year = static_cast<WORD>(d.year + 1900 + 100 * ((today.year - 1900) / 100));
    m_month.SetDate(d);
    PositionPopup(nullptr);
    // The date is set and written before the window appears, so the first paint already shows the
    // right month.
    Changed();
    PlaceButtons();
    C3DPopdownChild::ShowPopup();
    SetFocus();
}

// Writes no date itself; callers that accept the selection call WriteDate first.
void C3DPopdownCalndr::HidePopup() {
    PopdownFilter::Remove(this);
    m_pActiveWnd = nullptr;
    if (!m_hWnd || !IsWindowVisible())
        return;
    CloseToEdit();
}

BOOL C3DPopdownCalndr::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kFirstButton:
        m_month.MonthsBack(12);
        break;
    case kFirstButton + 1:
        m_month.MonthsBack(1);
        break;
    case kFirstButton + 2:
        m_month.MonthsForward(1);
        break;
    case kFirstButton + 3:
        m_month.MonthsForward(12);
        break;
    default:
        return C3DPopdownChild::OnCommand(wParam, lParam);
    }
    Changed();
    return TRUE;
}

// Keys that move the selection break out to Changed at the end. Those that close the popup return
// instead, as Changed would write the edit again after the close.
void C3DPopdownCalndr::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_LEFT:
        m_month.MoveCells(-1);
        break;
    case VK_UP:
        m_month.MoveCells(-7);
        break;
    case VK_RIGHT:
        m_month.MoveCells(1);
        break;
    case VK_DOWN:
        m_month.MoveCells(7);
        break;
    case VK_PRIOR:
        m_month.PageBack();
        break;
    case VK_NEXT:
        m_month.PageForward();
        break;
    case VK_RETURN:
    case VK_SPACE:
        WriteDate();
        HidePopup();
        return;
    case VK_ESCAPE:
        HidePopup();
        FocusOwnerEdit();
        return;
    default:
        C3DPopdownChild::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    Changed();
}

void C3DPopdownCalndr::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The limit of 0x80 keeps the cast to char from turning a higher code into a negative or
    // different character.
    if (nChar < 0x80 && m_month.CharKey(static_cast<char>(nChar), Today())) {
        Changed();
        return;
    }
    C3DPopdownChild::OnChar(nChar, nRepCnt, nFlags);
}

BOOL C3DPopdownCalndr::Click(CPoint point) {
    int hit = -1;
    // Only cells that hold a day are tried, so a click on a blank cell or the heading returns
    // FALSE and leaves the popup open.
    for (int cell = m_month.GetFirstCell(); cell <= m_month.GetLastCell(); ++cell)
        if (GetCellRect(cell).PtInRect(point))
            hit = cell;
    if (hit < 0)
        return FALSE;
    if (hit != m_month.GetSelectedCell()) {
        CalendarMonth::Date d = m_month.GetDate();
        // Turns the cell back into a day: with the first day in cell 3, cell 10 is day 8.
        d.day = static_cast<BYTE>(hit - m_month.GetFirstCell() + 1);
        m_month.SetDate(d);
        Changed();
        // Paints at once, because the wait below handles no messages and a pending paint would
        // come too late.
        UpdateWindow();
    }
    // The new selection stays on show a moment before the calendar goes.
    const DWORD start = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // milliseconds.
    while (::GetTickCount() - start < kClickPause) {
    }
    WriteDate();
    HidePopup();
    return TRUE;
}

void C3DPopdownCalndr::OnLButtonDown(UINT nFlags, CPoint point) {
    C3DPopdownChild::OnLButtonDown(nFlags, point);
    Click(point);
}

// A quick second press arrives as this message, not as a button down, so it has to select a day
// too.
void C3DPopdownCalndr::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (!Click(point))
        C3DPopdownChild::OnLButtonDblClk(nFlags, point);
}

BOOL C3DPopdownCalndr::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    // The message carries no position, so the pointer is read from the screen. The day cursor
    // starts at the grid's top, the same GetExtent() + 5 as in GetCellRect; if it was not loaded,
    // the arrow serves there too.
    ScreenToClient(&point);
    if (point.y >= GetExtent() + 5 && m_hDayCursor)
        ::SetCursor(m_hDayCursor);
    else
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return C3DPopdownChild::OnSetCursor(pWnd, nHitTest, message);
}

BOOL C3DPopdownCalndr::PreTranslateMessage(MSG* pMsg) {
    // Keys typed while an arrow button has the focus still move the day.
    return HandleChildKeys(pMsg, false, false) || C3DPopdownChild::PreTranslateMessage(pMsg);
}

void C3DPopdownCalndr::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The frame: the client edge and one pixel inside it.
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < 2; ++i)
        DrawTwoToneFrame(&dc, CRect(i, i, client.right - 1 - i, client.bottom - 1 - i), light,
                         light);
    CFont* oldFont = m_pOwnerEdit && m_pOwnerEdit->GetFont()
                         ? dc.SelectObject(m_pOwnerEdit->GetFont())
                         : nullptr;
    const CalendarMonth::Date& d = m_month.GetDate();
    const int cw = ColumnWidth();
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CString title;
    // The range check keeps a month outside 1 to 12 from reading past kMonths.
    title.Format("%s  %04d", d.month >= 1 && d.month <= 12 ? kMonths[d.month - 1] : "", d.year);
    CRect band(5, 2, 5 + 7 * cw, GetExtent());
    dc.DrawText(title, &band, DT_CENTER | DT_SINGLELINE | DT_TOP);
    for (int i = 0; i < 7; ++i) {
        CRect column(5 + i * cw, 2, 5 + (i + 1) * cw, GetExtent());
        dc.DrawText(kDayNames[i], -1, &column, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
    }
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = dc.SelectObject(&blue);
    dc.MoveTo(3, GetExtent() + 2);
    dc.LineTo(4 + 7 * cw, GetExtent() + 2);
    // Has to be set before the loop, since GetCellRect reads it, both here and later for Click.
    m_nGridLeft = 4;
    m_nGridTop = GetExtent() + 5;
    dc.SetBkMode(TRANSPARENT);
    const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int cell = m_month.GetFirstCell(); cell <= m_month.GetLastCell(); ++cell) {
        CRect r = GetCellRect(cell);
        const bool selected = cell == m_month.GetSelectedCell();
        // Swapping the two colours makes the selected day look pressed in and the others raised.
        dc.Draw3dRect(&r, selected ? shadow : hi, selected ? hi : shadow);
        char number[12];
        std::snprintf(number, sizeof number, "%d", cell - m_month.GetFirstCell() + 1);
        dc.DrawText(number, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    // blue is destroyed before dc, so it has to be deselected first; a pen still selected in a DC
    // can't be deleted properly.
    dc.SelectObject(oldPen);
}
