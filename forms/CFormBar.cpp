/*
 * Builds the strip of buttons and field marks above a form and keeps it in order. OnCreate sets
 * out the buttons from the left, then the marks, then Close, which PlaceClose moves to the right
 * edge again after a resize. A click travels to the owner window as WM_COMMAND, and the state of
 * the current field comes back through SetIndicator. The embedded flag must be set before
 * creation, because it decides which buttons are made.
 */
#include "forms/CFormBar.h"

#include <cstring>

#include "app/core/IShellHost.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/WinStyles.h"

IMPLEMENT_DYNAMIC(CFormBar, CFormBarBase)

BEGIN_MESSAGE_MAP(CFormBar, CFormBarBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

// The buttons of the bar in their order, with their command and picture.
struct ButtonSpec {
    // A pointer to member lets one static table serve any bar object; OnCreate applies it to the
    // bar being created.
    CBMPButton CFormBar::*button;
    UINT command;
    const char* bitmap;
    bool embedded; // also on an embedded bar
};

constexpr int kGap = 2;

} // namespace

// The buttons all take their pictures and timer from the same shared source, with the bar's own
// m_noBitmaps and m_noTimer passed as the fallback.
CFormBar::CFormBar()
    : m_newCopy(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_prevCopy(IShellHost::SharedBitmapsOr(m_noBitmaps),
                 IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_nextCopy(IShellHost::SharedBitmapsOr(m_noBitmaps),
                 IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_print(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_note(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_bookkeeper(IShellHost::SharedBitmapsOr(m_noBitmaps),
                   IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_getForm(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_help(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_close(IShellHost::SharedBitmapsOr(m_noBitmaps), IShellHost::SharedAnimTimerOr(m_noTimer)),
      m_brush(kBackground) {}

CFormBar::~CFormBar() = default;

void CFormBar::SetForm(WORD form, BYTE copy) {
    m_form = form;
    m_copy = copy;
}

int CFormBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFormBarBase::OnCreate(lpCreateStruct) == -1)
        return -1;
    GetClientRect(&m_client);
    static const ButtonSpec kButtons[] = {
        {&CFormBar::m_newCopy, 32779, "FORMS_NEW", false},
        {&CFormBar::m_prevCopy, 32776, "FORMS_BACK", false},
        {&CFormBar::m_nextCopy, 32777, "FORMS_NEXT", false},
        {&CFormBar::m_print, 32780, "FORMS_PRINT", true},
        {&CFormBar::m_note, 284, "FORMS_NOTE", true},
        {&CFormBar::m_bookkeeper, 286, "FORMS_BKPR", true},
        {&CFormBar::m_getForm, 1234, "FORMS_GET", false},
        {&CFormBar::m_help, 32778, "FORMS_HELP", false},
    };
    int x = 0;
    for (const ButtonSpec& spec : kButtons) {
        // Skipped before x advances, so a left-out button leaves no hole in the row.
        if (m_embedded && !spec.embedded)
            continue;
        const int width = MakeButton(this->*spec.button, spec.command, spec.bitmap, x);
        if (width == 0)
            return -1;
        // Advances by the width actually made: with buttons 31 wide, the second starts at 33 and
        // the third at 66.
        x += width + kGap;
    }

    m_pFont = CFont::FromHandle(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
    // The marks lack WS_VISIBLE and stay hidden until SetIndicator shows them; the description is
    // visible from the start.
    const DWORD markStyle = WS_CHILD | SS_CENTER;
    // If the buttons end at x = 100, the marks begin at 110, 210, 260 and 320, and the last one
    // ends at 370.
    int left = x + 10;
    struct IndicatorSpec {
        CStatic* control;
        const char* text;
        CRect rect;
        DWORD style;
        UINT id;
    };
    const IndicatorSpec indicators[] = {
        // The description spans the marks below it: 200 units cut the longest
        // hint ("Display note or bookkeeper attached to the field.").
        {&m_description, "FIELDDES", CRect(left, -2, left + 260, 11), WS_CHILD | WS_VISIBLE,
         IDC_DESCRIPTION},
        {&m_override, "OVERRIDE", CRect(left, 15, left + 90, 40), markStyle, IDC_OVERRIDE_MARK},
        {&m_estimate, "EST", CRect(left + 100, 15, left + 140, 40), markStyle, IDC_ESTIMATE_MARK},
        {&m_book, "BOOK", CRect(left + 150, 15, left + 200, 40), markStyle, IDC_BOOK_MARK},
        {&m_noteMark, "NOTE", CRect(left + 210, 15, left + 260, 40), markStyle, IDC_NOTE_MARK},
    };
    for (const IndicatorSpec& spec : indicators) {
        if (!spec.control->Create(spec.text, spec.style, spec.rect, this, spec.id))
            return -1;
        spec.control->SetFont(m_pFont, FALSE);
    }
    // The description starts empty; the form window fills it in.
    m_description.SetWindowText("");
    // Shared right edge of the description and the last mark; PlaceClose does not let Close go
    // left of it.
    m_indicatorsRight = left + 260;

    if (MakeButton(m_close, 1232, "FORMS_CLOSE", m_indicatorsRight + kGap) == 0)
        return -1;
    PlaceClose();
    return 0;
}

// Tries a picture button first and falls back to a plain one with a text caption. Returns the
// width used, or 0 if neither could be created, which makes OnCreate fail.
int CFormBar::MakeButton(CBMPButton& button, UINT command, LPCTSTR bitmap, int x) {
    if (button.Create(1, "", x, 2, this, command, bitmap, FALSE))
        return button.GetFrameSize().cx;
    CString caption;
    // The command number doubles as the id of the string resource that supplies the caption.
    caption.LoadString(command);
    caption = CToolBarEx::TipOf(caption);
    auto plain = std::make_unique<CButton>();
    // A rough fit to the caption: 5 characters give 18 + 30 = 48.
    const int width = 18 + 6 * caption.GetLength();
    if (!plain->Create(caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       CRect(x, 2, x + width, 2 + kHeight - 6), this, command))
        return 0;
    plain->SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT))), FALSE);
    // The bar has to own the object, since a CButton destroyed at the end of this function would
    // take its window with it.
    m_plainButtons.push_back(std::move(plain));
    return width;
}

BOOL CFormBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The owner comes first, then the parent; the base class handles the command only if there is
    // neither.
    CWnd* owner = GetOwner();
    if (!owner)
        owner = GetParent();
    if (!owner)
        return CFormBarBase::OnCommand(wParam, lParam);
    // The command may close the view and this bar with it: only handles
    // are used afterwards.
    const HWND bar = m_hWnd, view = owner->m_hWnd;
    // Sent, not posted, so the command has finished when the focus is looked at below.
    owner->SendMessage(WM_COMMAND, wParam, lParam);
    // A clicked button took the focus; the keys belong to the form again.
    if (::IsWindow(bar) && ::IsWindow(view)) {
        const HWND focus = ::GetFocus();
        // Focus is taken back only if it still lies within the bar; a command that moved it
        // elsewhere keeps its choice.
        if (focus && ::IsChild(bar, focus))
            ::SetFocus(view);
    }
    return TRUE;
}

void CFormBar::OnSize(UINT nType, int cx, int cy) {
    CFormBarBase::OnSize(nType, cx, cy);
    // PlaceClose reads m_client, so it is refreshed first.
    GetClientRect(&m_client);
    PlaceClose();
}

void CFormBar::PlaceClose() {
    // Found by its command id, which works for the picture button and the plain fallback alike.
    // During creation a size message may come before Close exists, and then there is nothing to
    // move.
    CWnd* close = GetButton(1232);
    if (!close)
        return;
    CRect r;
    close->GetWindowRect(&r);
    int x = m_client.right - kGap - r.Width();
    // With a right edge of 800 and a width of 31, x is 767. At a right edge of 300 it would be
    // 267, so with marks ending at 370 it becomes 372 and Close runs off the bar instead of
    // covering them.
    if (x < m_indicatorsRight + kGap)
        x = m_indicatorsRight + kGap;
    close->SetWindowPos(nullptr, x, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFormBar::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    pDC->FillRect(&r, &m_brush);
    // Lets OnDrawItem start drawing the pictures; requests before the first erase are dropped.
    m_erased = TRUE;
    return TRUE;
}

HBRUSH CFormBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        // The hollow brush and transparent text let the band show through. Old text is therefore
        // not wiped by the control itself, which is why SetIndicator invalidates the bar beneath
        // it.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CFormBarBase::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CFormBar::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // A picture drawn before the band would be painted over by it.
    if (m_erased)
        CFormBarBase::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

CStatic* CFormBar::GetIndicator(int indicator) {
    // These numbers do not follow the order on screen: the note mark is 2 but stands last. Other
    // numbers give null, which SetIndicator ignores.
    switch (indicator) {
    case 1:
        return &m_description;
    case 2:
        return &m_noteMark;
    case 3:
        return &m_override;
    case 4:
        return &m_estimate;
    case 5:
        return &m_book;
    default:
        return nullptr;
    }
}

CWnd* CFormBar::GetButton(UINT command) {
    HWND button = m_hWnd ? ::GetDlgItem(m_hWnd, static_cast<int>(command)) : nullptr;
    return button ? CWnd::FromHandle(button) : nullptr;
}

void CFormBar::SetIndicator(int indicator, int state, LPCTSTR text) {
    CStatic* control = GetIndicator(indicator);
    if (!control || !control->m_hWnd)
        return;
    // The description uses the text and ignores the state, while the marks do the reverse.
    if (indicator == 1) {
        CString shown;
        control->GetWindowText(shown);
        const CString wanted = text ? text : "";
        // Unchanged text is left alone, which avoids a needless repaint; a null text counts as
        // empty.
        if (shown != wanted) {
            control->SetWindowText(wanted);
            CRect r;
            control->GetWindowRect(&r);
            // GetWindowRect gives screen coordinates, but InvalidateRect expects those of the bar.
            ScreenToClient(&r);
            InvalidateRect(&r, TRUE);
        }
        return;
    }
    control->ShowWindow(state ? SW_SHOW : SW_HIDE);
}
