// Window classes: registering them and reading a window's class.
#include "platform/window/WinUser.h"

#include <algorithm>
#include <cstring>

#include "platform/window/internal/WinUserShared.h"

using platform::WindowRecord;
using platform::winuser::Rec;
using platform::winuser::WS;

// --- classes ---

ATOM RegisterClass(const WNDCLASS* wc) {
    return wc ? WS().AddClass(*wc) : 0;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
    return WS().RemoveClass(name);
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS wc) {
    auto cls = WS().FindClass(name);
    // An unknown class and a null `wc` both end here, so on FALSE the caller's structure is left
    // as it was.
    if (!cls || !wc)
        return FALSE;
    *wc = cls->wc;
    // The copied structure still holds the name pointers given at registration, so they are
    // redirected to the strings kept in the class record. The caller borrows them and must not
    // free them.
    wc->lpszClassName = cls->name.c_str();
    if (!cls->menuName.empty())
        wc->lpszMenuName = cls->menuName.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !buffer || size <= 0)
        return 0;
    // One byte is held back for the terminator: with size 4 the name "Button" is cut to "But" and
    // 3 is returned.
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), size - 1);
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hbrBackground);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hCursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.hIcon);
    case GCL_STYLE:
        return w->cls->wc.style;
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(w->cls->wc.lpfnWndProc);
    default:
        // An index not handled above gives 0, which a caller cannot tell from an entry that is
        // itself null.
        return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return 0;
    // Read before the switch overwrites it, since the old value is the result. The write goes to
    // the class record behind `w->cls`, not to this window's own record.
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        w->cls->wc.hbrBackground = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        w->cls->wc.hCursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCL_STYLE:
        w->cls->wc.style = static_cast<UINT>(value);
        break;
    default:
        // GCLP_HICON and GCLP_WNDPROC can be read but not set: they land here, and nothing
        // changes.
        return 0;
    }
    return old;
}

DWORD GetClassLong(HWND hwnd, int index) {
    // Keeps the low 32 bits, enough for GCL_STYLE; pointer-sized entries need GetClassLongPtr.
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}
