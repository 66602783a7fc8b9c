/*
 * Runs the modal popup that starts an interview and returns the id of the chosen button from
 * DoModal. DoModal first makes sure that the bitmaps load; OnInitDialog then turns the buttons
 * into bitmap buttons, fits the window around them and registers a timer tick, which OnDestroy
 * gives back. A press outside the window cancels the popup: PreTranslateMessage catches those that
 * arrive as messages, and the tick in WindowProc finds the others. The bitmap library and the
 * timer are shared ones obtained from the shell.
 */
#include "pages/CInterviewStartDlg.h"

#include <algorithm>

#include "app/core/IShellHost.h"
#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "controls/TiledBackground.h"
#include "platform/core/CResourceException.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

namespace {

CBMPLibrary* Bitmaps() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedBitmaps() : nullptr;
}

CAnimTimer* Timer() {
    IShellHost* shell = IShellHost::Get();
    return shell ? shell->GetSharedAnimTimer() : nullptr;
}

// The position in this table is also the index into m_buttons, so a new entry needs a slot there.
// DoModal tests each bitmap named here before the dialog opens.
const struct {
    int id;
    const char* bitmap;
} kStartButtons[] = {{CInterviewStartDlg::IDC_START, "POPUP_START"},
                     {CInterviewStartDlg::IDC_UNDECIDED, "POPUP_UNDEC"},
                     {CInterviewStartDlg::IDC_RESUME, "POPUP_RESUME"}};

constexpr char kBackground[] = "POPUP_BCKG";

} // namespace

CInterviewStartDlg::CInterviewStartDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CInterviewStartDlg::~CInterviewStartDlg() = default;

INT_PTR CInterviewStartDlg::DoModal() {
    CBMPLibrary* library = Bitmaps();
    // Checked here rather than while the dialog opens: an exception out of
    // its window would leave the owner disabled.
    CBMPImage probe;
    if (!library || !Timer() || !library->LoadBitmap(kBackground, m_background))
        AfxThrowResourceException();
    for (const auto& b : kStartButtons)
        if (!library->LoadBitmap(b.bitmap, probe))
            AfxThrowResourceException();
    return CDialog::DoModal();
}

BOOL CInterviewStartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CBMPLibrary* library = Bitmaps();
    CAnimTimer* timer = Timer();
    CRect needed(0, 0, 0, 0);
    for (size_t i = 0; i < std::size(kStartButtons); ++i) {
        if (!library || !timer)
            break;
        auto button = std::make_unique<CBMPButton>(*library, *timer);
        // A button is kept only if its bitmap could be attached. Otherwise the window is released
        // below, before the object is destroyed, so that it does not refer to a dead object.
        if (button->SubclassBitmap(GetDlgItem(kStartButtons[i].id), 1, FALSE,
                                   kStartButtons[i].bitmap)) {
            CRect r;
            button->GetWindowRect(&r);
            ScreenToClient(&r);
            needed.UnionRect(&needed, &r);
            m_buttons[i] = std::move(button);
        } else if (button->m_hWnd) {
            button->UnsubclassWindow();
        }
    }
    if (CWnd* undecided = GetDlgItem(IDC_UNDECIDED))
        undecided->EnableWindow(m_bUndecidedEnabled);
    if (CWnd* resume = GetDlgItem(IDC_RESUME))
        resume->EnableWindow(m_bResumeEnabled);

    // The dialog takes the background's size, but never hides a button.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The left margin is repeated on the right: buttons from 10 to 200 need a width of 210. The
    // height is found in the same way from the top margin.
    const int width =
        std::max(m_background.GetWidth(), static_cast<int>(needed.right) + needed.left);
    const int height =
        std::max(m_background.GetHeight(), static_cast<int>(needed.bottom) + needed.top);
    // The sizes above are for the client area, so the frame is added: with a window 206 wide
    // around a client area of 200, a width of 300 becomes 306.
    SetWindowPos(nullptr, 0, 0, width + window.Width() - client.Width(),
                 height + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(AfxGetMainWnd());

    if (timer) {
        const WORD ticks[] = {1};
        if (timer->Register(m_hWnd, kTickId, 1, ticks)) {
            timer->Start(m_hWnd, kTickId);
            m_bTicking = TRUE;
        }
    }
    return TRUE;
}

void CInterviewStartDlg::OnDestroy() {
    // The tick is registered under the window handle, so it is given back while that handle is
    // still valid, and only if registering had succeeded.
    if (m_bTicking) {
        if (CAnimTimer* timer = Timer())
            timer->Unregister(m_hWnd, kTickId);
        m_bTicking = FALSE;
    }
    CDialog::OnDestroy();
}

BOOL CInterviewStartDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The enabled flags are tested here too, so a click notice for a disabled button does not end
    // the dialog with its id.
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_START || (id == IDC_UNDECIDED && m_bUndecidedEnabled) ||
         (id == IDC_RESUME && m_bResumeEnabled))) {
        EndDialog(id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CInterviewStartDlg::IsOutside(POINT screenPoint) const {
    CRect r;
    GetWindowRect(&r);
    return !r.PtInRect(screenPoint);
}

BOOL CInterviewStartDlg::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: {
        // The cursor is asked because the message's own position is in client coordinates for some
        // of these messages and in screen coordinates for others.
        POINT p{};
        ::GetCursorPos(&p);
        if (IsOutside(p)) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CInterviewStartDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ANIMATION_TICK && wParam == kTickId) {
        // Presses on the disabled windows behind never reach the dialog;
        // the button's state and the cursor still tell of them.
        POINT p{};
        // The high bit tells that the left button is down at this moment. A press shorter than the
        // gap between two ticks can pass unnoticed here.
        if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) && ::GetCursorPos(&p) && IsOutside(p))
            EndDialog(IDCANCEL);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CInterviewStartDlg::OnEraseBkgnd(CDC* pDC) {
    const BOOL erased = CDialog::OnEraseBkgnd(pDC);
    // The tiles go on after the base class has erased, or its background would cover them.
    TileBackground(this, pDC, m_background, true);
    return erased;
}
