/*
 * Shows a small popup with a Cancel button while pages print, and reads the closing of that popup
 * as the cancel. OpenProgress has to come before the first call of Abort, which looks for the
 * popup by its title and answers FALSE when it finds none. Abort also pumps the waiting messages,
 * and that is how a click on Cancel reaches Progress::OnCommand.
 */
#include "todo/grid/demo/GridDemoPrintHost.h"

#include "platform/gdi/GdiDefs.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/WinUser.h"

BOOL CGridDemoPrintHost::Progress::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDCANCEL) {
        DestroyWindow();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

CWnd* CGridDemoPrintHost::OpenProgress(CWnd* owner, LPCTSTR text) {
    if (m_progress.GetSafeHwnd())
        m_progress.DestroyWindow();
    // Win32 takes a system colour as a class brush only as its index plus one.
    LPCTSTR face = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!m_progress.CreateEx(0, face, kTitle, WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 150, 260,
                             110, owner ? owner->GetSafeHwnd() : nullptr, nullptr))
        return nullptr;
    // Both controls are children of the popup, so they go when it is destroyed.
    HWND self = m_progress.GetSafeHwnd();
    HINSTANCE instance = nullptr;
    ::CreateWindowEx(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 230, 36, self,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1055)), instance, nullptr);
    ::CreateWindowEx(0, "Button", "Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 90, 52, 80, 24,
                     self, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDCANCEL)), instance,
                     nullptr);
    m_progress.UpdateWindow();
    return &m_progress;
}

void CGridDemoPrintHost::CloseProgress(CWnd* progress) {
    if (progress && progress->GetSafeHwnd())
        progress->DestroyWindow();
}

BOOL CGridDemoPrintHost::Abort(HDC, int) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // Cancel closes the progress window; its going is the cancel.
    return ::FindWindow(nullptr, kTitle) != nullptr;
}
