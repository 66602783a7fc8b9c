/*
 * Scrolls a laid-out page through a fixed viewport on top of a picture. OnInitDialog loads and
 * lays out the page, sizes the window and registers with the animation timer; OnTick then lets
 * Advance move m_offset and scrolls or invalidates the viewport, and OnPaint draws the slice of
 * the page that starts at m_offset. OnDestroy ends the registration.
 */
#include "pages/CCreditsDlg.h"

#include "controls/CBMPButton.h"
#include "pages/PictureButtons.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/window/DialogDefs.h"

BEGIN_MESSAGE_MAP(CCreditsDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(WM_ANIMATION_TICK, OnTick)
END_MESSAGE_MAP()

const CRect CCreditsDlg::kView(66, 100, 66 + kViewWidth, 100 + kViewHeight);

namespace {
constexpr WORD kTimerId = 1;
} // namespace

CCreditsDlg::CCreditsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CCreditsDlg::~CCreditsDlg() = default;

// With a height of 147 the offset goes 3, 6 and then back to 0, because 9 + 140 exceeds 147. A
// page of 142 or less stays at 0.
bool CCreditsDlg::Advance(int& offset, int height) {
    offset += kStep;
    if (offset + kViewHeight <= height)
        return true;
    offset = 0;
    return false;
}

BOOL CCreditsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CBMPLibrary& library = PictureButtons::Library(m_noBitmaps);
    bool ready = library.LoadBitmap("CREDITS", m_background) && m_page.Load("CREDITS");
    if (ready) {
        CClientDC dc(this);
        ready = m_page.Layout(&dc, 0, 0, kViewWidth, kViewHeight, FALSE) != FALSE;
    }
    CBMPImage probe;
    // The probe only tests that the picture exists before a button is built on it.
    if (ready && library.LoadBitmap("OK", probe)) {
        m_ok = std::make_unique<CBMPButton>(library, PictureButtons::Timer(m_noTimer));
        ready = GetDlgItem(IDOK) && m_ok->SubclassBitmap(GetDlgItem(IDOK), 1, FALSE, "OK");
        if (!ready)
            m_ok.reset();
    } else {
        ready = false;
    }
    // The timer is not registered yet, so m_timer is still null and OnDestroy has nothing to undo.
    if (!ready) {
        EndDialog(0);
        return TRUE;
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowPos(nullptr, 176, 266, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Window size minus client size is the frame. With a 206 wide window around a 200 wide client,
    // a 400 wide picture needs 406.
    SetWindowPos(nullptr, 0, 0, m_background.GetWidth() + window.Width() - client.Width(),
                 m_background.GetHeight() + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_height = m_page.GetContentHeight();
    m_offset = 0;
    m_timer = &PictureButtons::Timer(m_noTimer);
    static const WORD ticks[] = {1};
    if (m_timer->Register(m_hWnd, kTimerId, 1, ticks))
        m_timer->Start(m_hWnd, kTimerId);
    return TRUE;
}

void CCreditsDlg::OnDestroy() {
    // Must run while m_hWnd is still valid, as the registration is keyed by it.
    if (m_timer)
        m_timer->Unregister(m_hWnd, kTimerId);
    m_timer = nullptr;
    CDialog::OnDestroy();
}

LRESULT CCreditsDlg::OnTick(WPARAM, LPARAM) {
    CRect view(kView);
    // Scrolling moves the pixels already drawn and leaves just the uncovered strip to paint; a
    // restart needs the whole viewport.
    if (Advance(m_offset, m_height))
        ScrollWindow(0, -kStep, &view, &view);
    else
        InvalidateRect(&view, FALSE);
    UpdateWindow();
    return 0;
}

// OnPaint draws the background itself, so erasing first would only flicker.
BOOL CCreditsDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CCreditsDlg::OnPaint() {
    CPaintDC dc(this);
    if (!m_background.IsEmpty())
        m_background.Draw(&dc, 0, 0, m_background.GetWidth(), m_background.GetHeight(), 0, 0);
    // The saved state takes the viewport clip off the DC again after the page is drawn.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&kView);
    m_page.Paint(&dc, CRect(0, m_offset, kViewWidth, m_offset + kViewHeight), kView.left,
                 kView.top);
    dc.RestoreDC(saved);
}
