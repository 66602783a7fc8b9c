// The framework's static control object.
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/window/ControlStyles.h"

// Wraps the system's static control, reading and changing its icon or bitmap by sending it STM
// messages, so the control must have been created first.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF);
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessage(m_hWnd, m, w, l);
    }
    // Returns the icon shown before, as SetBitmap does for bitmaps.
    HICON SetIcon(HICON hIcon) {
        return reinterpret_cast<HICON>(Send(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(Send(STM_GETICON)); }
    // The 0 is IMAGE_BITMAP, also the default w that GetBitmap sends.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(Send(STM_SETIMAGE, 0, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(Send(STM_GETIMAGE)); }
};
