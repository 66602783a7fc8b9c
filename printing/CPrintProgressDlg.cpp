/*
 * Runs the progress window of a print run. Create leads to OnInitDialog, which resets the abort
 * flag, announces the window to CPreview, prepares the picture strip and registers with the
 * animation timer. Each tick then draws one frame and moves on to the next. Cancel and the window
 * handle reach the run only through CPreview's shared state, and OnDestroy withdraws the window
 * from the timer and from CPreview.
 */
#include "printing/CPrintProgressDlg.h"

#include "app/core/IShellHost.h"
#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "printing/CPreview.h"

BEGIN_MESSAGE_MAP(CPrintProgressDlg, CDialog)
ON_MESSAGE(WM_ANIMATION_TICK, OnAnimationTick)
END_MESSAGE_MAP()

CPrintProgressDlg::CPrintProgressDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The window is destroyed here, while the object is still whole, so that this class's OnDestroy
// runs; from the base destructor the override would no longer be reached.
CPrintProgressDlg::~CPrintProgressDlg() {
    if (m_hWnd)
        DestroyWindow();
    StopAnimation();
}

// Has to be called before Create. Null arguments count as set too: the shell is then not asked,
// and there is no animation. The pointers are kept, so both objects must outlive the dialog's use
// of them.
void CPrintProgressDlg::SetServices(const CBMPLibrary* bitmaps, CAnimTimer* timer) {
    m_pBitmaps = bitmaps;
    m_pTimer = timer;
    m_bServicesSet = TRUE;
}

BOOL CPrintProgressDlg::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (!CDialog::Create(nIDTemplate, pParentWnd))
        return FALSE;
    // The template is not visible by itself. Shown, the dialog offers Cancel
    // during the run and, once destroyed, hands the activation and with it
    // the keyboard back to the window the run disabled.
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

BOOL CPrintProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A Cancel left over from an earlier run would otherwise abort this one.
    CPreview::SetAborted(FALSE);
    CPreview::SetProgressWindow(m_hWnd);
    SetWindowText(AfxGetAppName() ? AfxGetAppName() : "");
    if (!m_bServicesSet) {
        if (IShellHost* shell = IShellHost::Get()) {
            m_pBitmaps = shell->GetSharedBitmaps();
            m_pTimer = shell->GetSharedAnimTimer();
        }
    }
    PrepareAnimation();
    if (m_pTimer) {
        const WORD ticks[1] = {1};
        m_bRegistered = m_pTimer->Register(m_hWnd, kAnimationId, 1, ticks);
        if (m_bRegistered)
            m_pTimer->Start(m_hWnd, kAnimationId);
    }
    CenterWindow();
    m_nFrame = 1;
    return TRUE;
}

// Flattens the strip of stacked frames onto the button colour once, so that DrawFrame can use a
// plain copy. After an early return there is no bitmap, and ticks draw nothing.
void CPrintProgressDlg::PrepareAnimation() {
    if (!m_pBitmaps)
        return;
    CBMPImage image;
    if (!m_pBitmaps->LoadBitmap("ANIMATE_PRINT", image) || image.IsEmpty())
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    CClientDC dc(this);
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome strip.
    if (!m_bitmap.CreateCompatibleBitmap(&dc, width, height))
        return;
    CBitmap* old = mem.SelectObject(&m_bitmap);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    RECT all{0, 0, width, height};
    mem.FillRect(&all, &face);
    image.DrawTransparent(&mem, 0, 0, width, height, 0, 0, RGB(255, 0, 255));
    // The bitmap must leave this DC before DrawFrame can select it into another.
    mem.SelectObject(old);
    m_strip = SIZE{width, height};
}

void CPrintProgressDlg::DrawFrame() {
    if (!m_bitmap.GetSafeHandle() || !m_hWnd)
        return;
    const int frameHeight = m_strip.cy / kFrames;
    CClientDC dc(this);
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    CBitmap* old = mem.SelectObject(&m_bitmap);
    // In a strip 192 high a frame is 32 high, and frame 3 starts at row 64.
    dc.BitBlt(kFrameX, kFrameY, m_strip.cx, frameHeight, &mem, 0, (m_nFrame - 1) * frameHeight,
              SRCCOPY);
    mem.SelectObject(old);
}

LRESULT CPrintProgressDlg::OnAnimationTick(WPARAM, LPARAM) {
    if (m_bitmap.GetSafeHandle()) {
        DrawFrame();
        m_nFrame = m_nFrame >= kFrames ? 1 : m_nFrame + 1;
    }
    return 0;
}

void CPrintProgressDlg::OnCancel() {
    CPreview::SetAborted(TRUE);
    CDialog::OnCancel();
}

void CPrintProgressDlg::StopAnimation() {
    // Unregistering needs the window handle, so OnDestroy calls this while the handle still
    // exists. A second call finds nothing registered.
    if (m_bRegistered && m_pTimer && m_hWnd)
        m_pTimer->Unregister(m_hWnd, kAnimationId);
    m_bRegistered = FALSE;
    m_bitmap.DeleteObject();
}

void CPrintProgressDlg::OnDestroy() {
    StopAnimation();
    // Cleared only if it is still this window, so that another dialog's handle survives.
    if (CPreview::GetProgressWindow() == m_hWnd)
        CPreview::SetProgressWindow(nullptr);
    CDialog::OnDestroy();
}
