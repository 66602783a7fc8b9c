/*
 * Shared plumbing for the control window procedures: messages to the parent, class registration,
 * scroll arithmetic, text measuring and the replies simple controls have in common. Nothing here
 * holds state of its own; the font belongs to the caller and is passed by reference. A new font,
 * new text or a change of enabling only invalidates the window, and the drawing happens later when
 * WM_PAINT calls the supplied paint function.
 */
#include "platform/stdcontrols/ControlCommon.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

namespace platform {

void ControlCommon::Notify(HWND control, int code) {
    // a combo box's dropped list speaks to its combo box
    HWND parent = static_cast<HWND>(::GetProp(control, kNotifyProp));
    // The property has to be tried first, because GetParent returns the owner for a pop-up window.
    if (!parent)
        parent = ::GetParent(control);
    if (!parent)
        return;
    ::SendMessage(parent, WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(control)), static_cast<WORD>(code)),
                  reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlCommon::CtlColor(HWND control, HDC dc, UINT message) {
    HWND parent = ::GetParent(control);
    // Without a parent the control's own DefWindowProc answers, which sets the default colours in
    // the DC and returns a system brush.
    LRESULT r = parent ? ::SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control))
                       : ::DefWindowProc(control, message, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<HBRUSH>(r);
}

void ControlCommon::RegisterControlClass(const char* name, WNDPROC proc, LPCSTR cursor) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = proc;
    // Room for one pointer at offset 0, where State and SetState look. Windows zeroes it, so State
    // gives null until SetState has run.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = ::LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    ::RegisterClass(&wc);
}

int ControlCommon::ScrollRequest(WPARAM wParam, int pos, int page, int end) {
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        // Results are not clamped: a line up from 0 gives -1.
        return pos - 1;
    case SB_LINEDOWN:
        return pos + 1;
    case SB_PAGEUP:
        return pos - page;
    case SB_PAGEDOWN:
        return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The position travels in 16 bits, so a thumb request cannot go beyond 65535.
        return HIWORD(wParam);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return end;
    default:
        return pos;
    }
}

std::optional<LRESULT> ControlCommon::SimpleControlMessage(HWND hwnd, UINT message, WPARAM wParam,
                                                           LPARAM lParam, HFONT& font,
                                                           void (*paint)(HWND)) {
    switch (message) {
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font);
    case WM_SETTEXT: {
        // DefWindowProc stores the text first, so the repaint finds the new one.
        LRESULT r = ::DefWindowProc(hwnd, message, wParam, lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return std::nullopt;
    }
}

HFONT ControlCommon::FontOr(HFONT font) {
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

std::string ControlCommon::WindowText(HWND hwnd) {
    if (!hwnd)
        return {};
    int n = ::GetWindowTextLength(hwnd);
    // One byte more for the terminating null: a text of 5 needs 6, and the resize below drops the
    // extra byte again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    n = ::GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n > 0 ? n : 0));
    return s;
}

int ControlCommon::LineHeight(HDC dc) {
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    // Stays at least 1 even if the metrics call fails and leaves the zeroed structure.
    return tm.tmHeight > 0 ? tm.tmHeight : 1;
}

int ControlCommon::TextWidth(HDC dc, const char* text, int length) {
    if (length <= 0)
        return 0;
    SIZE s{};
    ::GetTextExtentPoint32(dc, text, length, &s);
    return s.cx;
}

} // namespace platform
