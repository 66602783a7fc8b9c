// The framework's button object: BM_ messages as members.
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/window/ControlStyles.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The members below go through here, so they need a window already created or attached.
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessage(m_hWnd, m, w, l);
    }
    UINT GetState() const { return static_cast<UINT>(Send(BM_GETSTATE)); }
    void SetState(BOOL bHighlight) { Send(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
    int GetCheck() const { return static_cast<int>(Send(BM_GETCHECK)); }
    void SetCheck(int nCheck) { Send(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    // The low 16 bits of a window style belong to the control class, the high ones to the window
    // itself: 0x50010003 gives 0x0003.
    UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { Send(BM_SETSTYLE, nStyle, bRedraw); }
    // By the Win32 rule BM_SETIMAGE returns the previous image, so the caller gets the old handle
    // back and decides its fate. wParam 0 selects a bitmap, and 1 in SetIcon an icon.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(Send(BM_SETIMAGE, 0, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(Send(BM_GETIMAGE)); }
    HICON SetIcon(HICON hIcon) {
        return reinterpret_cast<HICON>(Send(BM_SETIMAGE, 1, reinterpret_cast<LPARAM>(hIcon)));
    }
    // Owner-drawn buttons draw themselves here (the parent reflects
    // WM_DRAWITEM to the button object).
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // Claims WM_DRAWITEM even when DrawItem is not overridden, so the parent does no drawing of
    // its own for it. Other messages go on to CWnd.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_DRAWITEM) {
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            if (pResult)
                *pResult = TRUE;
            return TRUE;
        }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
};
